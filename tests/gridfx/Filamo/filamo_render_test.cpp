// Filamo rendered through the host: a frame depends only on its parameters, lines stay on
// the drawing surface, degenerate layers and failing hosts leave nothing behind, and
// displacement moves the layer's own pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "filamo_helper.h"
#include "host/effect.h"
#include "host/instance.h"
#include "tests/support/host_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using filamo_test::covered;
using filamo_test::same_pixels;

class FilamoRenderTest : public host_test::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    effect_ = StartEffect(host_test::PluginsFolder() + "/Filamo.aex");
    ASSERT_NE(effect_, nullptr);
  }
  void TearDown() override {
    if (effect_) {
      EXPECT_EQ(effect_->Shutdown(), PF_Err_NONE);
    }
    effect_.reset();
    HostTest::TearDown();
  }

  std::unique_ptr<host::Instance> Make(const host::CompSettings& comp = {}, const host::LayerSource& layer = {}) {
    std::string error;
    auto inst = host::Instance::Create(*effect_, comp, layer, {}, &error);
    EXPECT_NE(inst, nullptr) << error;
    if (inst) inst->Setup();
    return inst;
  }

  static void Set(host::Instance& inst, int id, const nlohmann::json& value) {
    std::string error;
    ASSERT_TRUE(inst.SetValue("#" + std::to_string(id), value, &error)) << error;
  }

  static std::unique_ptr<host::World> Render(host::Instance& inst, A_long frame) {
    host::RenderResult r = inst.RenderFrame(frame);
    EXPECT_EQ(r.err, PF_Err_NONE) << r.message;
    return std::move(r.output);
  }

  // An instance with these values (disk id, value).
  std::unique_ptr<host::Instance> MakeWith(const std::vector<std::pair<int, nlohmann::json>>& values) {
    auto inst = Make();
    EXPECT_TRUE(inst);
    for (const auto& [id, value] : values) Set(*inst, id, value);
    return inst;
  }

  // From the first to the last pixel with alpha in row y, pixels (negative when none).
  static A_long RowInk(const host::World& w, A_long y) {
    A_long left = 1 << 30, right = -(1 << 30);
    for (A_long x = 0; x < w.Def().width; ++x) {
      if (w.At<PF_Pixel>(x, y).alpha == 0) continue;
      left = std::min(left, x), right = std::max(right, x);
    }
    return right - left;
  }

  std::unique_ptr<host::Effect> effect_;
};

TEST_F(FilamoRenderTest, SameParametersSameFrameOtherSeedsOtherFrames) {
  auto a = Make(), b = Make();
  ASSERT_TRUE(a && b);
  const auto first = Render(*a, 7), again = Render(*a, 7), other_instance = Render(*b, 7);
  ASSERT_TRUE(first && again && other_instance);
  EXPECT_GT(covered(*first).pixels, 1000) << "the default lines are drawn";
  EXPECT_TRUE(same_pixels(*first, *again));
  EXPECT_TRUE(same_pixels(*first, *other_instance));
  EXPECT_FALSE(same_pixels(*first, *Render(*a, 8))) << "the ripples move with time";

  Set(*b, 56, 777);
  EXPECT_FALSE(same_pixels(*first, *Render(*b, 7)));
  // Seeds past 2^24 are held as floats: 16777217 draws like 16777216.
  Set(*a, 56, 16777216);
  Set(*b, 56, 16777217);
  EXPECT_TRUE(same_pixels(*Render(*a, 3), *Render(*b, 3)));
}

TEST_F(FilamoRenderTest, LinesStayOnTheirGrid) {
  auto inst = Make();
  ASSERT_TRUE(inst);
  // A 100 x 100 grid around the middle of the 320 x 240 layer: lines reach at most the
  // ripples' amplitude (5 × 1.92) plus their half width and a pixel of smoothing beyond it.
  Set(*inst, 4, false);
  Set(*inst, 2, 100);
  Set(*inst, 3, 100);
  Set(*inst, 49, 5);
  Set(*inst, 12, 1.0);  // jitter anywhere within the cells
  const auto out = Render(*inst, 20);
  ASSERT_TRUE(out);
  const filamo_test::coverage c = covered(*out);
  EXPECT_GT(c.pixels, 0);
  EXPECT_GE(c.left, 110 - 12);
  EXPECT_LE(c.right, 210 + 12);
  EXPECT_GE(c.top, 70 - 12);
  EXPECT_LE(c.bottom, 170 + 12);

  // Wrapping lines with ends grow far past the grid yet stay on the 160 x 160 drawing world
  // around it.
  Set(*inst, 31, true);
  Set(*inst, 44, true);
  Set(*inst, 33, 4000);
  Set(*inst, 34, 4000);
  Set(*inst, 41, 100.0);
  Set(*inst, 42, 100.0);
  const auto wrapped = Render(*inst, 20);
  ASSERT_TRUE(wrapped);
  const filamo_test::coverage w = covered(*wrapped);
  EXPECT_GT(w.pixels, 0);
  EXPECT_GE(w.left, 80 - 1);
  EXPECT_LE(w.right, 240 + 1);
  EXPECT_GE(w.top, 40 - 1);
  EXPECT_LE(w.bottom, 200 + 1);
}

