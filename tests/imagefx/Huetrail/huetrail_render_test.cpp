// Huetrail's render through the host: the gradient across a straight and a curved stroke
// (first dot on the centre line, last at the edge, the same along the path), flat ends
// supersampled at high quality only, 8 and 16 bits agreeing, masks of 0, 1 and 2 vertices,
// compositing with the layer, the gradient views, and half resolution on the 'KeyG' host.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/host_state.h"
#include "host/world.h"
#include "imagefx/common/pixels/pixel_conversion.h"
#include "tests/support/host_fixture.h"
#include "tests/support/test_paths.h"

namespace {

std::string HuetrailPath() { return host_test::PluginsFolder() + "/Huetrail.aex"; }

host::Mask MaskOf(std::vector<host::MaskVertex> vertices, bool closed) {
  host::Mask m;
  m.id = 1;
  m.name = "Mask 1";
  m.closed = closed;
  m.keys.push_back({0.0, std::move(vertices)});
  return m;
}

// A vertex whose tangents sit on it (straight segments).
host::MaskVertex V(double x, double y) { return {x, y, x, y, x, y}; }

// The horizontal stroke along row 120 from x 40.25 to 280.25.
host::Mask StraightMask() { return MaskOf({V(40.25, 120), V(280.25, 120)}, false); }
// One cubic from (40, 200) to (280, 60).
host::Mask CurvedMask() {
  return MaskOf({{40, 200, 40, 200, 100, 40}, {280, 60, 220, 220, 280, 60}}, false);
}

class HuetrailRender : public host_test::HostTest {
 protected:
  void TearDown() override {
    if (effect_) effect_->Shutdown();
    effect_.reset();
    HostTest::TearDown();
  }
  std::unique_ptr<host::Instance> Make(std::vector<host::Mask> masks, host::CompSettings comp = {},
                                       host::LayerSource layer = {}) {
    if (!effect_) effect_ = StartEffect(HuetrailPath());
    if (!effect_) return nullptr;
    std::string error;
    auto inst = host::Instance::Create(*effect_, comp, layer, std::move(masks), &error);
    EXPECT_TRUE(inst) << error;
    if (inst) {
      EXPECT_EQ(inst->Setup(), PF_Err_NONE);
    }
    return inst;
  }
  static void Set(host::Instance& inst, const std::string& name, const nlohmann::json& value) {
    std::string error;
    ASSERT_TRUE(inst.SetValue(name, value, &error)) << name << ": " << error;
  }
  // Two dots (red at 20 %, blue at 80 %), a hard-edged stroke 40 wide on black.
  static void TwoDots(host::Instance& inst) {
    Set(inst, "Path", 1);
    Set(inst, "Line Width", 40);
    Set(inst, "Falloff", 0);
    Set(inst, "Rendering Style", "Draw on Black");
    Set(inst, "#21", false);  // dot 2's "Activate"
  }
  static host::RenderResult Render(host::Instance& inst) {
    host::RenderResult r = inst.RenderFrame(0);
    EXPECT_EQ(r.err, PF_Err_NONE) << r.message;
    return r;
  }

