// Where the layer lands along masks drawn by clicking points (vertices without handles):
// evenly along straight and bent masks in both engines and both qualities, no disc of the
// first column at a segment's start, a right-angle joint; the whole ribbon of a turned
// non-square layer; huge subdivisions within a memory bound; the same bytes on one thread and
// many; the host's low quality.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "host/host_state.h"
#include "host/world.h"
#include "tests/imagefx/Bendwick/bendwick_test_helper.h"

namespace {

using namespace bendwick_test;

// Red is the source column on this 256 × 64 layer: the source position a pixel shows.
constexpr A_long kRampWidth = 256, kRampHeight = 64;
constexpr double kHalfWidth = kRampHeight * 0.5 * 0.5;  // "Stretch" 50

struct Look {
  int method, view;  // "Warping Method", "Output View" (1 low, 2 high quality)
  std::string Name() const {
    return std::string(method == 1 ? "linear" : "bezier") + (view == 1 ? " low" : " high");
  }
};
const Look kLooks[] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}};

class BendwickWarp : public BendwickTest {
 protected:
  host::RenderResult Warp(const host::Mask& mask, const Look& look, A_long columns = 65) {
    auto inst = Make({}, ramp_, {mask});
    if (!inst) return {};
    Set(*inst, "Path", 1);
    Set(*inst, "Warping Method", look.method);
    Set(*inst, "Output View", look.view);
    Set(*inst, "Horizontal Subdivision", columns);
    return inst->RenderFrame(0);
  }

  // Over the pixels (x, y) of the list: the output must be opaque and show source column
  // expected(x, y) within tolerance. Returns the number of pixels that do not.
  template <typename Expected>
  int Misplaced(const host::RenderResult& r, const std::vector<std::pair<A_long, A_long>>& pixels,
                Expected expected, int tolerance, const std::string& what) {
    int bad = 0;
    for (const auto& [x, y] : pixels) {
      const PF_Pixel* p = AtLayerPoint(r, x, y);
      const double want = expected(x + 0.5, y + 0.5);
      if (p == nullptr || p->alpha != 255 || std::fabs(p->red - want) > tolerance) {
        if (++bad <= 3)
          ADD_FAILURE() << what << ": layer pixel " << x << "," << y << " shows "
                        << (p ? std::to_string(p->red) + " alpha " + std::to_string(p->alpha) : "nothing")
                        << ", expected about " << want;
      }
    }
    return bad;
  }

  const host::LayerSource ramp_ = GradientLayer(kRampWidth, kRampHeight);
};

std::vector<std::pair<A_long, A_long>> Rect(A_long left, A_long right, A_long top, A_long bottom) {
  std::vector<std::pair<A_long, A_long>> out;
  for (A_long y = top; y <= bottom; ++y)
    for (A_long x = left; x <= right; ++x) out.emplace_back(x, y);
  return out;
}

// A straight mask of three clicked points along row 40, 256 pixels long: every pixel of the
// band shows the source column at its distance along the mask, at 25, 50 and 75 % alike and
// right after each segment's start (no disc of the first column there).
TEST_F(BendwickWarp, HandlelessStraightMaskRunsEvenly) {
  ASSERT_TRUE(effect_);
  const host::Mask mask = HandlelessPolyline(1, {{10, 40}, {138, 40}, {266, 40}});
  const auto band = Rect(12, 263, 40 - static_cast<A_long>(kHalfWidth) + 2, 40 + static_cast<A_long>(kHalfWidth) - 3);
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.Name());
    const host::RenderResult r = Warp(mask, look);
    ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
    for (double share : {0.25, 0.5, 0.75}) {
      const A_long x = 10 + static_cast<A_long>(share * 256);
      const PF_Pixel* p = AtLayerPoint(r, x, 40);
      ASSERT_NE(p, nullptr);
      EXPECT_NEAR(p->red, share * kRampWidth, 2) << share;
    }
    EXPECT_EQ(Misplaced(r, band, [](double x, double) { return x - 10; }, 2, look.Name()), 0);
  }
}

