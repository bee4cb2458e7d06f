// Bendwick's render through the host: a straight mask gives back the layer, a curved one bends
// a grid without holes and without pixels off the band, the two engines agree, the wireframe
// views, the expanded buffer and its origin, 8 and 16 bits, masks of 0, 1 and 2 vertices, a
// closed mask, no mask, a user abort; every test ends with nothing outstanding.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/world.h"
#include "imagefx/common/pixels/pixel_conversion.h"
#include "tests/imagefx/Bendwick/bendwick_test_helper.h"

namespace {

using namespace bendwick_test;

bool IsWireRed(const PF_Pixel& p) { return p.alpha == 255 && p.red == 255 && p.green == 0 && p.blue == 0; }

// Distance from (x, y) to the cubic p0..p3, by dense sampling (pixels).
struct CubicPath {
  double x[4], y[4];
  double Distance(double px, double py, double* along = nullptr) const {
    double best = 1e300, best_t = 0;
    for (int i = 0; i <= 4000; ++i) {
      const double t = i / 4000.0, s = 1 - t;
      const double bx = s * s * s * x[0] + 3 * s * s * t * x[1] + 3 * s * t * t * x[2] + t * t * t * x[3];
      const double by = s * s * s * y[0] + 3 * s * s * t * y[1] + 3 * s * t * t * y[2] + t * t * t * y[3];
      const double d = std::hypot(px - bx, py - by);
      if (d < best) {
        best = d;
        best_t = t;
      }
    }
    if (along) *along = best_t;
    return best;
  }
};

class BendwickRender : public BendwickTest {};

// A straight path across the middle of a 100 × 100 layer with "Stretch" 100: the band is the
// layer itself, so every view that samples gives the layer back.
TEST_F(BendwickRender, StraightMaskGivesBackTheLayer) {
  ASSERT_TRUE(effect_);
  const auto layer = GradientLayer(100, 100);
  struct Case {
    int method, view, rotation;  // rotation: the popup value, 3 is 180°
  };
  for (const Case& c : {Case{1, 1, 1}, Case{1, 2, 1}, Case{2, 1, 1}, Case{2, 2, 1}, Case{1, 2, 3}, Case{2, 1, 3}}) {
    SCOPED_TRACE("method " + std::to_string(c.method) + " view " + std::to_string(c.view) + " rotation " +
                 std::to_string(c.rotation));
    auto inst = Make({}, layer, {Polyline(1, {{0, 50}, {100, 50}})});
    ASSERT_TRUE(inst);
    Set(*inst, "Path", 1);
    Set(*inst, "Warping Method", c.method);
    Set(*inst, "Output View", c.view);
    Set(*inst, "Stretch", 100);
    Set(*inst, "Expand Buffer?", false);
    Set(*inst, "Rotation", c.rotation);
    host::RenderResult r = inst->RenderFrame(0);
    ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
    const host::World& in = inst->InputWorld();
    const bool turned = c.rotation == 3;
    // The linear engine's low quality maps each pixel's corner, which lies on a source pixel
    // boundary here: it may show the pixel up or left of it.
    const int slack = c.method == 1 && c.view == 1 ? 1 : 0;
    int worst = 0;
    for (A_long y = 2; y < 98; ++y)
      for (A_long x = 2; x < 98; ++x) {
        int best = 255;
        for (A_long dy = -slack; dy <= 0; ++dy)
          for (A_long dx = -slack; dx <= 0; ++dx) {
            const A_long sx = x + dx, sy = y + dy;
            best = std::min(best, MaxChannelDiff(r.output->At<PF_Pixel>(x, y), turned ? in.At<PF_Pixel>(99 - sx, 99 - sy)
                                                                                       : in.At<PF_Pixel>(sx, sy)));
          }
        worst = std::max(worst, best);
      }
    EXPECT_LE(worst, 1);
  }
}

// A bend of a grid: every pixel well inside the band is opaque (no holes), none off it is
// touched, in both engines and both qualities.
TEST_F(BendwickRender, CurvedMaskBendsTheGridWithoutHolesOrStrayPixels) {
  ASSERT_TRUE(effect_);
  const CubicPath path{{40, 80, 240, 280}, {200, 20, 20, 200}};
  const auto layer = GridLayer(320, 240);
  const double h = 240 * 0.5 * 0.3;  // "Stretch" 30
  for (int method : {1, 2}) {
    for (int view : {1, 2}) {
      SCOPED_TRACE("method " + std::to_string(method) + " view " + std::to_string(view));
      auto inst = Make({}, layer, {Cubic(1, 40, 200, 80, 20, 240, 20, 280, 200)});
      ASSERT_TRUE(inst);
      Set(*inst, "Path", 1);
      Set(*inst, "Warping Method", method);
      Set(*inst, "Output View", view);
      Set(*inst, "Stretch", 30);
      Set(*inst, "Horizontal Subdivision", 60);
      Set(*inst, "Expand Buffer?", false);
      host::RenderResult r = inst->RenderFrame(0);
      ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
      int holes = 0, strays = 0, drawn = 0;
      for (A_long y = 0; y < 240; y += 2) {
        for (A_long x = 0; x < 320; x += 2) {
          double along = 0;
          const double d = path.Distance(x + 0.5, y + 0.5, &along);
          const A_u_char a = r.output->At<PF_Pixel>(x, y).alpha;
          drawn += a > 0;
          // The linear engine follows the path by chords of its grid: allow a pixel or two.
          if (d < h - 3 && along > 0.03 && along < 0.97 && a != 255) ++holes;
          if (d > h + 3 && a != 0) ++strays;
        }
      }
      EXPECT_EQ(holes, 0);
      EXPECT_EQ(strays, 0);
      EXPECT_GT(drawn, 2000);
    }
  }
}

// On a gentle curve the two engines draw nearly the same picture.
TEST_F(BendwickRender, LinearAndBezierEnginesAgreeOnAGentleCurve) {
  ASSERT_TRUE(effect_);
  const auto layer = GradientLayer(200, 100);
  std::unique_ptr<host::World> out[2];
  for (int method : {1, 2}) {
    auto inst = Make({}, layer, {Cubic(1, 10, 60, 70, 40, 130, 40, 190, 60)});
    ASSERT_TRUE(inst);
    Set(*inst, "Path", 1);
    Set(*inst, "Warping Method", method);
    Set(*inst, "Output View", 2);
    Set(*inst, "Horizontal Subdivision", 100);
    Set(*inst, "Expand Buffer?", false);
    host::RenderResult r = inst->RenderFrame(0);
    ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
    out[method - 1] = std::move(r.output);
  }
  long both = 0, either = 0, diff = 0;
  for (A_long y = 0; y < 100; ++y)
    for (A_long x = 0; x < 200; ++x) {
      const PF_Pixel a = out[0]->At<PF_Pixel>(x, y), b = out[1]->At<PF_Pixel>(x, y);
      if (a.alpha == 255 && b.alpha == 255) {
        ++both;
        diff += MaxChannelDiff(a, b);
      }
      either += (a.alpha > 0) || (b.alpha > 0);
    }
  ASSERT_GT(both, 3000);
  EXPECT_GT(static_cast<double>(both) / either, 0.9);
  EXPECT_LT(static_cast<double>(diff) / both, 4.0);
}

// Wireframe draws only the red grid; with the image it lies over the low-quality warp; the
// high-quality view has no red grid.
TEST_F(BendwickRender, WireframeViewsAgainstHighQuality) {
  ASSERT_TRUE(effect_);
  host::LayerSource solid;
  solid.kind = host::LayerSource::Kind::kSolid;
  solid.colour = {255, 0, 0, 255};  // opaque blue
  for (int method : {1, 2}) {
    long red[5] = {}, other[5] = {};
    for (int view : {2, 3, 4}) {
      auto inst = Make({}, solid, {Cubic(1, 40, 200, 80, 20, 240, 20, 280, 200)});
      ASSERT_TRUE(inst);
      Set(*inst, "Path", 1);
      Set(*inst, "Warping Method", method);
      Set(*inst, "Output View", view);
      Set(*inst, "Stretch", 30);
      host::RenderResult r = inst->RenderFrame(0);
      ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
      for (A_long y = 0; y < r.output->Height(); ++y)
        for (A_long x = 0; x < r.output->Width(); ++x) {
          const PF_Pixel p = r.output->At<PF_Pixel>(x, y);
          if (IsWireRed(p)) ++red[view];
          else if (p.alpha != 0) ++other[view];
        }
    }
    SCOPED_TRACE("method " + std::to_string(method));
    EXPECT_GT(red[3], 500);
    EXPECT_EQ(other[3], 0);
    EXPECT_GT(red[4], 500);
    EXPECT_GT(other[4], 5000);
    EXPECT_EQ(red[2], 0);
    EXPECT_GT(other[2], other[4]);
  }
}

// The band's bounding rectangle becomes the buffer and the origin follows it; combining
// keeps the whole layer in the buffer.
TEST_F(BendwickRender, ExpandsTheBufferToHoldTheBand) {
  ASSERT_TRUE(effect_);
  host::CompSettings comp;
  comp.width = 100;
  comp.height = 40;
  for (bool combine : {false, true}) {
    SCOPED_TRACE(combine ? "combine" : "alone");
    auto inst = Make(comp, {}, {Polyline(1, {{10, 50}, {90, 50}})});
    ASSERT_TRUE(inst);
    Set(*inst, "Path", 1);
    Set(*inst, "Output View", 2);
    Set(*inst, "Combine With Original?", combine);
    host::RenderResult r = inst->RenderFrame(0);
    ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
    // Half-width 10 about row 50: the band's rows 40..60 and a few pixels of margin.
    const A_long top = -r.origin.v;
    // The segment's box is widened by the half-width on every side, and by one more pixel.
    const A_long left = -r.origin.h;
    EXPECT_GE(left, -3);
    EXPECT_LE(left, 0);
    EXPECT_GE(left + r.output->Width() - 1, 100);
    EXPECT_LE(left + r.output->Width() - 1, 103);
    if (combine) {
      EXPECT_EQ(top, 0);
      // The layer keeps its place under the band.
      EXPECT_EQ(r.output->At<PF_Pixel>(50 + r.origin.h, 20).alpha, 255);
    } else {
      EXPECT_GE(top, 34);
      EXPECT_LE(top, 40);
    }
    const A_long bottom = top + r.output->Height() - 1;
    EXPECT_GE(bottom, 60);
    EXPECT_LE(bottom, 66);
    // Layer row 50 at x 50 lies in the band: drawn at output (50 + origin.h, 50 + origin.v).
    EXPECT_EQ(r.output->At<PF_Pixel>(50 + r.origin.h, 50 + r.origin.v).alpha, 255);
  }
}

TEST_F(BendwickRender, EightAndSixteenBitsAgree) {
  ASSERT_TRUE(effect_);
  const auto layer = GradientLayer(160, 120);
  for (int method : {1, 2}) {
    std::unique_ptr<host::World> out[2];
    for (bool deep : {false, true}) {
      host::CompSettings comp;
      comp.deep = deep;
      auto inst = Make(comp, layer, {Cubic(1, 20, 100, 40, 10, 120, 10, 140, 100)});
      ASSERT_TRUE(inst);
      Set(*inst, "Path", 1);
      Set(*inst, "Warping Method", method);
      Set(*inst, "Output View", 2);
      Set(*inst, "Combine With Original?", true);
      host::RenderResult r = inst->RenderFrame(0);
      ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
      out[deep] = std::move(r.output);
    }
    SCOPED_TRACE("method " + std::to_string(method));
    ASSERT_EQ(out[0]->Width(), out[1]->Width());
    ASSERT_EQ(out[0]->Height(), out[1]->Height());
    long off = 0, total = 0;
    for (A_long y = 0; y < out[0]->Height(); ++y)
      for (A_long x = 0; x < out[0]->Width(); ++x, ++total)
        off += MaxChannelDiff(out[0]->At<PF_Pixel>(x, y), Convert16To8(out[1]->At<PF_Pixel16>(x, y))) > 2;
    EXPECT_LT(off, total / 100);
  }
}

// Masks without a segment get the effect's message; two vertices draw; a closed mask asks
// for an open one; no mask shows the layer unchanged.
TEST_F(BendwickRender, MaskShapes) {
  ASSERT_TRUE(effect_);
  const std::string two_vertices =
      "\nBendwick [ The selected path must have at least 2 verticies for Bendwick to work correctly.\nSee the "
      "documentation for more details. ]";
  const std::string open_path =
      "\nBendwick [ You must specify an open path (a line) for Bendwick to work correctly.\nSee the documentation "
      "for more details. ]";
  struct Case {
    const char* name;
    host::Mask mask;
    PF_Err err;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"no vertex", Polyline(1, {}), 1, two_vertices},
      {"one vertex", Polyline(1, {{50, 50}}), 1, two_vertices},
      {"two vertices", Polyline(1, {{20, 50}, {200, 60}}), 0, ""},
      {"two coincident vertices", Polyline(1, {{60, 60}, {60, 60}}), 0, ""},
      {"far beyond the layer", Polyline(1, {{-1e7, 50}, {1e7, 60}}), 0, ""},
      {"closed", Polyline(1, {{20, 50}, {200, 60}, {100, 200}}, true), 1, open_path},
  };
  for (const Case& c : cases) {
    for (int method : {1, 2}) {
      SCOPED_TRACE(std::string(c.name) + " method " + std::to_string(method));
      auto inst = Make({}, {}, {c.mask});
      ASSERT_TRUE(inst);
      Set(*inst, "Path", 1);
      Set(*inst, "Warping Method", method);
      Set(*inst, "Output View", 2);
      host::RenderResult r = inst->RenderFrame(0);
      EXPECT_EQ(r.err, c.err);
      EXPECT_EQ(r.message, c.message);
    }
  }
  // No mask chosen: the layer at (0, 0), quietly.
  auto inst = Make({}, {}, {});
  ASSERT_TRUE(inst);
  host::RenderResult r = inst->RenderFrame(0);
  ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
  EXPECT_EQ(r.message, "");
  const host::World& in = inst->InputWorld();
  for (A_long y = 0; y < in.Height(); y += 7)
    for (A_long x = 0; x < in.Width(); x += 7)
      ASSERT_EQ(MaxChannelDiff(r.output->At<PF_Pixel>(x, y), in.At<PF_Pixel>(x, y)), 0);
}