  std::unique_ptr<host::Effect> effect_;
};

// Share of blue in the colour (0 red .. 1 blue); −1 for black.
double BlueShare(const PF_Pixel& p) {
  const int sum = p.red + p.blue;
  return sum == 0 ? -1 : static_cast<double>(p.blue) / sum;
}

bool IsBlack(const PF_Pixel& p) { return p.red == 0 && p.green == 0 && p.blue == 0; }

TEST_F(HuetrailRender, StraightStrokeRunsFromFirstDotOnTheLineToLastAtTheEdge) {
  auto inst = Make({StraightMask()});
  ASSERT_TRUE(inst);
  TwoDots(*inst);
  host::RenderResult r = Render(*inst);
  ASSERT_TRUE(r.output);
  const host::World& out = *r.output;
  const PF_Pixel centre = out.At<PF_Pixel>(160, 120);
  EXPECT_GT(centre.red, 240);
  EXPECT_EQ(centre.blue, 0);
  const PF_Pixel edge = out.At<PF_Pixel>(160, 137);  // 17.5 of 20 pixels out
  EXPECT_GT(edge.blue, 3 * edge.red);
  // Monotone from the centre line outwards, on both sides; nothing beyond the half width.
  for (int side : {1, -1}) {
    double last = -1;
    for (int d = 0; d < 20; ++d) {
      const PF_Pixel p = out.At<PF_Pixel>(160, 120 + side * d - (side < 0 ? 1 : 0));
      const double share = BlueShare(p);
      ASSERT_GE(share, last - 1e-9) << side << " " << d;
      last = share;
    }
    EXPECT_TRUE(IsBlack(out.At<PF_Pixel>(160, 120 + side * 22)));
  }
  // The colour depends on the distance only: the same all along the path.
  for (int x = 60; x <= 260; x += 50)
    for (int y : {112, 125, 134}) {
      const PF_Pixel a = out.At<PF_Pixel>(160, y), b = out.At<PF_Pixel>(x, y);
      EXPECT_EQ(a.red, b.red) << x << "," << y;
      EXPECT_EQ(a.blue, b.blue) << x << "," << y;
    }
  // Round ends by default: the cap reaches beyond the end point.
  EXPECT_FALSE(IsBlack(out.At<PF_Pixel>(290, 120)));
  EXPECT_TRUE(IsBlack(out.At<PF_Pixel>(302, 120)));
}

TEST_F(HuetrailRender, CurvedStrokeAlongItsNormal) {
  auto inst = Make({CurvedMask()});
  ASSERT_TRUE(inst);
  TwoDots(*inst);
  host::RenderResult r = Render(*inst);
  ASSERT_TRUE(r.output);
  // Points and normals of the cubic at a few parameters.
  const double P[4][2] = {{40, 200}, {100, 40}, {220, 220}, {280, 60}};
  for (double t : {0.2, 0.5, 0.8}) {
    SCOPED_TRACE(t);
    const double s = 1 - t;
    double bx = s * s * s * P[0][0] + 3 * s * s * t * P[1][0] + 3 * s * t * t * P[2][0] + t * t * t * P[3][0];
    double by = s * s * s * P[0][1] + 3 * s * s * t * P[1][1] + 3 * s * t * t * P[2][1] + t * t * t * P[3][1];
    double dx = 3 * (s * s * (P[1][0] - P[0][0]) + 2 * s * t * (P[2][0] - P[1][0]) + t * t * (P[3][0] - P[2][0]));
    double dy = 3 * (s * s * (P[1][1] - P[0][1]) + 2 * s * t * (P[2][1] - P[1][1]) + t * t * (P[3][1] - P[2][1]));
    const double len = std::hypot(dx, dy);
    const double nx = -dy / len, ny = dx / len;
    double last = -1;
    for (int d = 0; d <= 16; d += 2) {
      const PF_Pixel p = r.output->At<PF_Pixel>(static_cast<int>(bx + nx * d), static_cast<int>(by + ny * d));
      const double share = BlueShare(p);
      ASSERT_GE(share, 0) << d;
      EXPECT_GE(share, last - 0.05) << d;
      last = share;
      if (d == 0) {
        EXPECT_LT(share, 0.1);
      }
      if (d == 16) {
        EXPECT_GT(share, 0.7);
      }
    }
  }
}

TEST_F(HuetrailRender, FlatEndsAreSupersampledAtHighQualityOnly) {
  PF_Pixel lo{}, hi{}, inner{};
  for (PF_Quality q : {PF_Quality_LO, PF_Quality_HI}) {
    host::CompSettings comp;
    comp.quality = q;
    auto inst = Make({StraightMask()}, comp);
    ASSERT_TRUE(inst);
    TwoDots(*inst);
    Set(*inst, "End Point Style", "Flat");
    host::RenderResult r = Render(*inst);
    ASSERT_TRUE(r.output);
    // The end at x 280.25 cuts pixel 280 at a quarter; nothing lies beyond.
    (q == PF_Quality_LO ? lo : hi) = r.output->At<PF_Pixel>(280, 120);
    inner = r.output->At<PF_Pixel>(279, 120);
    EXPECT_TRUE(IsBlack(r.output->At<PF_Pixel>(282, 120)));
    inst.reset();
  }
  EXPECT_TRUE(IsBlack(lo));  // its centre lies past the end
  EXPECT_GT(hi.red, 0);      // a quarter of its samples lie before it
  EXPECT_LT(hi.red, inner.red / 2);
}

TEST_F(HuetrailRender, EightAndSixteenBitsAgree) {
  std::unique_ptr<host::World> eight;
  for (bool deep : {false, true}) {
    host::CompSettings comp;
    comp.deep = deep;
    auto inst = Make({CurvedMask()}, comp);
    ASSERT_TRUE(inst);
    Set(*inst, "Path", 1);
    Set(*inst, "Line Width", 50);
    Set(*inst, "Gradient Interpolation", "HSL");
    host::RenderResult r = Render(*inst);
    ASSERT_TRUE(r.output);
    if (!deep) {
      eight = std::move(r.output);
      continue;
    }
    int worst = 0;
    for (A_long y = 0; y < 240; ++y)
      for (A_long x = 0; x < 320; ++x) {
        const PF_Pixel a = eight->At<PF_Pixel>(x, y);
        const PF_Pixel b = Convert16To8(r.output->At<PF_Pixel16>(x, y));
        worst = std::max({worst, std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue),
                          std::abs(a.alpha - b.alpha)});
      }
    // 8 bits round twice (the amount truncated to 0..255, the blend divided by 256).
    EXPECT_LE(worst, 4);
  }
}