TEST_F(FilamoRenderTest, CompressionSpreadsOrGathersTheLinesAroundItsCentre) {
  // A 100 x 100 grid of four columns and one row around the layer's centre, ripples of a pixel:
  // along a row near the grid's top only the vertical lines show, at 12.5 and 37.5 pixels
  // either side of the centre.
  auto spread = [this](int compression) {
    auto inst = MakeWith({{4, false}, {2, 100}, {3, 100}, {7, 0}, {49, 1}, {11, compression}});
    return RowInk(*Render(*inst, 3), 75);
  };
  const A_long gathered = spread(-80), plain = spread(0), spread_out = spread(80);
  EXPECT_NEAR(plain, 75, 8);
  EXPECT_NEAR(gathered, 15, 8) << "the lines move 80 % of the way to the centre";
  EXPECT_NEAR(spread_out, 135, 8) << "and 80 % further away from it";
}

TEST_F(FilamoRenderTest, LockHorizontalToVerticalGrowsTheRowsWithTheColumns) {
  // Lines with ends; the horizontal lines have no growth of their own.
  auto ink = [this](bool lock) {
    auto inst = MakeWith({{31, true}, {42, 0.0}, {32, lock}});
    const auto out = Render(*inst, 30);
    long wide_rows = 0;  // rows whose ink spans more than a cell: horizontal lines
    for (A_long y = 0; y < out->Def().height; ++y) wide_rows += RowInk(*out, y) > 90;
    return std::pair{covered(*out).pixels, wide_rows};
  };
  const auto [alone, alone_rows] = ink(false);
  const auto [locked, locked_rows] = ink(true);
  EXPECT_GT(alone, 100) << "the vertical lines grow";
  EXPECT_GT(locked, alone * 3 / 2) << "the horizontal lines grow with them";
  EXPECT_GT(locked_rows, alone_rows);
}

TEST_F(FilamoRenderTest, LinesWithEndsGrowFromTheirStart) {
  auto inst = Make();
  ASSERT_TRUE(inst);
  Set(*inst, 31, true);
  const long early = covered(*Render(*inst, 2)).pixels;
  const long later = covered(*Render(*inst, 30)).pixels;
  EXPECT_GT(early, 0);
  EXPECT_GT(later, early * 3);
  Set(*inst, 41, 0.0);
  Set(*inst, 42, 0.0);
  EXPECT_EQ(covered(*Render(*inst, 30)).pixels, 0) << "no growth: start equals end";
}

TEST_F(FilamoRenderTest, EveryLineFamilyAndOption) {
  struct Case {
    const char* what;
    int id;
    nlohmann::json value;
  };
  const Case cases[] = {
      {"vertical lines rippled", 55, 1},  {"horizontal lines rippled", 55, 2}, {"angular lines", 25, true},
      {"show grid", 9, true},             {"compression", 11, -80},            {"composite on original", 27, true},
      {"rotated", 6, 33.0},               {"turbulence 7", 53, 7.0},
  };
  auto plain = Make();
  ASSERT_TRUE(plain);
  const auto reference = Render(*plain, 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto inst = Make();
    ASSERT_TRUE(inst);
    Set(*inst, c.id, c.value);
    const auto out = Render(*inst, 4);
    ASSERT_TRUE(out);
    EXPECT_GT(covered(*out).pixels, 1000);
    EXPECT_FALSE(same_pixels(*out, *reference));
  }
}

