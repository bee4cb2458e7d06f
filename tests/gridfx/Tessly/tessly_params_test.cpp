// Tessly's parameter list as the host receives it: 98 parameters whose disk ids are their
// positions, with the names, kinds, flags, defaults and popup items that projects store.
#include <gtest/gtest.h>

#include <string>

#include "host/effect.h"
#include "tests/support/host_fixture.h"
#include "tests/support/test_paths.h"

namespace {

// One test starts the module and compares the parameter list the host collected with the stored
// form. The other makes the host refuse one parameter and checks how far setup got. Neither
// creates an instance or renders, so the results come from loading and setup alone.
class TesslyParamsTest : public host_test::HostTest {
 protected:
  static std::string Path() { return host_test::PluginsFolder() + "/Tessly.aex"; }
};

TEST_F(TesslyParamsTest, DeclaresNinetyEightParametersWithTheirStoredForms) {
  auto effect = StartEffect(Path());
  ASSERT_NE(effect, nullptr);
  const auto& params = effect->Params();
  // Stops the test on a wrong count, because the fixed indices below reach up to 97.
  ASSERT_EQ(params.size(), 98u);
  // Starts at 1 because entry 0 is the input layer. With each id equal to its position, an index
  // used below is also the id that a stored value is found by.
  for (size_t i = 1; i < params.size(); ++i) EXPECT_EQ(params[i].DiskId(), static_cast<A_long>(i)) << i;

  // A sample covering the different kinds. Flags are compared as whole values, so an extra bit
  // fails just as a missing one does.
  const struct {
    int index;
    PF_ParamType type;
    const char* name;
    A_long flags;
  } rows[] = {
      {1, PF_Param_GROUP_START, "Grid", 0x20},
      {2, PF_Param_SLIDER, "Height", 0x22},
      {4, PF_Param_CHECKBOX, "", 0x22},
      {5, PF_Param_POINT, "Position", 0x20},
      {11, PF_Param_GROUP_END, "", 0},
      {14, PF_Param_FIX_SLIDER, "Position Randomness", 0x20},
      {31, PF_Param_SLIDER, "Jitter Rate of Change", 0x20},
      // 32 characters: the name is cut to 31 and the flags stay as declared.
      {32, PF_Param_FIX_SLIDER, "Jitter Rate of Change Randomnes", 0x20},
      {34, PF_Param_POPUP, "Shape", 0x62},
      {43, PF_Param_FLOAT_SLIDER, "Birth Rate", 0x20},
      {47, PF_Param_FLOAT_SLIDER, "Speed", 0},
      {69, PF_Param_FIX_SLIDER, "", 0x60},
      {79, PF_Param_NO_DATA, "Gradient", 0},
      {81, PF_Param_POPUP, "Blend Modes", 0x22},
      {96, PF_Param_FIX_SLIDER, "Grid Adherence Probobility", 0x20},
      {97, PF_Param_GROUP_END, "", 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.index);
    const auto& p = params[static_cast<size_t>(r.index)];
    EXPECT_EQ(p.Type(), r.type);
    EXPECT_EQ(p.Name(), r.name);
    EXPECT_EQ(p.Flags(), r.flags);
  }

  // A checkbox's text is held apart from its name: parameter 4 has an empty name in the rows
  // above, yet carries this label.
  EXPECT_EQ(params[4].Label(), "Make Size Match Layer Size");
  EXPECT_EQ(params[25].Label(), "Constrain along horz and vert axis");
  const PF_ParamDef& seed = params[33].Def();
  EXPECT_EQ(seed.u.sd.dephault, 456321);
  EXPECT_EQ(seed.u.sd.valid_max, 2147483647);
  const PF_ParamDef& jitter_rate = params[31].Def();
  EXPECT_EQ(jitter_rate.u.sd.dephault, 0) << "below its minimum of 1, as stored";
  EXPECT_EQ(jitter_rate.u.sd.valid_min, 1);
  const PF_ParamDef& position = params[72].Def();
  // A 16.16 fixed-point value: 0.35 × 65536 = 22937.6, cut to 22937, which is shown as 35 %.
  EXPECT_EQ(position.u.fd.dephault, 22937);
  EXPECT_EQ(position.u.fd.display_flags, PF_ValueDisplayFlag_PERCENT);
  const PF_ParamDef& birth = params[43].Def();
  EXPECT_FLOAT_EQ(birth.u.fs_d.dephault, 2.0f);
  EXPECT_FLOAT_EQ(birth.u.fs_d.valid_max, 100.0f);
  EXPECT_EQ(birth.u.fs_d.display_flags, 32);
  const PF_ParamDef& color1 = params[68].Def();
  EXPECT_EQ(color1.u.cd.dephault.red, 255);
  EXPECT_EQ(color1.u.cd.dephault.green, 0);
  const PF_ParamDef& preview = params[79].Def();
  EXPECT_EQ(preview.ui_flags, PF_PUI_CONTROL);
  EXPECT_EQ(preview.ui_width, 100);
  EXPECT_EQ(preview.ui_height, 15);

  const auto units = params[20].PopupItems();
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[1], "Grid Space");
  const auto shapes = params[34].PopupItems();
  ASSERT_EQ(shapes.size(), 24u);
  EXPECT_EQ(shapes[0], "Square");
  EXPECT_EQ(shapes[18], "3-sides (triangle)");
  EXPECT_EQ(shapes[23], "128-sides (128-sided poly)");
  const auto modes = params[81].PopupItems();
  ASSERT_EQ(modes.size(), 25u);
  EXPECT_EQ(modes[5], "Normal");
  EXPECT_EQ(modes[24], "Exclusion");
  // Popup values count from 1 while the item list counts from 0, so default 6 is modes[5],
  // "Normal".
  EXPECT_EQ(params[81].Def().u.pd.dephault, 6);

  ASSERT_NE(effect->CustomUI(), nullptr);
  EXPECT_EQ(effect->CustomUI()->events, PF_CustomEFlag_EFFECT);
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
}

TEST_F(TesslyParamsTest, ARefusedParameterEndsTheSetupWithItsCode) {
  // The 40th added parameter is refused. Parameters 1 to 39 are already in by then, which with the
  // input layer at index 0 makes 40 entries.
  host::State().switches.fail_add_param_at = 40;
  std::string error;
  // Loads and starts in separate steps, so that the failing code from Start can be compared.
  auto effect = host::Effect::Load(Path(), &error);
  ASSERT_NE(effect, nullptr) << error;
  EXPECT_EQ(effect->Start(), PF_Err_OUT_OF_MEMORY);
  EXPECT_EQ(effect->Params().size(), 40u) << "the input layer and the first 39";
  // The full setup above leaves a custom UI registered; one cut short must not.
  EXPECT_EQ(effect->CustomUI(), nullptr);
  effect->Shutdown();
}

}  // namespace