TEST_F(HuetrailRender, MasksOfNoneOneAndTwoVertices) {
  struct Case {
    const char* what;
    host::Mask mask;
    bool painted;
  } cases[] = {
      {"no vertex", MaskOf({}, true), false},
      {"one vertex", MaskOf({V(160, 120)}, true), true},
      {"two vertices, open", MaskOf({V(100, 120), V(220, 120)}, false), true},
      {"two vertices, closed", MaskOf({V(100, 120), V(220, 120)}, true), true},
  };
  for (Case& c : cases) {
    for (const char* mode : {"Normal", "Inside Only", "Outside Only"}) {
      SCOPED_TRACE(std::string(c.what) + " " + mode);
      auto inst = Make({c.mask});
      ASSERT_TRUE(inst);
      TwoDots(*inst);
      Set(*inst, "Gradient Mode", mode);
      host::RenderResult r = Render(*inst);
      ASSERT_TRUE(r.output);
      // "Inside Only" leaves a closed outline of no area bare; open paths ignore the mode.
      const bool closed_pair = std::string(c.what).find("closed") != std::string::npos;
      const bool expect = c.painted && !(closed_pair && std::string(mode) == "Inside Only");
      EXPECT_EQ(!IsBlack(r.output->At<PF_Pixel>(160, 121)), expect);
      EXPECT_TRUE(IsBlack(r.output->At<PF_Pixel>(160, 150)));
      inst.reset();
    }
  }
}

TEST_F(HuetrailRender, InsideOnlyOnAClosedPathAndIgnoredOnAnOpenOne) {
  const host::Mask square = MaskOf({V(80, 60), V(240, 60), V(240, 180), V(80, 180)}, true);
  for (const char* mode : {"Inside Only", "Outside Only"}) {
    auto inst = Make({square});
    ASSERT_TRUE(inst);
    TwoDots(*inst);
    Set(*inst, "Gradient Mode", mode);
    host::RenderResult r = Render(*inst);
    ASSERT_TRUE(r.output);
    const bool inside = std::string(mode) == "Inside Only";
    EXPECT_EQ(IsBlack(r.output->At<PF_Pixel>(160, 70)), !inside) << mode;   // 10 inside the top edge
    EXPECT_EQ(IsBlack(r.output->At<PF_Pixel>(160, 50)), inside) << mode;    // 10 outside it
    inst.reset();
  }
  // The same outline open: "Inside Only" draws as "Normal".
  const host::Mask open = MaskOf({V(80, 60), V(240, 60), V(240, 180), V(80, 180)}, false);
  auto a = Make({open});
  TwoDots(*a);
  host::RenderResult normal = Render(*a);
  Set(*a, "Gradient Mode", "Inside Only");
  host::RenderResult inside = Render(*a);
  ASSERT_TRUE(normal.output && inside.output);
  for (A_long y = 0; y < 240; y += 3)
    for (A_long x = 0; x < 320; x += 3) {
      const PF_Pixel p = normal.output->At<PF_Pixel>(x, y), q = inside.output->At<PF_Pixel>(x, y);
      ASSERT_TRUE(p.red == q.red && p.green == q.green && p.blue == q.blue) << x << "," << y;
    }
}

