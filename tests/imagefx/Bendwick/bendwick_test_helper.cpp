/*
 * Builds the layers, masks and effect instances that the warp tests render, and reads and compares
 * the pixels that come back. Layers are drawn into 8-bit worlds and reach the host as PNG files,
 * while masks are built in memory with a single key each. The fixture starts one effect per test
 * and Make creates instances from it by reference, so an instance should be gone before TearDown
 * shuts the effect down.
 */
#include "tests/imagefx/Bendwick/bendwick_test_helper.h"

#include <algorithm>
#include <cstdlib>

#include "host/png_io.h"
#include "host/world.h"
#include "tests/support/test_paths.h"

namespace bendwick_test {

std::string BendwickPath() { return host_test::PluginsFolder() + "/Bendwick.aex"; }

namespace {
host::LayerSource WriteLayer(const host::World& world, const std::string& name) {
  host::LayerSource layer;
  layer.kind = host::LayerSource::Kind::kPng;
  layer.path = host_test::MakeTempFolder("bendwick") + "/" + name + ".png";
  // A failed write marks the test as failed but still returns the layer, because ASSERT cannot be
  // used in a function that returns a value.
  std::string error;
  EXPECT_TRUE(host::WritePng(world, layer.path, &error)) << error;
  return layer;
}
}  // namespace

host::LayerSource GradientLayer(A_long w, A_long h) {
  host::World world;
  EXPECT_EQ(world.Allocate(w, h, false, true), PF_Err_NONE);
  // Dividing by w - 1 puts exactly 255 in the last column: at width 120, x = 60 gives 60 * 255 /
  // 119 = 128. The max keeps a layer one pixel wide or high from dividing by zero.
  for (A_long y = 0; y < h; ++y)
    for (A_long x = 0; x < w; ++x)
      world.At<PF_Pixel>(x, y) = PF_Pixel{255, static_cast<A_u_char>(x * 255 / std::max<A_long>(w - 1, 1)),
                                           static_cast<A_u_char>(y * 255 / std::max<A_long>(h - 1, 1)), 100};
  return WriteLayer(world, "gradient");
}

host::LayerSource GridLayer(A_long w, A_long h) {
  host::World world;
  EXPECT_EQ(world.Allocate(w, h, false, true), PF_Err_NONE);
  for (A_long y = 0; y < h; ++y)
    for (A_long x = 0; x < w; ++x) {
      const bool line = x % 10 == 0 || y % 10 == 0;
      const A_u_char c = line ? 0 : 255;
      world.At<PF_Pixel>(x, y) = PF_Pixel{255, c, c, c};
    }
  return WriteLayer(world, "grid");
}

host::Mask Polyline(PF_PathID id, const std::vector<std::pair<double, double>>& points, bool closed) {
  host::Mask m;
  m.id = id;
  m.closed = closed;
  host::MaskKey key;
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    host::MaskVertex v;
    v.x = points[i].first;
    v.y = points[i].second;
    // Tangent points are absolute positions, not offsets. The first vertex's in point and the last
    // vertex's out point keep this value, even when the mask is closed.
    v.in_x = v.out_x = v.x;
    v.in_y = v.out_y = v.y;
    // Control points at thirds of each chord: the segments are straight and evenly timed.
    if (i + 1 < n) {
      // From x = 0 to x = 30 the control points land on 10 and 20, which reduces the cubic to x =
      // 30t.
      v.out_x = v.x + (points[i + 1].first - v.x) / 3;
      v.out_y = v.y + (points[i + 1].second - v.y) / 3;
    }
    if (i > 0) {
      v.in_x = v.x + (points[i - 1].first - v.x) / 3;
      v.in_y = v.y + (points[i - 1].second - v.y) / 3;
    }
    key.vertices.push_back(v);
  }
  m.keys.push_back(key);
  return m;
}

host::Mask HandlelessPolyline(PF_PathID id, const std::vector<std::pair<double, double>>& points) {
  host::Mask m;
  m.id = id;
  m.closed = false;
  host::MaskKey key;
  for (const auto& [x, y] : points) key.vertices.push_back({x, y, x, y, x, y});
  m.keys.push_back(key);
  return m;
}

host::Mask Cubic(PF_PathID id, double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                 double y3) {
  host::Mask m;
  m.id = id;
  m.closed = false;
  host::MaskKey key;
  // The order is vertex, in point, out point, so p1 leaves the first vertex and p2 enters the
  // second.
  key.vertices.push_back({x0, y0, x0, y0, x1, y1});
  key.vertices.push_back({x3, y3, x2, y2, x3, y3});
  m.keys.push_back(key);
  return m;
}

void BendwickTest::SetUp() {
  HostTest::SetUp();
  effect_ = StartEffect(BendwickPath());
}

void BendwickTest::TearDown() {
  // The effect is null if it failed to start. It has to shut down before the base class takes the
  // host state apart.
  if (effect_) effect_->Shutdown();
  effect_.reset();
  HostTest::TearDown();
}

std::unique_ptr<host::Instance> BendwickTest::Make(const host::CompSettings& comp, const host::LayerSource& layer,
                                                   const std::vector<host::Mask>& masks) {
  std::string error;
  auto inst = host::Instance::Create(*effect_, comp, layer, masks, &error);
  EXPECT_TRUE(inst) << error;
  if (inst) {
    EXPECT_EQ(inst->Setup(), PF_Err_NONE);
  }
  return inst;
}

void BendwickTest::Set(host::Instance& inst, const std::string& name, const nlohmann::json& value) {
  std::string error;
  // ASSERT leaves only this helper, so the calling test carries on after a rejected value.
  ASSERT_TRUE(inst.SetValue(name, value, &error)) << name << ": " << error;
}

int MaxChannelDiff(const PF_Pixel& a, const PF_Pixel& b) {
  // The 8-bit channels are promoted to int before the subtraction, so a negative difference does
  // not wrap around.
  return std::max({std::abs(a.alpha - b.alpha), std::abs(a.red - b.red), std::abs(a.green - b.green),
                   std::abs(a.blue - b.blue)});
}

const PF_Pixel* AtLayerPoint(const host::RenderResult& r, A_long x, A_long y) {
  if (!r.output) return nullptr;
  // The origin is where layer point (0, 0) sits in the output: with an origin of (20, 10), layer
  // point (-5, 0) is read at (15, 10).
  const A_long ox = x + r.origin.h, oy = y + r.origin.v;
  if (ox < 0 || oy < 0 || ox >= r.output->Width() || oy >= r.output->Height()) return nullptr;
  return &r.output->At<PF_Pixel>(ox, oy);
}

}  // namespace bendwick_test
