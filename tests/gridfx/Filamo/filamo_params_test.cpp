// Filamo's parameter list as the host receives it: count, order, names, disk ids, flags,
// ranges and defaults that stored projects rely on, and a refused parameter ending the setup.
#include "gridfx/Filamo/filamo_params.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/effect.h"
#include "tests/support/host_fixture.h"
#include "tests/support/test_paths.h"

namespace {

// Loads the built plug-in through the host and compares the parameters it registers with fixed
// expectations. One test starts the effect fully and checks the whole list's count and ids, then a
// selection of entries by table, and last the ranges and defaults of single parameters. The other
// sets a host switch between loading and starting, so that a refusal happens in the middle of the
// setup.
class FilamoParamsTest : public host_test::HostTest {};

struct Row {
  int index;
  PF_ParamType type;
  const char* name;  // the check box text for check boxes
  A_long flags;
};

// A selection, not the full list: the gaps in the indices are parameters whose names and flags are
// not checked here. Adding or removing a parameter shifts every later index in this table.
const Row kRows[] = {
    {1, PF_Param_GROUP_START, "Grid", 32},
    {2, PF_Param_SLIDER, "Height", 34},
    {4, PF_Param_CHECKBOX, "Make Size Match Layer Size", 34},
    {5, PF_Param_POINT, "Position", 32},
    {6, PF_Param_ANGLE, "Rotation", 32},
    {12, PF_Param_FIX_SLIDER, "Line Spacing Randomness", 32},
    {13, PF_Param_GROUP_END, "", 0},
    {15, PF_Param_SLIDER, "Normal Line Width (NLW)", 32},
    {20, PF_Param_COLOR, "Normal Color", 32},
    {28, PF_Param_CHECKBOX, "Fast Draw", 34},
    {30, PF_Param_GROUP_START, "Lines With Ends", 32},
    {37, PF_Param_POINT, "Horizontal Starting Point", 32},
    {41, PF_Param_FLOAT_SLIDER, "Vertical Growth", 32},
    {53, PF_Param_FLOAT_SLIDER, "Turbulance", 32},
    {55, PF_Param_POPUP, "Affect", 34},
    {56, PF_Param_SLIDER, "Random Seed", 32},
    {59, PF_Param_CHECKBOX, "Use Displacement", 34},
    {62, PF_Param_FIX_SLIDER, "Soften", 32},
    {63, PF_Param_GROUP_END, "", 0},
};

TEST_F(FilamoParamsTest, ListThroughTheHost) {
  auto effect = StartEffect(host_test::PluginsFolder() + "/Filamo.aex");
  ASSERT_NE(effect, nullptr);
  const auto& params = effect->Params();
  // The input layer at index 0 counts too, so the effect itself adds 63.
  ASSERT_EQ(params.size(), 64u);
  EXPECT_EQ(effect->DeclaredNumParams(), 64);
  // Each disk id equals its index. Index 0 is left out, being the input layer and not one of the
  // effect's own parameters.
  for (size_t i = 1; i < params.size(); ++i) EXPECT_EQ(params[i].DiskId(), static_cast<A_long>(i)) << i;

  for (const Row& row : kRows) {
    SCOPED_TRACE(row.index);
    const auto& p = params[static_cast<size_t>(row.index)];
    EXPECT_EQ(p.Type(), row.type);
    EXPECT_EQ(p.Flags(), row.flags);
    if (row.type == PF_Param_CHECKBOX) {
      // A check box carries its text as the label and leaves its name empty, so the table's name
      // is compared with the label.
      EXPECT_EQ(p.Name(), "");
      EXPECT_EQ(p.Label(), row.name);
    } else {
      EXPECT_EQ(p.Name(), row.name);
    }
    EXPECT_EQ(p.Def().ui_flags, 0);
  }

  const PF_ParamDefUnion& seed = params[56].Def().u;
  EXPECT_EQ(seed.sd.valid_min, 1);
  EXPECT_EQ(seed.sd.valid_max, 2147483647);
  EXPECT_EQ(seed.sd.slider_max, 2147483647);
  EXPECT_EQ(seed.sd.dephault, 12345);
  EXPECT_EQ(params[11].Def().u.sd.valid_min, -100);
  EXPECT_EQ(params[4].Def().u.bd.dephault, 1) << "size matches the layer by default";

  // Fixed sliders hold 16.16 values, here shown as percent: 32768 / 65536 is 50 % by default and
  // 65536 is the limit of 100 %.
  const PF_FixedSliderDef& blend = params[22].Def().u.fd;
  EXPECT_EQ(blend.dephault, 32768);
  EXPECT_EQ(blend.valid_max, 65536);
  EXPECT_EQ(blend.precision, 1);
  EXPECT_EQ(blend.display_flags, PF_ValueDisplayFlag_PERCENT);
  EXPECT_EQ(params[47].Def().u.fd.dephault, 49152) << "Frequency 75 %";

  // The range 1 to 7 is also what the curve tests cover, where 1 gives two octaves and 7 gives
  // seven.
  const PF_FloatSliderDef& turbulence = params[53].Def().u.fs_d;
  EXPECT_FLOAT_EQ(turbulence.valid_min, 1);
  EXPECT_FLOAT_EQ(turbulence.valid_max, 7);
  EXPECT_FLOAT_EQ(turbulence.dephault, 3);
  EXPECT_EQ(turbulence.precision, 1);
  EXPECT_EQ(turbulence.display_flags, 32);
  EXPECT_FLOAT_EQ(turbulence.curve_tolerance, 0.05f);

  const PF_ColorDef& normal = params[20].Def().u.cd;
  const PF_ColorDef& stressed = params[21].Def().u.cd;
  // Compared as alpha, red, green, blue: the normal lines are opaque blue, the stressed ones
  // opaque red.
  EXPECT_EQ((std::vector<int>{normal.dephault.alpha, normal.dephault.red, normal.dephault.green, normal.dephault.blue}),
            (std::vector<int>{255, 0, 0, 255}));
  EXPECT_EQ((std::vector<int>{stressed.dephault.alpha, stressed.dephault.red, stressed.dephault.green,
                              stressed.dephault.blue}),
            (std::vector<int>{255, 255, 0, 0}));

  const PF_PointDef& start = params[36].Def().u.td;
  // Point defaults are percent of the layer in 16.16, not pixels: the middle across and a tenth of
  // the way down, whatever the layer's size.
  EXPECT_EQ(start.x_dephault, 50 * 65536);
  EXPECT_EQ(start.y_dephault, 10 * 65536);
  EXPECT_EQ(start.restrict_bounds, 0);

  EXPECT_EQ(params[55].PopupNames(), "Vert Lines|Horz Lines|Both");
  EXPECT_EQ(params[55].Def().u.pd.num_choices, 3);
  // Popup choices count from 1, so 3 is the last one, "Both".
  EXPECT_EQ(params[55].Def().u.pd.dephault, 3);
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
}

TEST_F(FilamoParamsTest, RefusedParameterEndsTheSetup) {
  std::string error;
  // Load is used without the fixture's StartEffect because the switch has to be set before Start
  // adds the parameters.
  auto effect = host::Effect::Load(host_test::PluginsFolder() + "/Filamo.aex", &error);
  ASSERT_NE(effect, nullptr) << error;
  host::State().switches.fail_add_param_at = 5;
  // The setup must hand on the host's error; if it swallowed it, the effect would start with a
  // shortened list.
  EXPECT_EQ(effect->Start(), PF_Err_OUT_OF_MEMORY);
  // One input layer plus four accepted parameters make 5; the refused fifth is not listed, and
  // nothing is added after it.
  EXPECT_EQ(effect->Params().size(), 5u) << "the input layer and the four parameters before the refusal";
  effect->Shutdown();
}

}  // namespace