TEST_F(HuetrailRender, CompositingWithTheLayer) {
  host::LayerSource solid;
  solid.kind = host::LayerSource::Kind::kSolid;
  solid.colour = PF_Pixel{255, 10, 200, 30};
  // No mask chosen on black: black, whatever "Composite with Original" says.
  {
    auto inst = Make({StraightMask()}, {}, solid);
    Set(*inst, "Rendering Style", "Draw on Black");
    Set(*inst, "Composite with Original", 50);
    host::RenderResult r = Render(*inst);
    ASSERT_TRUE(r.output);
    const PF_Pixel p = r.output->At<PF_Pixel>(160, 120);
    EXPECT_TRUE(IsBlack(p));
    EXPECT_EQ(p.alpha, 255);
  }
  // A host mode with composite 100 leaves the layer; with 0 the whole stroke render (black
  // around the stroke) is laid over it with the mode.
  for (int composite : {100, 0}) {
    auto inst = Make({StraightMask()}, {}, solid);
    TwoDots(*inst);
    Set(*inst, "Original Blend Transfer", "Multiply");
    Set(*inst, "Composite with Original", composite);
    host::RenderResult r = Render(*inst);
    ASSERT_TRUE(r.output);
    const PF_Pixel far = r.output->At<PF_Pixel>(160, 20), on = r.output->At<PF_Pixel>(160, 120);
    if (composite == 100) {
      EXPECT_EQ(far.green, 200);
      EXPECT_EQ(on.green, 200);
      EXPECT_EQ(on.red, 10);
    } else {
      EXPECT_EQ(far.green, 0);  // the black around the stroke multiplied onto the layer
      EXPECT_LT(on.green, 20);  // the red stroke multiplied onto it
      EXPECT_GT(on.red, 5);
    }
  }
  // "Draw on Image", "Normal", composite 0: the stroke over the layer, the layer elsewhere.
  auto inst = Make({StraightMask()}, {}, solid);
  Set(*inst, "Path", 1);
  host::RenderResult r = Render(*inst);
  ASSERT_TRUE(r.output);
  EXPECT_EQ(r.output->At<PF_Pixel>(160, 20).green, 200);
  EXPECT_GT(r.output->At<PF_Pixel>(160, 120).red, 200);
}

TEST_F(HuetrailRender, GradientViews) {
  auto inst = Make({});
  Set(*inst, "Gradient Interpolation", "RGB (linear)");
  Set(*inst, "Output View", "Gradient View (hoz)");
  host::RenderResult h = Render(*inst);
  Set(*inst, "Output View", "Gradient View (vert)");
  host::RenderResult v = Render(*inst);
  ASSERT_TRUE(h.output && v.output);
  // Horizontal: red at the frame's left end, blue at its right, black outside the strip.
  const PF_Pixel left = h.output->At<PF_Pixel>(40, 120), right = h.output->At<PF_Pixel>(280, 120);
  EXPECT_EQ(left.red, 255);
  EXPECT_EQ(right.blue, 255);
  EXPECT_TRUE(IsBlack(h.output->At<PF_Pixel>(160, 10)));
  // Vertical: the same strip turned, red at the top, blue at the bottom.
  EXPECT_EQ(v.output->At<PF_Pixel>(160, 30).red, 255);
  EXPECT_EQ(v.output->At<PF_Pixel>(160, 210).blue, 255);
}

