// Gradient through the host: its descriptor, the parameter list as stored in projects
// (names, disk ids, types, flags, defaults, popups, on two host versions) and the panel
// updates of USER_CHANGED_PARAM and UPDATE_PARAMS_UI.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host_state.h"
#include "tests/support/host_fixture.h"
#include "tests/support/test_paths.h"

namespace {

std::string GradientPath() { return host_test::PluginsFolder() + "/Gradient.aex"; }

class GradientParams : public host_test::HostTest {};

// Kept short for the table below, where 32 of the 38 rows carry exactly this flag.
constexpr A_long C = PF_ParamFlag_COLLAPSE_TWIRLY;

// What the host should report for one parameter. Check boxes have an empty name and put their text
// in the label; other types leave the label empty.
struct Row {
  PF_ParamType type;
  const char* name;
  const char* label;  // check boxes
  A_long flags;
};

// Positions 1..38; the disk id of each equals its position.
const Row kRows[] = {
    {PF_Param_GROUP_START, "Color", "", 0},
    {PF_Param_CHECKBOX, "", "Use Color1", C}, {PF_Param_FIX_SLIDER, "Position", "", C},
    {PF_Param_COLOR, "Color1", "", C},        {PF_Param_FIX_SLIDER, "Transparency", "", C},
    {PF_Param_CHECKBOX, "", "Use Color2", C}, {PF_Param_FIX_SLIDER, "Position", "", C},
    {PF_Param_COLOR, "Color2", "", C},        {PF_Param_FIX_SLIDER, "Transparency", "", C},
    {PF_Param_CHECKBOX, "", "Use Color3", C}, {PF_Param_FIX_SLIDER, "Position", "", C},
    {PF_Param_COLOR, "Color3", "", C},        {PF_Param_FIX_SLIDER, "Transparency", "", C},
    {PF_Param_CHECKBOX, "", "Use Color4", C}, {PF_Param_FIX_SLIDER, "Position", "", C},
    {PF_Param_COLOR, "Color4", "", C},        {PF_Param_FIX_SLIDER, "Transparency", "", C},
    {PF_Param_CHECKBOX, "", "Use Color5", C}, {PF_Param_FIX_SLIDER, "Position", "", C},
    {PF_Param_COLOR, "Color5", "", C},        {PF_Param_FIX_SLIDER, "Transparency", "", C},
    {PF_Param_CHECKBOX, "", "Use Color6", C}, {PF_Param_FIX_SLIDER, "Position", "", C},
    {PF_Param_COLOR, "Color6", "", C},        {PF_Param_FIX_SLIDER, "Transparency", "", C},
    {PF_Param_GROUP_END, "", "", 0},
    {PF_Param_CHECKBOX, "", "Blend First and Last Color", C},
    {PF_Param_POPUP, "Type", "", 0x60},
    {PF_Param_ANGLE, "Direction", "", C},
    {PF_Param_POINT, "Center", "", C},
    {PF_Param_SLIDER, "Cycle", "", C},
    {PF_Param_FLOAT_SLIDER, "Brightness", "", 0},
    {PF_Param_FLOAT_SLIDER, "Contrast", "", 0},
    {PF_Param_CHECKBOX, "", "Composite On Original", 0x22},
    {PF_Param_POPUP, "Transfer Mode", "", C},
    {PF_Param_CHECKBOX, "", "Corner to Corner", C},
    {PF_Param_FLOAT_SLIDER, "Radius", "", C},
    {PF_Param_CHECKBOX, "", "Use Radius", C},
};

// Projects store a popup choice as its number, counted from 1, so the order matters as much as the
// names: the default, 6, is "Normal".
constexpr const char* kTransferNames =
    "Behind|In Front|Dissolve|Add|Multiply|Normal|Overlay|Soft Light|Hard Light|Darken|Lighten|Difference|Hue|"
    "Saturation|Color|Luminosity|Multiply Alpha|Multiply Alpha Luma|Multiply Not Alpha|Multiply Not Alpha Luma|"
    "Additive Premul|Alpha Add|Color Dodge|Color Burn|Exclusion";

TEST_F(GradientParams, DescriptorFlagsAndAbout) {
  auto effect = StartEffect(GradientPath());
  ASSERT_TRUE(effect);
  const host::Descriptor& pipl = effect->Desc();
  EXPECT_EQ(pipl.name, "Gradient");
  EXPECT_EQ(pipl.category, "Korvath");
  EXPECT_EQ(pipl.match_name, "Zarn Gradient");
  // The version and the output flags exist twice, in the descriptor and as reported by the running
  // effect. Both copies are checked against the same numbers, so changing only one of them fails
  // here.
  EXPECT_EQ(pipl.version, 0x00090E00u);
  EXPECT_EQ(pipl.global_out_flags, 0x06000040u);
  EXPECT_EQ(effect->MyVersion(), 0x00090E00u);
  EXPECT_EQ(static_cast<A_u_long>(effect->OutFlags()), 0x06000040u);
  std::string about;
  EXPECT_EQ(effect->About(&about).err, PF_Err_NONE);
  EXPECT_NE(about.find("Gradient v1.2.1"), std::string::npos) << about;
  EXPECT_NE(about.find('\xA9'), std::string::npos) << about;
  // The effect is a local variable in these tests, so each one shuts it down itself.
  effect->Shutdown();
}

TEST_F(GradientParams, AboutOnKeyGSpellsTheSigns) {
  // The identity is set before the effect starts, so each command the effect receives already sees
  // this host.
  host::State().identity = {PF_FourCC("KeyG"), 13, 2};
  auto effect = StartEffect(GradientPath());
  ASSERT_TRUE(effect);
  std::string about;
  EXPECT_EQ(effect->About(&about).err, PF_Err_NONE);
  EXPECT_NE(about.find("(C)"), std::string::npos) << about;
  EXPECT_NE(about.find("(R)"), std::string::npos) << about;
  // The spelled-out signs must replace the single-byte one, not appear next to it.
  EXPECT_EQ(about.find('\xA9'), std::string::npos) << about;
  effect->Shutdown();
}

// The list and both popups are the same on an old host (15-item transfer lists) and a
// current one: Gradient's transfer popup is its own.
TEST_F(GradientParams, ListAsStoredInProjectsOnTwoHostVersions) {
  for (const host::Identity id : {host::Identity{PF_FourCC("KRVH"), 13, 2}, host::Identity{PF_FourCC("KRVH"), 11, 0}}) {
    host::State().identity = id;
    auto effect = StartEffect(GradientPath());
    ASSERT_TRUE(effect);
    const std::string host = std::to_string(id.major) + "." + std::to_string(id.minor);
    const auto& params = effect->Params();
    // The 38 rows plus the input layer at index 0. This has to be an ASSERT, because a longer list
    // would make the loop read past the end of kRows.
    ASSERT_EQ(params.size(), 39u) << host;
    for (std::size_t pos = 1; pos < params.size(); ++pos) {
      // The table has no row for the input layer, hence the shift by one: position 28, the Type
      // popup, is kRows[27].
      const Row& r = kRows[pos - 1];
      const host::ParamDefinition& p = params[pos];
      EXPECT_EQ(p.DiskId(), static_cast<A_long>(pos)) << host << " " << pos;
      EXPECT_EQ(p.Type(), r.type) << host << " " << pos;
      EXPECT_EQ(p.Name(), r.name) << host << " " << pos;
      EXPECT_EQ(p.Flags(), r.flags) << host << " " << pos;
      EXPECT_EQ(p.Def().ui_flags, 0) << host << " " << pos;
      if (r.type == PF_Param_CHECKBOX) {
        EXPECT_EQ(p.Label(), r.label) << host << " " << pos;
      }
    }
    EXPECT_EQ(params[28].PopupNames(), "Linear|Circular|Wrapped|Square") << host;
    EXPECT_EQ(params[28].Def().u.pd.num_choices, 4);
    EXPECT_EQ(params[28].Def().u.pd.dephault, 1);
    EXPECT_EQ(params[35].PopupNames(), kTransferNames) << host;
    EXPECT_EQ(params[35].Def().u.pd.num_choices, 25);
    EXPECT_EQ(params[35].Def().u.pd.dephault, 6);
    effect->Shutdown();
  }
}

TEST_F(GradientParams, Defaults) {
  auto effect = StartEffect(GradientPath());
  ASSERT_TRUE(effect);
  const auto& params = effect->Params();
  // Returns a reference into the effect's own list, valid only while the effect is alive.
  auto def = [&](int pos) -> const PF_ParamDef& { return params[static_cast<std::size_t>(pos)].Def(); };
  // Three active stops: red at 0 %, yellow at 50 %, blue at 100 %, all opaque.
  struct Stop {
    bool on;
    // 16.16 fixed point, where 0x10000 is 1.0 and is displayed as 100 %, so 0x8000 is 50 %.
    PF_Fixed position;
    // Channels are in the order alpha, red, green, blue, so {255, 255, 255, 0} is opaque yellow.
    PF_Pixel colour;
  } stops[] = {{true, 0, {255, 255, 0, 0}},      {true, 0x8000, {255, 255, 255, 0}}, {true, 0x10000, {255, 0, 0, 255}},
               {false, 0, {255, 0, 0, 0}},       {false, 0, {255, 0, 0, 0}},         {false, 0, {255, 0, 0, 0}}};
  for (int s = 0; s < 6; ++s) {
    // Each stop takes four positions from 2 on: check box, position, colour, transparency. Stop 2
    // starts at 2 + 4 * 2 = 10 and the last one, stop 5, covers 22 to 25.
    const int use = 2 + 4 * s;
    EXPECT_EQ(def(use).u.bd.dephault != 0, stops[s].on) << s;
    EXPECT_EQ(def(use + 1).u.fd.dephault, stops[s].position) << s;
    const PF_Pixel c = def(use + 2).u.cd.dephault;
    // PF_Pixel is a plain C struct without an equality operator; as vectors, the channels can be
    // compared and are printed on failure.
    EXPECT_EQ((std::vector<int>{c.alpha, c.red, c.green, c.blue}),
              (std::vector<int>{stops[s].colour.alpha, stops[s].colour.red, stops[s].colour.green, stops[s].colour.blue}))
        << s;
    EXPECT_EQ(def(use + 3).u.fd.dephault, 0) << s;
    // Position and transparency share the same range, precision and percent display.
    for (int f : {use + 1, use + 3}) {
      EXPECT_EQ(def(f).u.fd.valid_min, 0);
      EXPECT_EQ(def(f).u.fd.valid_max, 0x10000);
      EXPECT_EQ(def(f).u.fd.slider_max, 0x10000);
      EXPECT_EQ(def(f).u.fd.precision, 1);
      EXPECT_EQ(def(f).u.fd.display_flags, PF_ValueDisplayFlag_PERCENT);
    }
  }
  EXPECT_EQ(def(27).u.bd.dephault, 1);
  EXPECT_EQ(def(29).u.ad.dephault, 0);
  // A point's default is a percentage of the layer in 16.16 fixed point, so 50 in both directions
  // is the layer's centre.
  EXPECT_EQ(def(30).u.td.x_dephault, 50 << 16);
  EXPECT_EQ(def(30).u.td.y_dephault, 50 << 16);
  EXPECT_EQ(def(31).u.sd.valid_min, 1);
  EXPECT_EQ(def(31).u.sd.valid_max, 800);
  EXPECT_EQ(def(31).u.sd.slider_max, 800);
  EXPECT_EQ(def(31).u.sd.dephault, 1);
  struct Float {
    int pos;
    float min, max, dflt;
  } floats[] = {{32, -100, 100, 0}, {33, -100, 100, 0}, {37, 0, 10000, 100}};
  // The limits and defaults are whole numbers that a float holds exactly, so plain equality works
  // for them. The curve tolerance of 0.05 has no exact binary form and is compared with FLOAT_EQ.
  for (const Float& f : floats) {
    const PF_FloatSliderDef& d = def(f.pos).u.fs_d;
    EXPECT_EQ(d.valid_min, f.min) << f.pos;
    EXPECT_EQ(d.valid_max, f.max) << f.pos;
    EXPECT_EQ(d.slider_min, f.min) << f.pos;
    EXPECT_EQ(d.slider_max, f.max) << f.pos;
    EXPECT_EQ(d.dephault, f.dflt) << f.pos;
    EXPECT_EQ(d.precision, 1) << f.pos;
    EXPECT_EQ(d.display_flags, 0x20) << f.pos;
    EXPECT_FLOAT_EQ(d.curve_tolerance, 0.05f) << f.pos;
  }
  for (int pos : {34, 36, 38}) EXPECT_EQ(def(pos).u.bd.dephault, 0) << pos;
  effect->Shutdown();
}

// Reads the host's log of panel updates. A test notes the log's length, runs a command and then
// looks only at the entries added since.
class GradientPanel : public host_test::HostTest {
 protected:
  // The updates received while the last command ran, as (index, disabled).
  static std::vector<std::pair<int, bool>> Updates(const host::Instance& inst, std::size_t from, PF_Cmd during) {
    std::vector<std::pair<int, bool>> out;
    // The log also holds updates sent during other commands, so entries are filtered by command as
    // well as by where they start.
    const auto& all = inst.UiUpdates();
    for (std::size_t i = from; i < all.size(); ++i)
      if (all[i].during == during) out.emplace_back(all[i].index, (all[i].def.ui_flags & PF_PUI_DISABLED) != 0);
    return out;
  }
};

TEST_F(GradientPanel, TypeGreysOutWhatTheShapeDoesNotUse) {
  auto effect = StartEffect(GradientPath());
  ASSERT_TRUE(effect);
  auto inst = NewInstance(*effect);
  ASSERT_TRUE(inst);
  // The new instance shows Linear.
  EXPECT_EQ(Updates(*inst, 0, PF_Cmd_UPDATE_PARAMS_UI),
            (std::vector<std::pair<int, bool>>{{30, true}, {37, true}, {38, true}, {36, false}}));
  // Linear comes last because a new instance already shows it; this way each step changes the
  // type. Type 3, Wrapped, keeps only the centre enabled, while Circular and Square keep all four
  // controls.
  struct Case {
    int type;
    bool center, radius, use_radius, corner;  // disabled
  } cases[] = {{3, false, true, true, true}, {2, false, false, false, false}, {4, false, false, false, false},
               {1, true, true, true, false}};
  for (const Case& c : cases) {
    const std::size_t from = inst->UiUpdates().size();
    std::string error;
    ASSERT_TRUE(inst->UserSetsValue(28, c.type, &error)) << error;
    EXPECT_EQ(Updates(*inst, from, PF_Cmd_USER_CHANGED_PARAM),
              (std::vector<std::pair<int, bool>>{{30, c.center}, {37, c.radius}, {38, c.use_radius}, {36, c.corner}}))
        << "type " << c.type;
    // The log shows what the effect sent; this checks that the instance's own parameter took on
    // the disabled state, and lost it again when the type allows a radius.
    EXPECT_EQ(inst->Param(37).Def().ui_flags & PF_PUI_DISABLED, c.radius ? PF_PUI_DISABLED : 0) << "type " << c.type;
  }
  // The instance was made from the effect, so it is released before the shutdown.
  inst.reset();
  effect->Shutdown();
}

TEST_F(GradientPanel, OtherParametersOnlyAskForARefresh) {
  auto effect = StartEffect(GradientPath());
  ASSERT_TRUE(effect);
  auto inst = NewInstance(*effect);
  ASSERT_TRUE(inst);
  // Use Color1, the blend of first and last colour, Cycle and Transfer Mode: none of them decides
  // which controls a shape uses.
  for (int pos : {2, 27, 31, 35}) {
    const std::size_t from = inst->UiUpdates().size();
    const host::CommandResult r = inst->UserChangedParam(pos);
    EXPECT_EQ(r.err, PF_Err_NONE) << pos;
    // Only the refresh bit is tested; other output flags may be set too.
    EXPECT_NE(r.out_flags & PF_OutFlag_REFRESH_UI, 0) << pos;
    EXPECT_TRUE(Updates(*inst, from, PF_Cmd_USER_CHANGED_PARAM).empty()) << pos;
  }
  inst.reset();
  effect->Shutdown();
}

TEST_F(GradientPanel, HostsWithoutTheSuite) {
  {
    // Switched off before the effect starts, so that no command finds the suite. The effect must
    // then still succeed, asking for a refresh instead of sending updates.
    host::State().switches.has_basic_suite = false;
    auto effect = StartEffect(GradientPath());
    ASSERT_TRUE(effect);
    auto inst = NewInstance(*effect);
    ASSERT_TRUE(inst);
    const host::CommandResult r = inst->UpdateParamsUI();
    EXPECT_EQ(r.err, PF_Err_NONE);
    EXPECT_NE(r.out_flags & PF_OutFlag_REFRESH_UI, 0);
    EXPECT_TRUE(inst->UiUpdates().empty());
    inst.reset();
    effect->Shutdown();
  }
  // Brings the basic suite back, so the second half tests a host that lacks only the one suite
  // named below.
  host::State().switches.Reset();
  host::State().switches.withheld_suites = {"PF Param Utils Suite"};
  auto effect = StartEffect(GradientPath());
  ASSERT_TRUE(effect);
  auto inst = NewInstance(*effect);
  ASSERT_TRUE(inst);
  const host::CommandResult r = inst->UpdateParamsUI();
  EXPECT_EQ(r.err, PF_Err_NONE);
  // Unlike the case above, no refresh is requested here: the command succeeds and leaves the panel
  // alone.
  EXPECT_EQ(r.out_flags & PF_OutFlag_REFRESH_UI, 0);
  EXPECT_TRUE(inst->UiUpdates().empty());
  inst.reset();
  effect->Shutdown();
}

}  // namespace