TEST_F(FilamoRenderTest, FastDrawAndFullBlendAreSingleColoured) {
  struct Case {
    int id;
    nlohmann::json value;
    bool normal;  // every drawn pixel blue, else every one red
  };
  const Case cases[] = {{28, true, true}, {22, 1.0, false}, {22, 0.0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    auto inst = Make();
    ASSERT_TRUE(inst);
    Set(*inst, c.id, c.value);
    const auto out = Render(*inst, 5);
    ASSERT_TRUE(out);
    long drawn = 0, off = 0;
    for (A_long y = 0; y < out->Def().height; ++y) {
      for (A_long x = 0; x < out->Def().width; ++x) {
        const PF_Pixel& p = out->At<PF_Pixel>(x, y);
        if (p.alpha == 0) continue;
        ++drawn;
        if (c.normal ? (p.red != 0 || p.blue == 0) : (p.blue != 0 || p.red == 0)) ++off;
      }
    }
    EXPECT_GT(drawn, 1000);
    EXPECT_EQ(off, 0);
  }
}

// (Layers of 0 x 0 pixels, which this host refuses to make, render in grid_render_test.)
TEST_F(FilamoRenderTest, TinyLayersAndDeepWorlds) {
  struct Case {
    A_long width, height;
    bool deep;
  };
  const Case cases[] = {{1, 1, false}, {1, 240, false}, {2, 2, true}, {320, 240, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << (c.deep ? " deep" : ""));
    host::CompSettings comp;
    comp.width = c.width;
    comp.height = c.height;
    comp.deep = c.deep;
    for (bool ends : {false, true}) {
      for (bool displacement : {false, true}) {
        auto inst = Make(comp);
        ASSERT_TRUE(inst);
        Set(*inst, 31, ends);
        Set(*inst, 59, displacement);
        Set(*inst, 25, true);  // angular lines over cells of 0 or 1 pixel
        Set(*inst, 26, 20);
        EXPECT_TRUE(Render(*inst, 0));
        EXPECT_TRUE(Render(*inst, 9));
      }
    }
  }
  host::CompSettings comp;
  comp.deep = true;
  auto inst = Make(comp);
  ASSERT_TRUE(inst);
  EXPECT_GT(covered(*Render(*inst, 3)).pixels, 1000);
}

TEST_F(FilamoRenderTest, DisplacementMovesOnlyTheLayersPixels) {
  // A solid layer displaced is the same solid layer: no line colour reaches the output.
  host::LayerSource solid;
  solid.kind = host::LayerSource::Kind::kSolid;
  solid.colour = {255, 40, 160, 90};
  auto flat = Make({}, solid);
  ASSERT_TRUE(flat);
  Set(*flat, 59, true);
  Set(*flat, 61, 10);
  const auto out = Render(*flat, 4);
  ASSERT_TRUE(out);
  long changed = 0;
  for (A_long y = 0; y < out->Def().height; ++y)
    for (A_long x = 0; x < out->Def().width; ++x) {
      const PF_Pixel& p = out->At<PF_Pixel>(x, y);
      const PF_Pixel& q = flat->InputWorld().At<PF_Pixel>(x, y);
      changed += std::abs(p.red - q.red) > 1 || std::abs(p.green - q.green) > 1 || p.alpha != q.alpha;
    }
  EXPECT_EQ(changed, 0);

  // On a pattern the lines push pixels aside, never those nearer the border than the
  // displacement, whichever way it points (whole pixels: sin and cos of the angle × 10).
  struct Way {
    double angle;
    int dx, dy;
  };
  for (const Way& way : {Way{0, 0, 10}, Way{90, 10, 0}, Way{200, -3, -9}, Way{270, -10, 0}}) {
    SCOPED_TRACE(way.angle);
    auto inst = Make();
    ASSERT_TRUE(inst);
    Set(*inst, 59, true);
    Set(*inst, 60, way.angle);
    Set(*inst, 61, 10);
    const auto moved = Render(*inst, 4);
    ASSERT_TRUE(moved);
    const host::World& in = inst->InputWorld();
    long inside = 0, border = 0;
    for (A_long y = 0; y < in.Def().height; ++y)
      for (A_long x = 0; x < in.Def().width; ++x) {
        const bool same = std::memcmp(&moved->At<PF_Pixel>(x, y), &in.At<PF_Pixel>(x, y), sizeof(PF_Pixel)) == 0;
        const int ax = std::abs(way.dx), ay = std::abs(way.dy);
        const bool near_border = x < ax || y < ay || x > in.Def().width - ax || y > in.Def().height - ay;
        if (!same) ++(near_border ? border : inside);
      }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(border, 0);
  }
}

TEST_F(FilamoRenderTest, HostFailuresEndTheRenderAndReleaseEverything) {
  auto inst = Make();
  ASSERT_TRUE(inst);
  Set(*inst, 59, true);
  host::State().switches.abort_after = 1;
  EXPECT_EQ(inst->RenderFrame(3).err, PF_Interrupt_CANCEL);
  host::State().switches.Reset();
  EXPECT_EQ(host::State().accounting.Outstanding(), "");

  // A refused checkout of the growth makes it 0: the lines with ends are not drawn.
  Set(*inst, 59, false);
  Set(*inst, 31, true);
  host::State().switches.fail_checkout_at = 2;
  const auto out = Render(*inst, 6);
  ASSERT_TRUE(out);
  host::State().switches.Reset();
  EXPECT_EQ(host::State().accounting.param_checkouts.load(), 0);
  EXPECT_GT(covered(*Render(*inst, 6)).pixels, covered(*out).pixels);
}

}  // namespace