TEST_F(HuetrailRender, LowQualityOnKeyGRendersAtHalfResolution) {
  host::State().identity.appl_id = PF_FourCC("KeyG");
  long painted[2] = {0, 0};
  for (PF_Quality q : {PF_Quality_HI, PF_Quality_LO}) {
    host::CompSettings comp;
    comp.quality = q;
    auto inst = Make({}, comp);
    ASSERT_TRUE(inst);
    // Point mode: groups 1 and 2 make one segment; the path itself is not drawn.
    Set(*inst, "Show Path?", false);
    Set(*inst, "#83", true);
    Set(*inst, "#88", true);
    Set(*inst, "Rendering Style", "Draw on Black");
    host::RenderResult r = Render(*inst);
    ASSERT_TRUE(r.output);
    for (A_long y = 0; y < r.output->Def().height; ++y)
      for (A_long x = 0; x < r.output->Def().width; ++x)
        if (!IsBlack(r.output->At<PF_Pixel>(x, y))) ++painted[q == PF_Quality_LO];
    inst.reset();
  }
  EXPECT_GT(painted[0], 0);
  // Half the line width over the same length: about half the pixels.
  EXPECT_LT(painted[1], painted[0] * 0.7);
  EXPECT_GT(painted[1], painted[0] * 0.3);
}

}  // namespace

namespace {

// In point mode (a host without path parameters) the path built from the point groups is
// drawn over the stroke in "Path Color" while "Show Path?" is on: its curve, a filled square at
// each point and at its handle, an outlined square at the mirrored handle and the line
// between the two handles.
TEST_F(HuetrailRender, PointModeDrawsThePathOverTheStroke) {
  host::State().identity = {PF_FourCC("PrMr"), 13, 2};
  for (bool show : {true, false}) {
    SCOPED_TRACE(show ? "shown" : "hidden");
    auto inst = Make({});
    ASSERT_TRUE(inst);
    Set(*inst, "#1", show);
    Set(*inst, "Line Width", 20);
    Set(*inst, "Rendering Style", "Draw on Black");
    Set(*inst, "#80", nlohmann::json::array({255, 255, 255}));
    Set(*inst, "#83", true);
    Set(*inst, "#84", nlohmann::json::array({60, 120}));
    Set(*inst, "#85", nlohmann::json::array({40, 120}));
    Set(*inst, "#88", true);
    Set(*inst, "#89", nlohmann::json::array({260, 120}));
    Set(*inst, "#90", nlohmann::json::array({240, 120}));
    const host::RenderResult r = Render(*inst);
    ASSERT_TRUE(r.output);
    auto white = [&](A_long x, A_long y) {
      const PF_Pixel& p = r.output->At<PF_Pixel>(x, y);
      return p.alpha == 255 && p.red == 255 && p.green == 255 && p.blue == 255;
    };
    long drawn = 0;
    for (A_long y = 0; y < r.output->Height(); ++y)
      for (A_long x = 0; x < r.output->Width(); ++x) drawn += white(x, y);
    if (!show) {
      EXPECT_EQ(drawn, 0);
      // The stroke itself is there.
      EXPECT_FALSE(IsBlack(r.output->At<PF_Pixel>(160, 120)));
      continue;
    }
    EXPECT_TRUE(white(160, 120));  // the curve between the points
    for (A_long y = 117; y <= 122; ++y)
      for (A_long x = 37; x <= 42; ++x) {
        EXPECT_TRUE(white(x, y)) << "handle square " << x << "," << y;
        EXPECT_TRUE(white(x + 20, y)) << "point square " << x + 20 << "," << y;
      }
    // The mirrored handle at (80, 120): an outline only, its sides 3 pixels from the centre.
    for (const auto& [x, y] : {std::pair{80, 117}, {80, 123}, {77, 118}, {83, 118}, {77, 122}, {83, 122}})
      EXPECT_TRUE(white(x, y)) << "outline " << x << "," << y;
    EXPECT_FALSE(white(79, 118));
    EXPECT_FALSE(white(81, 122));
  }
  host::State().identity = host::Identity{};
}

}  // namespace
