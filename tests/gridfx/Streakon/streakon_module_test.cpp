// The Streakon module through the host: its parameter list, a frame that repeats bit for bit,
// the grid overlay, small layers, and the failure paths, each with nothing left outstanding.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/effect.h"
#include "host/host_state.h"
#include "host/instance.h"
#include "host/world.h"
#include "tests/support/host_fixture.h"
#include "tests/support/test_paths.h"
#include "one_line.h"

namespace {

class StreakonModuleTest : public host_test::HostTest {
 protected:
  // Each test loads the module itself and shuts it down at its end. Instances live in an inner
  // block, a loop body or a lambda, so they are gone before Shutdown is called.
  std::unique_ptr<host::Effect> Start() { return StartEffect(host_test::PluginsFolder() + "/Streakon.aex"); }
};

// Compares row by row and only the visible width, since bytes that pad a row are not part of the
// picture.
bool SamePixels(const host::World& a, const host::World& b) {
  if (a.Def().width != b.Def().width || a.Def().height != b.Def().height) return false;
  for (A_long y = 0; y < a.Def().height; ++y) {
    if (std::memcmp(a.Row<PF_Pixel>(y), b.Row<PF_Pixel>(y), sizeof(PF_Pixel) * a.Def().width) != 0) return false;
  }
  return true;
}

// Takes a plain function pointer, so a lambda passed here can't capture anything.
long CountPixels(const host::World& w, bool (*test)(const PF_Pixel&)) {
  long n = 0;
  for (A_long y = 0; y < w.Def().height; ++y)
    for (A_long x = 0; x < w.Def().width; ++x) n += test(w.At<PF_Pixel>(x, y)) ? 1 : 0;
  return n;
}

TEST_F(StreakonModuleTest, DeclaresItsSeventyOneParametersInStoredOrder) {
  auto effect = Start();
  ASSERT_NE(effect, nullptr);
  const auto& params = effect->Params();
  // The 71 declared parameters plus the input layer at index 0, which is why the id check below
  // starts at 1.
  ASSERT_EQ(params.size(), 72u);
  for (size_t i = 1; i < params.size(); ++i) EXPECT_EQ(params[i].DiskId(), static_cast<A_long>(i)) << "position " << i;

  struct Row {
    int index;
    PF_ParamType type;
    const char* name;  // the label for check boxes
    A_long flags;
  };
  const Row rows[] = {
      {1, PF_Param_GROUP_START, "Grid", 32},
      {2, PF_Param_SLIDER, "Height", 34},
      {4, PF_Param_CHECKBOX, "Make Size Match Layer Size", 34},
      {6, PF_Param_ANGLE, "Rotation", 32},
      {11, PF_Param_GROUP_END, "", 0},
      {14, PF_Param_FIX_SLIDER, "Position Randomness", 32},
      {20, PF_Param_POPUP, "Line Unit", 34},
      {32, PF_Param_FLOAT_SLIDER, "Birth Rate", 32},
      {34, PF_Param_SLIDER, "LifeSpan", 32},
      {52, PF_Param_FIX_SLIDER, "Arbitrary Speed Randomness", 32},
      {55, PF_Param_COLOR, "Start Color", 32},
      {59, PF_Param_POPUP, "Blend Modes", 34},
      {70, PF_Param_SLIDER, "Perpendicular Max Length", 32},
      {71, PF_Param_GROUP_END, "", 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.index);
    const host::ParamDefinition& p = params[static_cast<size_t>(r.index)];
    EXPECT_EQ(p.Type(), r.type);
    EXPECT_EQ(p.Flags(), r.flags);
    // A check box carries its text in the label and leaves the name empty, so the two kinds are
    // checked differently.
    if (r.type == PF_Param_CHECKBOX) {
      EXPECT_EQ(p.Name(), "");
      EXPECT_EQ(p.Label(), r.name);
    } else {
      EXPECT_EQ(p.Name(), r.name);
    }
  }
  EXPECT_EQ(params[59].PopupItems().size(), 25u);
  // Items are indexed from 0 but popup values count from 1, so item 5 is the entry that the
  // default of 6 selects.
  EXPECT_EQ(params[59].PopupItems()[5], "Normal");
  EXPECT_EQ(params[59].Def().u.pd.dephault, 6);
  EXPECT_EQ(params[22].PopupNames(), "Up|Down|Bi-Directional|None");
  EXPECT_EQ(params[23].PopupNames(), "Right|Left|Bi-Directional|None");
  EXPECT_EQ(params[20].PopupNames(), "Pixel|Grid Space");
  // 16.16 fractions: 32768 / 65536 is 0.5. The percent display flag turns 1.0 into 100 for the
  // user, so code reading the value gets a factor and not a percentage.
  EXPECT_EQ(params[68].Def().u.fd.dephault, 32768) << "50 %";
  EXPECT_EQ(params[42].Def().u.fd.dephault, 65536) << "100 %";
  EXPECT_EQ(params[42].Def().u.fd.display_flags, PF_ValueDisplayFlag_PERCENT);
  EXPECT_FLOAT_EQ(params[38].Def().u.fs_d.curve_tolerance, 0.05f);
  EXPECT_EQ(params[19].Def().u.bd.dephault, 1) << "Lock Birth Attributes on";
  EXPECT_EQ(params[30].Def().u.sd.valid_max, 800);
  const PF_Pixel white = {255, 255, 255, 255};
  EXPECT_EQ(std::memcmp(&params[56].Def().u.cd.dephault, &white, sizeof white), 0);
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
}

TEST_F(StreakonModuleTest, FrameRepeatsBitForBitWithNothingOutstanding) {
  auto effect = Start();
  ASSERT_NE(effect, nullptr);
  {
    auto inst = NewInstance(*effect);
    ASSERT_NE(inst, nullptr);
    host::RenderResult a = inst->RenderFrame(30);
    ASSERT_EQ(a.err, PF_Err_NONE) << a.message;
    ASSERT_NE(a.output, nullptr);
    EXPECT_GT(CountPixels(*a.output, [](const PF_Pixel& p) { return p.alpha > 0 && p.red > 0; }), 50)
        << "white lines on transparent black";
    // Checked while the instance is still alive: what a render takes must be returned by the end
    // of that render, not at teardown.
    EXPECT_EQ(host::State().accounting.Outstanding(), "");
    // Rendered again on the same instance, so a result that depended on the previous render would
    // show up as a difference.
    host::RenderResult b = inst->RenderFrame(30);
    ASSERT_EQ(b.err, PF_Err_NONE);
    EXPECT_TRUE(SamePixels(*a.output, *b.output));
    // One frame later has to differ, which keeps the equality above from passing on a picture that
    // does not change with time.
    host::RenderResult later = inst->RenderFrame(31);
    EXPECT_FALSE(SamePixels(*a.output, *later.output)) << "the lines grow";
  }
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
}

TEST_F(StreakonModuleTest, ShowGridScreensRedLinesOverTheOutput) {
  auto effect = Start();
  ASSERT_NE(effect, nullptr);
  {
    auto inst = NewInstance(*effect);
    std::string error;
    ASSERT_TRUE(inst->SetValue(9, true, &error)) << error;
    ASSERT_TRUE(inst->SetValue(32, 0, &error)) << error;  // no lines: only the grid
    host::RenderResult r = inst->RenderFrame(0);
    ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
    // A 200-pixel grid of 20 columns around the layer's centre (160, 120): x = 70, 80, ...
    const PF_Pixel on = r.output->At<PF_Pixel>(80, 120);
    // The grid starts at 160 - 100 = 60 and its columns are 200 / 20 = 10 pixels wide, so x = 80
    // is the third vertical line.
    EXPECT_GT(on.alpha, 0);
    EXPECT_GT(on.red, on.green);
    EXPECT_EQ(r.output->At<PF_Pixel>(5, 5).alpha, 0) << "outside the grid";
  }
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
}

TEST_F(StreakonModuleTest, TinyLayersAndQualitiesRenderWithoutFault) {
  auto effect = Start();
  ASSERT_NE(effect, nullptr);
  struct Case {
    A_long width, height;
    bool match_layer;
    PF_Quality quality;
    PF_RationalScale downsample;
  };
  // In turn: a grid of one pixel, a grid far larger than its layer, 20 columns squeezed into 3
  // pixels, and a half-resolution render.
  const Case cases[] = {
      {1, 1, true, PF_Quality_HI, {1, 1}},
      {1, 1, false, PF_Quality_LO, {1, 1}},
      {3, 200, true, PF_Quality_HI, {1, 1}},
      {320, 240, false, PF_Quality_LO, {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match_layer);
    host::CompSettings comp;
    comp.width = c.width, comp.height = c.height, comp.quality = c.quality;
    comp.downsample_x = comp.downsample_y = c.downsample;
    // Size, quality and downsampling are given when an instance is created, so each case needs its
    // own.
    auto inst = NewInstance(*effect, comp);
    ASSERT_NE(inst, nullptr);
    std::string error;
    ASSERT_TRUE(inst->SetValue(4, c.match_layer, &error)) << error;
    // With wrapping on, pixels beyond the grid are folded back by its size, which in the matched
    // cases is as small as 1 or 3 pixels.
    ASSERT_TRUE(inst->SetValue(25, true, &error)) << error;  // wrapping
    host::RenderResult r = inst->RenderFrame(20);
    EXPECT_EQ(r.err, PF_Err_NONE) << r.message;
  }
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
}

TEST_F(StreakonModuleTest, HostFailuresEndTheRenderAndLeaveNothing) {
  auto effect = Start();
  ASSERT_NE(effect, nullptr);
  {
    // One instance serves all the cases, so each failure also has to leave it fit for the next
    // render.
    auto inst = NewInstance(*effect);
    struct Case {
      const char* what;
      std::atomic<long>* latch;
      long at;
      PF_Err expected;
    };
    auto& s = host::State().switches;
    // Checkout 1 is refused before any step has its values. With 31 + 2 × 7 = 45 checkouts a step,
    // as the simulation test counts them, six steps use 270 and number 300 falls in the seventh of
    // the 13 steps up to frame 12, when lines are already drawn.
    const Case cases[] = {
        {"arena handle", &s.fail_handle_at, 1, PF_Err_OUT_OF_MEMORY},
        {"arena lock", &s.fail_lock_at, 1, PF_Err_OUT_OF_MEMORY},
        // A refused checkout ends the drawing; the frame as far as drawn counts as rendered.
        {"checkout at the first step", &s.fail_checkout_at, 1, PF_Err_NONE},
        {"checkout at a later step", &s.fail_checkout_at, 300, PF_Err_NONE},
        {"abort", &s.abort_after, 3, PF_Interrupt_CANCEL},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      *c.latch = c.at;
      EXPECT_EQ(inst->RenderFrame(12).err, c.expected);
      // Disarms the switch before the next case, and before the last render, which must succeed.
      s.Reset();
      EXPECT_EQ(host::State().accounting.Outstanding(), "");
      EXPECT_EQ(inst->OpenCheckouts(), 0);
    }
    // The same frame with nothing failing: the errors above must not have stuck to the instance.
    EXPECT_EQ(inst->RenderFrame(12).err, PF_Err_NONE);
  }
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
}

// One line going up, and what it looks like: its strongest alpha, its ink, the colour at its
// tip (top row) and at its old end (bottom row).
struct Look {
  int alpha = 0;
  streakon_test::Ink ink;
  // Both stay zero when the frame has no ink, so a colour check on an empty frame compares against
  // transparent black.
  PF_Pixel tip{}, tail{};
};
Look LookAt(const host::World& w) {
  Look l;
  l.ink = streakon_test::Measure(w);
  l.alpha = l.ink.max_alpha;
  // Without ink there is no bounding box to read the two ends from.
  if (l.ink.pixels > 0) {
    // The middle column of the box lies inside a line that goes straight up. A line that turned
    // could miss it.
    const A_long mid = (l.ink.left + l.ink.right) / 2;
    l.tip = w.At<PF_Pixel>(mid, l.ink.top);
    // The box's bottom is exclusive, so the last inked row is one above it.
    l.tail = w.At<PF_Pixel>(mid, l.ink.bottom - 1);
  }
  return l;
}

TEST_F(StreakonModuleTest, OneLineFadesDriftsAndRunsItsColours) {
  auto effect = Start();
  ASSERT_NE(effect, nullptr);
  // Builds a new instance on each call, so no value set for one look carries over to the next. The
  // layer is empty unless a source is given.
  auto render = [&](const std::vector<std::pair<int, nlohmann::json>>& values, A_long frame,
                    const host::LayerSource& layer = {}) {
    std::string error;
    host::CompSettings comp;
    comp.quality = PF_Quality_LO;  // one sample a pixel: a covered pixel has the line's alpha
    // Created directly, not through the fixture's NewInstance, so that the layer source can be
    // passed along.
    auto inst = host::Instance::Create(*effect, comp, layer, {}, &error);
    EXPECT_NE(inst, nullptr) << error;
    inst->Setup();
    // Vertical 1 is Up and horizontal is None, which keeps the line in one column. The caller's
    // values are set afterwards and so win over those OneLine sets.
    streakon_test::OneLine(*inst, 1, streakon_test::kNone);
    for (const auto& [id, value] : values) EXPECT_TRUE(inst->SetValue(id, value, &error)) << error;
    host::RenderResult r = inst->RenderFrame(frame);
    EXPECT_EQ(r.err, PF_Err_NONE) << r.message;
    return LookAt(*r.output);
  };
  {
    SCOPED_TRACE("fades over 5 steps in and out of a life of 20");
    const std::vector<std::pair<int, nlohmann::json>> life = {{34, 20}};
    // Two of five fade steps give 2 × 255 / 5 = 102. Frame 18 mirrors it: 20 - 18 = 2 steps of
    // life are left, hence the same alpha.
    EXPECT_NEAR(render(life, 2).alpha, 2 * 255 / 5, 2);
    EXPECT_EQ(render(life, 10).alpha, 255);
    EXPECT_NEAR(render(life, 18).alpha, 2 * 255 / 5, 2);
    EXPECT_EQ(render(life, 21).ink.pixels, 0) << "past its life";
  }
  {
    SCOPED_TRACE("drift: 60 pixels a second to the right");
    // Frame 15 is half a second at 30 frames a second, so 60 pixels a second moves the line by 30.
    const Look still = render({}, 15), drifting = render({{50, 90.0}, {51, 60}}, 15);
    // A shift by whole pixels at one sample a pixel must leave the ink count unchanged; a line cut
    // off or smeared by the drift would alter it.
    EXPECT_EQ(drifting.ink.pixels, still.ink.pixels);
    EXPECT_EQ(drifting.ink.left - still.ink.left, 30) << "half a second";
    EXPECT_EQ(drifting.ink.top, still.ink.top);
  }
  {
    SCOPED_TRACE("colour run from the start colour at the tip to the end colour at the old end");
    const nlohmann::json red = {255, 0, 0}, blue = {0, 0, 255};
    // At frame 10 the line is 10 / 30 × 240 + 5 = 85 pixels long. The rows at its ends are close
    // to the pure colours but need not match them exactly, hence the loose limits below.
    const Look run = render({{55, red}, {56, blue}}, 10);
    EXPECT_GT(run.tip.red, 200);
    EXPECT_LT(run.tip.blue, 55);
    EXPECT_GT(run.tail.blue, 200);
    EXPECT_LT(run.tail.red, 55);
    // Read at the old end, where the run would otherwise be blue; the tip is red either way and
    // would prove nothing.
    const Look single = render({{55, red}, {56, blue}, {57, true}}, 10);
    EXPECT_EQ(single.tail.red, 255) << "Ignore End Color: all in the start colour";
    EXPECT_EQ(single.tail.blue, 0);
  }
  {
    SCOPED_TRACE("colour from the layer under the start");
    host::LayerSource solid;
    solid.kind = host::LayerSource::Kind::kSolid;
    // Alpha comes first, so the line should show red 40, green 160 and blue 90.
    solid.colour = {255, 40, 160, 90};
    const Look sampled = render({{58, true}}, 10, solid);
    // Makes sure there is a line to look at before its colours are compared.
    EXPECT_GT(sampled.ink.pixels, 100);
    EXPECT_NEAR(sampled.tip.red, 40, 2);
    EXPECT_NEAR(sampled.tip.green, 160, 2);
    // Checked at the old end as well, because the sampled colour has to hold along the line and
    // not just at its tip.
    EXPECT_NEAR(sampled.tail.blue, 90, 2);
  }
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
}

}  // namespace
