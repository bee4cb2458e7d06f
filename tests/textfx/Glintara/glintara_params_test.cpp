// Glintara's parameter list as each kind of host receives it: groups, the kerning block and
// the path parameter come and go, while names, defaults and disk ids stay.
#include <gtest/gtest.h>

#include <string>

#include "glintara_host.h"

namespace {

using glintara_test::GlintaraTest;

struct Expected {
  A_long pos;  // position on this host
  A_long id;
  PF_ParamType type;
  std::string name;  // name, or check-box label
};

// The host position of the first parameter with this name or label.
int Find(const host::Effect& effect, const std::string& name) {
  // The search starts at 1 because entry 0 is the input layer. Check boxes are found by their
  // label, and where several parameters share a text the first one wins.
  const auto& params = effect.Params();
  for (size_t i = 1; i < params.size(); ++i)
    if (params[i].Name() == name || params[i].Label() == name) return static_cast<int>(i);
  return -1;
}

TEST_F(GlintaraTest, EveryHostGetsTheListItsFeaturesAllow) {
  struct Case {
    const char* name;
    host::Identity identity;
    bool withhold_path;
    size_t entries;  // the input layer and every added parameter
    std::vector<Expected> spots;
  };
  // Positions close up where parameters are left out, so the same id sits at different places:
  // Smooth Effects, id 40, is at 34 on one host and 30 on another. Ids behind the path parameter
  // depend on it: Start/End Point has 117 where there is a path and 116 where there is none.
  // Taking the path away from the full list leaves 122 of 123 entries.
  const Case cases[] = {
      {"groups, utilities and paths", {PF_FourCC("KRVH"), 13, 2}, false, 123,
       {{1, 1, PF_Param_GROUP_START, "Main Setup"},
        {36, 36, PF_Param_ARBITRARY_DATA, "Kerning Data"},
        {69, 69, PF_Param_GROUP_START, "Effect 3"},
        {71, 71, PF_Param_SLIDER, "Position3"},
        {76, 76, PF_Param_FIX_SLIDER, "Time to Return to Original Posi"},
        {79, 79, PF_Param_CHECKBOX, "Don't Return to Original Position3"},
        {110, 110, PF_Param_GROUP_END, ""},
        {111, 111, PF_Param_SLIDER, "Randomness Seed"},
        {113, 139, PF_Param_CHECKBOX, "Force Fixed Width"},
        {114, 129, PF_Param_CHECKBOX, "Composite On Original"},
        {115, 113, PF_Param_GROUP_START, "Path Controls"},
        {118, 116, PF_Param_PATH, "Path"},
        {119, 117, PF_Param_ANGLE, "Start/End Point"},
        {122, 120, PF_Param_GROUP_END, ""}}},
      {"no path suites", {PF_FourCC("KRVH"), 13, 2}, true, 122,
       {{116, 114, PF_Param_POPUP, "Preset Path"},
        {118, 116, PF_Param_ANGLE, "Start/End Point"},
        {120, 118, PF_Param_CHECKBOX, "Reverse Direction"},
        {121, 119, PF_Param_GROUP_END, ""}}},
      {"Premiere: no groups, utilities, no path", {PF_FourCC("PrMr"), 13, 0}, false, 104,
       {{1, 2, PF_Param_POINT, "Text Position"},
        {30, 35, PF_Param_CHECKBOX, "Show Kerning Pair"},
        {33, 38, PF_Param_FIX_SLIDER, "Kerning Amount"},
        {35, 42, PF_Param_POPUP, "Type of Effect1"},
        {101, 116, PF_Param_ANGLE, "Start/End Point"}}},
      {"AVX1: groups, no utilities", {PF_FourCC("AVX1"), 13, 0}, false, 117,
       {{34, 40, PF_Param_CHECKBOX, "Smooth Effects"},
        {35, 41, PF_Param_GROUP_START, "Effect 1"},
        {112, 116, PF_Param_PATH, "Path"}}},
      {"API 11: nothing optional", {PF_FourCC("KRVH"), 11, 0}, false, 100,
       {{30, 40, PF_Param_CHECKBOX, "Smooth Effects"},
        {31, 42, PF_Param_POPUP, "Type of Effect1"},
        {97, 116, PF_Param_ANGLE, "Start/End Point"},
        {99, 118, PF_Param_CHECKBOX, "Reverse Direction"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The identity and the withheld suites must be set before Start, because the effect chooses
    // and adds its parameters while it starts.
    host::State().identity = c.identity;
    // The host state carries over from case to case, so the suite withheld for one must be given
    // back for the next.
    host::State().switches.withheld_suites.clear();
    if (c.withhold_path) host::State().switches.withheld_suites = {"PF Path Data Suite"};
    auto effect = Start();
    ASSERT_NE(effect, nullptr);
    const auto& params = effect->Params();
    EXPECT_EQ(params.size(), c.entries);
    // The number the effect declares includes the input layer, as the host's list does.
    EXPECT_EQ(effect->DeclaredNumParams(), static_cast<A_long>(params.size()));
    for (const Expected& e : c.spots) {
      SCOPED_TRACE(e.name);
      // A list that is too short ends the test here, before the position is used as an index.
      ASSERT_LT(static_cast<size_t>(e.pos), params.size());
      const host::ParamDefinition& p = params[static_cast<size_t>(e.pos)];
      EXPECT_EQ(p.DiskId(), e.id);
      EXPECT_EQ(p.Type(), e.type);
      EXPECT_EQ(p.Type() == PF_Param_CHECKBOX ? p.Label() : p.Name(), e.name);
    }
    EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
  }
}

TEST_F(GlintaraTest, DefaultsRangesAndPopupsAreThoseOfStoredProjects) {
  auto effect = Start();
  ASSERT_NE(effect, nullptr);
  const auto& p = effect->Params();
  // The indices in this test are positions on the default host, where the list has its groups,
  // utilities and path.
  const PF_ParamDef& size = p[3].Def();
  // Slider values are 16.16 fixed point, so 16 << 16 is a size of 16.
  EXPECT_EQ(size.u.fd.dephault, 16 << 16);
  EXPECT_EQ(size.u.fd.valid_max, 10000 << 16);
  EXPECT_EQ(size.u.fd.slider_max, 1000 << 16);
  EXPECT_EQ(p[2].Def().u.td.x_dephault, 50 << 16);
  EXPECT_EQ(p[12].Def().u.cd.dephault.red, 192);
  EXPECT_EQ(p[12].Def().u.cd.dephault.alpha, 255);
  EXPECT_EQ(p[14].Def().u.fd.display_flags, PF_ValueDisplayFlag_PERCENT);
  // A popup is stored as a number counted from 1, so the order of these entries decides what a
  // saved project shows. Inserting an entry anywhere but at the end would change the meaning of
  // the numbers after it.
  EXPECT_EQ(p[26].PopupNames(), "Left|Center|Right|Justified");
  EXPECT_EQ(p[116].PopupNames(), "None|Spiral|Circle|Wave|Double Wave|Square Spiral|Square Wave|Triangle|Infinity");
  EXPECT_EQ(p[42].PopupNames(), "None|Scale|Rotate|Color|Opacity|Blur|Scale X|Scale Y");
  // The third entry, as popup defaults count from 1 too.
  EXPECT_EQ(p[49].Def().u.pd.dephault, 3);
  // The lowest 32-bit value is written as a difference because 2147483648 does not fit in an int
  // before the minus sign is applied. The seed takes the whole range.
  EXPECT_EQ(p[111].Def().u.sd.valid_min, -2147483647 - 1);
  EXPECT_EQ(p[111].Def().u.sd.valid_max, 2147483647);
  EXPECT_EQ(p[37].Def().flags, 0x62);
  EXPECT_EQ(p[37].Def().ui_flags, PF_PUI_STD_CONTROL_ONLY);
  EXPECT_EQ(p[36].Def().flags, PF_ParamFlag_COLLAPSE_TWIRLY);
  EXPECT_EQ(p[40].Def().u.bd.dephault, 1) << "Smooth Effects starts on";
  EXPECT_EQ(p[120].Def().u.bd.dephault, 1) << "Characters Perpendicular to Path starts on";
  EXPECT_EQ(p[48].Name(), "Time to Return to Original Posi") << "cut to 31 characters as the host keeps it";
  // The last entry of the fifth effect, just before the group end at 110, so a parameter gained or
  // lost in any of the five effects shows here.
  EXPECT_EQ(Find(*effect, "Affected Letters Only5"), 109);
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
}

TEST_F(GlintaraTest, AHostErrorStopsTheSetupWithThatError) {
  // The first parameter, the kerning data and the path: an ordinary group start, an arbitrary data
  // parameter and one that depends on a suite.
  for (int at : {1, 36, 118}) {
    SCOPED_TRACE(at);
    host::State().switches.fail_add_param_at = at;
    std::string error;
    // Load and Start are called separately here, so that loading must succeed while the error is
    // expected from Start.
    auto effect = host::Effect::Load(host_test::PluginsFolder() + "/Glintara.aex", &error);
    ASSERT_NE(effect, nullptr) << error;
    EXPECT_EQ(effect->Start(), PF_Err_OUT_OF_MEMORY);
    // With the refusal at 36, the list holds the input layer and the 35 parameters accepted before
    // it, which makes 36.
    EXPECT_EQ(effect->Params().size(), static_cast<size_t>(at)) << "nothing after the refused one";
    // Shutdown has to work even after a setup that stopped halfway.
    EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
  }
}

}  // namespace