TEST_F(BendwickRender, UserAbortReturnsCancelQuietly) {
  ASSERT_TRUE(effect_);
  for (int method : {1, 2}) {
    for (int view : {1, 2}) {
      SCOPED_TRACE("method " + std::to_string(method) + " view " + std::to_string(view));
      auto inst = Make({}, {}, {Cubic(1, 40, 200, 80, 20, 240, 20, 280, 200)});
      ASSERT_TRUE(inst);
      Set(*inst, "Path", 1);
      Set(*inst, "Warping Method", method);
      Set(*inst, "Output View", view);
      host::State().switches.abort_after = 1;
      host::RenderResult r = inst->RenderFrame(0);
      host::State().switches.abort_after = 0;
      EXPECT_EQ(r.err, PF_Interrupt_CANCEL);
      EXPECT_EQ(r.message, "");
    }
  }
}

}  // namespace

namespace {

using namespace bendwick_test;

// The linear engine's low quality maps each output pixel's top-left corner (stored projects
// were drawn so): a 200-pixel layer along a 100-pixel mask that starts a quarter pixel left
// of column 0 shows the source column 2x (the corner, 2x + 0.5) at x, not 2x + 1 (the centre).
TEST_F(BendwickRender, LinearLowQualitySamplesThePixelCorner) {
  ASSERT_TRUE(effect_);
  const auto layer = GradientLayer(200, 100);
  auto inst = Make({}, layer, {Polyline(1, {{-0.25, 50}, {99.75, 50}})});
  ASSERT_TRUE(inst);
  Set(*inst, "Path", 1);
  Set(*inst, "Warping Method", 1);
  Set(*inst, "Output View", 1);
  Set(*inst, "Stretch", 100);
  Set(*inst, "Expand Buffer?", false);
  const host::RenderResult r = inst->RenderFrame(0);
  ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
  const host::World& in = inst->InputWorld();
  for (A_long x = 2; x < 98; ++x) {
    EXPECT_EQ(r.output->At<PF_Pixel>(x, 50).red, in.At<PF_Pixel>(2 * x, 50).red) << x;
  }
}

}  // namespace
