// Tessly rendered through the host: a frame depends only on its parameters, shapes are born
// and drawn within the grid, every shape kind and drawing option renders, and a render
// leaves nothing outstanding on any path.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/effect.h"
#include "host/instance.h"
#include "host/world.h"
#include "tests/gridfx/Tessly/tessly_instance_fixture.h"

namespace {

class TesslyRenderTest : public tessly_test::TesslyInstanceTest {
 protected:
  static bool Same(const host::World& a, const host::World& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (A_long y = 0; y < a.Height(); ++y)
      if (std::memcmp(a.Row<PF_Pixel>(y), b.Row<PF_Pixel>(y), sizeof(PF_Pixel) * a.Width()) != 0) return false;
    return true;
  }

  // Pixels with some alpha, and their bounding box.
  struct Drawn {
    long count = 0;
    A_long left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  };
  static Drawn DrawnPixels(const host::World& w) {
    Drawn d;
    for (A_long y = 0; y < w.Height(); ++y) {
      for (A_long x = 0; x < w.Width(); ++x) {
        if (w.At<PF_Pixel>(x, y).alpha == 0) continue;
        ++d.count;
        d.left = std::min(d.left, x);
        d.right = std::max(d.right, x);
        d.top = std::min(d.top, y);
        d.bottom = std::max(d.bottom, y);
      }
    }
    return d;
  }
};

TEST_F(TesslyRenderTest, TheSameFrameRendersAlikeWhateverWasRenderedBefore) {
  host::RenderResult first = Render(12);
  ASSERT_NE(first.output, nullptr);
  EXPECT_EQ(first.output->Width(), 320);
  EXPECT_FALSE(first.output->Deep());
  Render(3);
  Render(20);
  host::RenderResult again = Render(12);
  ASSERT_NE(again.output, nullptr);
  EXPECT_TRUE(Same(*first.output, *again.output));

  Set(33, 777);  // "Random Seed"
  host::RenderResult other = Render(12);
  ASSERT_NE(other.output, nullptr);
  EXPECT_FALSE(Same(*first.output, *other.output)) << "another seed, another animation";
}

TEST_F(TesslyRenderTest, ShapesAreBornAndDrawnAfterTheFirstFrame) {
  host::RenderResult start = Render(0);
  host::RenderResult later = Render(10);
  ASSERT_NE(start.output, nullptr);
  ASSERT_NE(later.output, nullptr);
  EXPECT_FALSE(Same(*start.output, *later.output));
  EXPECT_GT(DrawnPixels(*later.output).count, 100);
  // Newborns fade in from nothing: frame 0 shows only the cleared output.
  EXPECT_EQ(DrawnPixels(*start.output).count, 0);
}

TEST_F(TesslyRenderTest, ShapesStayWithinTheGrid) {
  Set(2, 80);    // grid "Height"
  Set(3, 100);   // grid "Width"
  Set(15, 80);   // producer "Height"
  Set(16, 100);  // producer "Width"
  Set(47, 8.0);  // "Speed": shapes run into the grid's sides
  Set(43, 6.0);  // "Birth Rate"
  Set(38, 40);   // "Maximum Width"
  Set(41, 40);   // "Maximum Height"
  host::RenderResult r = Render(30);
  ASSERT_NE(r.output, nullptr);
  const Drawn d = DrawnPixels(*r.output);
  ASSERT_GT(d.count, 0);
  // The grid is 100 × 80 about the layer's centre (160, 120).
  EXPECT_GE(d.left, 110);
  EXPECT_LE(d.right, 210);
  EXPECT_GE(d.top, 80);
  EXPECT_LE(d.bottom, 160);
}

TEST_F(TesslyRenderTest, EveryShapeKindDraws) {
  for (int kind = 1; kind <= 24; ++kind) {
    SCOPED_TRACE(kind);
    Set(34, kind);
    host::RenderResult r = Render(8);
    ASSERT_NE(r.output, nullptr);
    EXPECT_GT(DrawnPixels(*r.output).count, 0);
  }
}

TEST_F(TesslyRenderTest, DrawingOptionsRender) {
  const std::vector<std::pair<const char*, std::vector<std::pair<int, nlohmann::json>>>> options = {
      {"outlines only", {{27, true}, {28, 3}}},
      {"no outlines", {{26, false}}},
      {"jittered outlines", {{30, 4}, {31, 3}}},
      {"rotated grid with its lines", {{6, 30.0}, {9, true}, {10, 2}}},
      {"grid units", {{20, 2}, {37, 1}, {38, 2}, {40, 1}, {41, 2}}},
      {"spinning, unlocked", {{19, false}, {53, 20}, {21, 15.0}}},
      {"no overlapping", {{55, false}, {56, false}}},
      {"colour from the source on the original", {{80, true}, {89, true}}},
      {"colours cycled, outlines at random", {{84, false}, {88, true}, {82, 0.0}}},
      {"grid adherence", {{92, 6}, {94, 6}, {96, 1.0}}},
      {"constrained, bi-directional", {{24, false}, {23, true}, {25, true}}},
      {"no colour stops", {{67, false}, {70, false}, {73, false}, {76, false}}},
      {"a star in front", {{34, 10}, {81, 2}}},
  };
  for (const auto& [name, values] : options) {
    SCOPED_TRACE(name);
    inst_ = NewInstance(*effect_);
    ASSERT_NE(inst_, nullptr);
    for (const auto& [id, value] : values) Set(id, value);
    host::RenderResult r = Render(9);
    ASSERT_NE(r.output, nullptr);
  }
}

TEST_F(TesslyRenderTest, AMatchedLayerGridRendersAtHalfResolution) {
  inst_.reset();
  host::CompSettings comp;
  comp.downsample_x = {1, 2};
  comp.downsample_y = {1, 2};
  inst_ = NewInstance(*effect_, comp);
  ASSERT_NE(inst_, nullptr);
  Set(4, true);  // "Make Size Match Layer Size"
  host::RenderResult r = Render(10);
  ASSERT_NE(r.output, nullptr);
  EXPECT_EQ(r.output->Width(), 160);
  EXPECT_GT(DrawnPixels(*r.output).count, 0);
}

TEST_F(TesslyRenderTest, HostRefusalsEndTheRenderWithTheirCodeAndNothingHeld) {
  host::State().switches.fail_checkout_at = 200;  // in the middle of the replay
  EXPECT_NE(inst_->RenderFrame(10).err, PF_Err_NONE);
  host::State().switches.Reset();
  host::State().switches.fail_handle_at = 1;
  EXPECT_EQ(inst_->RenderFrame(10).err, PF_Err_OUT_OF_MEMORY);
  host::State().switches.Reset();
  EXPECT_EQ(inst_->OpenCheckouts(), 0);
  EXPECT_EQ(inst_->RenderFrame(10).err, PF_Err_NONE);
}

TEST_F(TesslyRenderTest, AnAnimatedBirthRateRendersEveryFrame) {
  // Many births early and none later: the arena must hold the shapes born early, which live on.
  inst_.reset();
  host::CompSettings comp;
  comp.duration = 4;
  inst_ = NewInstance(*effect_, comp);
  ASSERT_NE(inst_, nullptr);
  std::string error;
  ASSERT_TRUE(inst_->SetKeys(43, {{0.0, 100.0}, {1.0, 100.0}, {2.0, 0.0}}, &error)) << error;
  Set(45, 1000);  // "LifeSpan"
  Set(47, 0.0);   // "Speed": the shapes stay on the grid
  for (A_long frame : {1, 45, 75, 90, 119}) {
    SCOPED_TRACE(frame);
    host::RenderResult r = Render(frame);
    ASSERT_NE(r.output, nullptr);
    EXPECT_GT(DrawnPixels(*r.output).count, 0);
  }
}

TEST_F(TesslyRenderTest, AStoredShapeOrBlendModeOutsideItsItemsEndsTheRenderWith4) {
  struct Case {
    int id;
    A_long value;
  };
  for (const Case& c : {Case{34, 0}, Case{34, 25}, Case{81, 0}, Case{81, 26}}) {
    SCOPED_TRACE(testing::Message() << "#" << c.id << " = " << c.value);
    host::ParamValue stored;
    stored.i = c.value;
    std::string error;
    ASSERT_TRUE(inst_->SetParamValue(c.id, stored, &error)) << error;
    EXPECT_EQ(inst_->RenderFrame(5).err, PF_Err_OUT_OF_MEMORY);
    EXPECT_EQ(inst_->OpenCheckouts(), 0);
    stored.i = c.id == 34 ? 1 : 6;
    ASSERT_TRUE(inst_->SetParamValue(c.id, stored, &error)) << error;
    EXPECT_EQ(inst_->RenderFrame(5).err, PF_Err_NONE);
  }
}

TEST_F(TesslyRenderTest, AProducerOutsideTheGridMakesEveryNewbornDead) {
  Set(13, nlohmann::json::array({2000, 2000}));  // producer "Position", pixels
  host::RenderResult r = Render(20);
  ASSERT_NE(r.output, nullptr);
  EXPECT_EQ(DrawnPixels(*r.output).count, 0);
}

TEST_F(TesslyRenderTest, TheColourCycleWalksTheGradientOverTime) {
  // Red at 0 %, blue at 100 %, the other stops off; shapes take the cycle's colour at birth.
  auto blue_share = [this](double seconds_a_pass) {
    inst_.reset();
    inst_ = NewInstance(*effect_);
    Set(84, false);  // "Randomly Take Color from Gradient"
    Set(68, nlohmann::json::array({255, 0, 0}));
    Set(69, 0.0);
    Set(71, nlohmann::json::array({0, 0, 255}));
    Set(72, 1.0);
    Set(73, false);
    Set(76, false);
    Set(82, seconds_a_pass);
    Set(81, 2);  // "Blend Modes" "In Front": each shape shows its own colour
    host::RenderResult r = Render(25);
    long blue = 0, drawn = 0;
    for (A_long y = 0; y < r.output->Height(); ++y)
      for (A_long x = 0; x < r.output->Width(); ++x) {
        const PF_Pixel& p = r.output->At<PF_Pixel>(x, y);
        if (p.alpha == 0) continue;
        ++drawn;
        blue += p.blue > p.red;
      }
    EXPECT_GT(drawn, 100);
    return drawn > 0 ? static_cast<double>(blue) / drawn : 0.0;
  };
  EXPECT_GT(blue_share(1.0), 0.2) << "a pass a second: shapes born later are bluer";
  EXPECT_EQ(blue_share(1000.0), 0.0) << "a pass in 1000 s: every shape is still red";
}

}  // namespace