// A mask bent at a right angle: (10, 40) right to (138, 40), then down to (138, 168), 256
// pixels in all. Along the centre line the source runs evenly over both segments; about the
// joint the second segment starts where the first ended (no ring of the joint's column), the
// inside of the bend belongs to the first segment and the outside shows the joint's column.
TEST_F(BendwickWarp, HandlelessRightAngleJoint) {
  ASSERT_TRUE(effect_);
  const host::Mask mask = HandlelessPolyline(1, {{10, 40}, {138, 40}, {138, 168}});
  std::vector<std::pair<A_long, A_long>> first, second, second_past_fold;
  for (A_long x = 12; x <= 134; ++x) first.emplace_back(x, 40);
  for (A_long y = 44; y <= 165; ++y) second.emplace_back(138, y);
  for (A_long y = 40 + static_cast<A_long>(kHalfWidth) + 1; y <= 165; ++y) second_past_fold.emplace_back(138, y);
  const auto along_first = [](double x, double) { return x - 10; };
  const auto along_second = [](double, double y) { return 128 + (y - 40); };
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.Name());
    const host::RenderResult r = Warp(mask, look);
    ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
    EXPECT_EQ(Misplaced(r, first, along_first, 2, look.Name() + " first segment"), 0);
    // The linear grid's column at the joint lies across the first segment, so along the second
    // segment's first half-width the low-quality view shows that column (the earliest patch).
    const auto& second_checked = look.method == 1 && look.view == 1 ? second_past_fold : second;
    EXPECT_EQ(Misplaced(r, second_checked, along_second, 2, look.Name() + " second segment"), 0);
    // 25, 50 and 75 % of the mask.
    for (const auto& [x, y, share] : {std::tuple{74, 40, 0.25}, {137, 40, 0.5}, {138, 104, 0.75}}) {
      const PF_Pixel* p = AtLayerPoint(r, x, y);
      ASSERT_NE(p, nullptr);
      EXPECT_NEAR(p->red, share * kRampWidth, 2) << share;
    }
    // Inside the bend: the foot on the first segment.
    EXPECT_EQ(Misplaced(r, Rect(128, 131, 46, 49), along_first, 2, look.Name() + " inside the bend"), 0);
    if (look.method == 2) {
      // Outside the bend: the joint's own column, 128.
      EXPECT_EQ(Misplaced(r, Rect(141, 146, 32, 37), [](double, double) { return 128.0; }, 2,
                          look.Name() + " outside the bend"),
                0);
    }
  }
}

// "Rotation" 90° and 270° on a 120 × 40 layer: the engines draw a ribbon as wide as half the
// turned layer's height (120), and the expanded buffer holds all of it.
TEST_F(BendwickWarp, QuarterTurnOfANonSquareLayerShowsTheWholeRibbon) {
  ASSERT_TRUE(effect_);
  const auto layer = GradientLayer(120, 40);
  const double h = 120 * 0.5 * 0.5;
  for (int rotation : {2, 4}) {
    for (int method : {1, 2}) {
      SCOPED_TRACE("rotation " + std::to_string(rotation) + " method " + std::to_string(method));
      auto inst = Make({}, layer, {Polyline(1, {{10, 20}, {110, 20}})});
      ASSERT_TRUE(inst);
      Set(*inst, "Path", 1);
      Set(*inst, "Warping Method", method);
      Set(*inst, "Output View", 2);
      Set(*inst, "Rotation", rotation);
      const host::RenderResult r = inst->RenderFrame(0);
      ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
      int missing = 0;
      for (A_long y = 20 - static_cast<A_long>(h) + 2; y <= 20 + static_cast<A_long>(h) - 3; ++y) {
        const PF_Pixel* p = AtLayerPoint(r, 60, y);
        missing += p == nullptr || p->alpha != 255;
      }
      EXPECT_EQ(missing, 0);
    }
  }
}

// "Horizontal Subdivision" and "Vertical Subdivision" 10000 on a small layer, with the host's
// handles limited to 64 MB: every view renders, and on a straight mask (where the grid's
// density changes nothing) the picture is the one of a 10 × 10 grid. A ribbon a hundred times
// as wide as the layer bounds its grid by the output too.
TEST_F(BendwickWarp, HugeSubdivisionsRenderWithinAMemoryBound) {
  ASSERT_TRUE(effect_);
  const auto layer = GradientLayer(120, 40);
  for (double stretch : {50.0, 10000.0}) {
    for (int view : {1, 2, 3}) {
      SCOPED_TRACE("stretch " + std::to_string(stretch) + " view " + std::to_string(view));
      std::unique_ptr<host::World> out[2];
      for (int huge : {0, 1}) {
        auto inst = Make({}, layer, {Polyline(1, {{10, 20}, {110, 20}})});
        ASSERT_TRUE(inst);
        Set(*inst, "Path", 1);
        Set(*inst, "Warping Method", 1);
        Set(*inst, "Output View", view);
        Set(*inst, "Stretch", stretch);
        Set(*inst, "Expand Buffer?", false);
        Set(*inst, "Horizontal Subdivision", huge ? 10000 : 10);
        Set(*inst, "Vertical Subdivision", huge ? 10000 : 10);
        host::State().switches.handle_bytes_limit = 64ll << 20;
        host::RenderResult r = inst->RenderFrame(0);
        host::State().switches.handle_bytes_limit = 0;
        ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
        out[huge] = std::move(r.output);
      }
      if (view == 3) continue;  // the wireframe draws the grid it is asked for
      const A_long half = stretch > 100 ? 20 : static_cast<A_long>(40 * 0.25) - 2;
      int worst = 0;
      for (A_long y = std::max<A_long>(0, 20 - half); y < std::min<A_long>(40, 20 + half); ++y)
        for (A_long x = 12; x < 108; ++x)
          worst = std::max(worst, MaxChannelDiff(out[0]->At<PF_Pixel>(x, y), out[1]->At<PF_Pixel>(x, y)));
      EXPECT_LE(worst, 2);
    }
  }
}

// The linear engine's high quality runs its patches, nodes and pixels through the host's
// iteration: one thread and eight give the same bytes (a bent mask without handles).
TEST_F(BendwickWarp, HighQualityIsTheSameOnOneThreadAndMany) {
  ASSERT_TRUE(effect_);
  const host::Mask mask = HandlelessPolyline(1, {{10, 40}, {138, 40}, {200, 150}});
  for (int method : {1, 2}) {
    SCOPED_TRACE("method " + std::to_string(method));
    std::unique_ptr<host::World> out[2];
    for (int threads : {1, 8}) {
      host::State().switches.threads = threads;
      host::RenderResult r = Warp(mask, {method, 2}, 40);
      host::State().switches.threads = 0;
      ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
      out[threads == 8] = std::move(r.output);
    }
    ASSERT_EQ(out[0]->Width(), out[1]->Width());
    ASSERT_EQ(out[0]->Height(), out[1]->Height());
    long opaque = 0;
    for (A_long y = 0; y < out[0]->Height(); ++y)
      for (A_long x = 0; x < out[0]->Width(); ++x) {
        const PF_Pixel a = out[0]->At<PF_Pixel>(x, y), b = out[1]->At<PF_Pixel>(x, y);
        ASSERT_EQ(MaxChannelDiff(a, b), 0) << x << "," << y;
        opaque += a.alpha == 255;
      }
    EXPECT_GT(opaque, 5000);
  }
}

// When the host asks for low quality, "High Quality" draws the low-quality warp, in both
// engines; "Wireframe with Image" is drawn as it is.
TEST_F(BendwickWarp, HostLowQualityDowngradesTheHighQualityView) {
  ASSERT_TRUE(effect_);
  const host::Mask mask = HandlelessPolyline(1, {{10, 40}, {138, 40}, {200, 150}});
  auto render = [&](int method, int view, PF_Quality quality) {
    host::CompSettings comp;
    comp.quality = quality;
    auto inst = Make(comp, ramp_, {mask});
    EXPECT_TRUE(inst);
    Set(*inst, "Path", 1);
    Set(*inst, "Warping Method", method);
    Set(*inst, "Output View", view);
    host::RenderResult r = inst->RenderFrame(0);
    EXPECT_EQ(r.err, PF_Err_NONE) << r.message;
    return std::move(r.output);
  };
  auto differing = [](const host::World& a, const host::World& b) {
    long n = 0;
    for (A_long y = 0; y < a.Height(); ++y)
      for (A_long x = 0; x < a.Width(); ++x) n += MaxChannelDiff(a.At<PF_Pixel>(x, y), b.At<PF_Pixel>(x, y)) != 0;
    return n;
  };
  for (int method : {1, 2}) {
    SCOPED_TRACE("method " + std::to_string(method));
    const auto low = render(method, 1, PF_Quality_HI);
    const auto high = render(method, 2, PF_Quality_HI);
    const auto downgraded = render(method, 2, PF_Quality_LO);
    ASSERT_TRUE(low && high && downgraded);
    EXPECT_EQ(differing(*downgraded, *low), 0);
    EXPECT_GT(differing(*high, *low), 100);
    const auto wire_hi = render(method, 4, PF_Quality_HI);
    const auto wire_lo = render(method, 4, PF_Quality_LO);
    ASSERT_TRUE(wire_hi && wire_lo);
    EXPECT_EQ(differing(*wire_hi, *wire_lo), 0);
  }
}

}  // namespace
