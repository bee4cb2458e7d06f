// Mosavel through the host: its descriptor and global flags, the parameter list as stored in
// projects (names, disk ids, types, flags, defaults, popup items), and the panel updates of
// USER_CHANGED_PARAM and UPDATE_PARAMS_UI as the host records them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host_state.h"
#include "tests/support/host_fixture.h"
#include "tests/support/test_paths.h"

namespace {

std::string MosavelPath() { return host_test::PluginsFolder() + "/Mosavel.aex"; }

class MosavelParams : public host_test::HostTest {};

// One expected parameter. pos is its index in the effect's list and id its disk id; the two are
// checked apart because they differ in places: "Use Crop?" sits at 10 with id 11, "Rotation" at 28
// with id 31.
struct Row {
  int pos;
  A_long id;
  PF_ParamType type;
  const char* name;
  A_long flags;
  A_long ui_flags;
};

// Carried by each checkbox and popup row below: the value takes no keyframes and is not
// interpolated.
constexpr A_long S = PF_ParamFlag_CANNOT_TIME_VARY | PF_ParamFlag_CANNOT_INTERP;
// Makes the host send USER_CHANGED_PARAM when the user changes the value; the rows with it are the
// tiled layer and the four switches whose effect on the panel is tested further down.
constexpr A_long V = PF_ParamFlag_SUPERVISE;
constexpr A_long C = PF_ParamFlag_COLLAPSE_TWIRLY;
// Goes into ui_flags, not flags. The rows that carry it start greyed out, and the panel tests mask
// with it to see whether a control is enabled.
constexpr A_long D = PF_PUI_DISABLED;

const Row kRows[] = {
    {1, 1, PF_Param_LAYER, "Tiled Layer", V, 0},
    {2, 2, PF_Param_CHECKBOX, "Uniform Blend Amount", V | S, 0},
    {3, 3, PF_Param_FIX_SLIDER, "Blend Amount", C, 0},
    {4, 4, PF_Param_FIX_SLIDER, "", C, D},
    {5, 5, PF_Param_POPUP, "Tile Arrangement", S, 0},
    {6, 6, PF_Param_POPUP, "Tile Blend Transfer", S, 0},
    {7, 7, PF_Param_POPUP, "Fading Function", S, 0},
    {8, 8, PF_Param_POPUP, "Antialiasing", S, 0},
    {9, 9, PF_Param_GROUP_START, "Cropping Controls", 0, 0},
    {10, 11, PF_Param_CHECKBOX, "Use Crop?", V | S, 0},
    {11, 10, PF_Param_POPUP, "Preview Mode", S, D},
    {12, 12, PF_Param_POINT, "Top Left Corner", 0, D},
    {13, 13, PF_Param_POINT, "Bottom Right Corner", 0, D},
    {14, 14, PF_Param_GROUP_END, "", 0, 0},
    {15, 15, PF_Param_GROUP_START, "Border Controls", 0, 0},
    {16, 16, PF_Param_POPUP, "Border Type", V | S, 0},
    {17, 17, PF_Param_FIX_SLIDER, "Border Width", C, D},
    {18, 18, PF_Param_FIX_SLIDER, "Border Height", C, D},
    {19, 19, PF_Param_COLOR, "Border Color", C, D},
    {20, 20, PF_Param_LAYER, "Border Layer", 0, D},
    {21, 21, PF_Param_GROUP_END, "", 0, 0},
    {22, 22, PF_Param_GROUP_START, "Transform Controls", 0, 0},
    {23, 23, PF_Param_FIX_SLIDER, "X Scale", C, 0},
    {24, 24, PF_Param_FIX_SLIDER, "Y Scale", C, 0},
    {25, 25, PF_Param_FIX_SLIDER, "X Offset", C, 0},
    {26, 26, PF_Param_FIX_SLIDER, "Y Offset", C, 0},
    {27, 30, PF_Param_CHECKBOX, "Use Rotate?", V | S, 0},
    {28, 31, PF_Param_ANGLE, "Rotation", C, D},
    {29, 27, PF_Param_GROUP_END, "", 0, 0},
    {30, 28, PF_Param_POPUP, "Original Blend Transfer", S, 0},
    {31, 29, PF_Param_FIX_SLIDER, "Composite with Original", C, 0},
};

TEST_F(MosavelParams, DescriptorFlagsAndAbout) {
  auto effect = StartEffect(MosavelPath());
  ASSERT_TRUE(effect);
  const host::Descriptor& pipl = effect->Desc();
  EXPECT_EQ(pipl.name, "Mosavel");
  EXPECT_EQ(pipl.category, "Korvath");
  EXPECT_EQ(pipl.match_name, "QOR_MOSAVEL");
  EXPECT_EQ(pipl.version, 0x90E00u);
  EXPECT_EQ(pipl.global_out_flags, 0x02000040u);
  std::string about;
  EXPECT_EQ(effect->About(&about).err, PF_Err_NONE);
  EXPECT_NE(about.find("Mosavel v1.2.1.0"), std::string::npos) << about;
  effect->Shutdown();
}

TEST_F(MosavelParams, ListAsStoredInProjects) {
  auto effect = StartEffect(MosavelPath());
  ASSERT_TRUE(effect);
  const auto& params = effect->Params();
  // The 31 rows of kRows plus position 0, the layer the effect is applied to, which the table
  // leaves out. The assertion also keeps the indexing below in range.
  ASSERT_EQ(params.size(), 32u);
  for (const Row& r : kRows) {
    const host::ParamDefinition& p = params[static_cast<std::size_t>(r.pos)];
    EXPECT_EQ(p.Name(), r.name) << r.pos;
    EXPECT_EQ(p.DiskId(), r.id) << r.pos;
    EXPECT_EQ(p.Type(), r.type) << r.pos;
    EXPECT_EQ(p.Flags(), r.flags) << r.pos;
    EXPECT_EQ(p.Def().ui_flags, r.ui_flags) << r.pos;
  }
  // Reads the slider member of the union, so it is meant for PF_Param_FIX_SLIDER positions only.
  // Its values are 16.16 fixed point: 50 << 16 stands for 50.0, and 10000 << 16 = 655360000 still
  // fits in 32 bits.
  auto fixed = [&](int pos) { return params[static_cast<std::size_t>(pos)].Def().u.fd; };
  EXPECT_EQ(fixed(3).dephault, 50 << 16);
  EXPECT_EQ(fixed(3).precision, 2);
  EXPECT_EQ(fixed(3).display_flags, PF_ValueDisplayFlag_PERCENT);
  EXPECT_EQ(fixed(17).valid_max, 10000 << 16);
  EXPECT_EQ(fixed(17).slider_max, 255 << 16);
  EXPECT_EQ(fixed(23).valid_min, 1 << 16);
  EXPECT_EQ(fixed(23).slider_max, 500 << 16);
  EXPECT_EQ(fixed(23).dephault, 100 << 16);
  EXPECT_EQ(fixed(25).valid_min, -10000 << 16);
  EXPECT_EQ(fixed(25).slider_min, -255 << 16);
  EXPECT_EQ(fixed(31).dephault, 0);
  // Uniform blending starts checked, which agrees with the second blend slider (position 4)
  // starting nameless and disabled in kRows.
  EXPECT_EQ(params[2].Def().u.bd.dephault, 1);
  EXPECT_EQ(params[1].Def().u.ld.dephault, PF_LayerDefault_MYSELF);
  const PF_Pixel red = params[19].Def().u.cd.dephault;
  EXPECT_EQ((std::vector<int>{red.alpha, red.red, red.green, red.blue}), (std::vector<int>{255, 255, 0, 0}));
  // A point's default is a percentage of the layer in 16.16 fixed point, so 100 puts this corner
  // at the layer's right edge.
  EXPECT_EQ(params[13].Def().u.td.x_dephault, 100 << 16);
  EXPECT_EQ(params[13].Def().u.td.restrict_bounds, 1);

  // Popups with a fixed list; 6 and 30 vary with the host and have their own test. Values count
  // from 1, so the default 3 at position 8 selects "Bi-Cubic".
  struct Popup {
    int pos;
    const char* items;
    int dflt;
  } popups[] = {
      {5, "Repeat|Reflect", 1},
      {7, "Linear Fade|Smooth Fade", 1},
      {8, "None|Bi-Linear|Bi-Cubic|Lanczos|Mitchell", 3},
      {11, "Normal Mode|Crop Preview Mode", 1},
      {16, "No Border|Solid Color|Edge Pixels|Stretched Image|Tiled Image", 1},
  };
  for (const Popup& p : popups) {
    EXPECT_EQ(params[static_cast<std::size_t>(p.pos)].PopupNames(), p.items) << p.pos;
    EXPECT_EQ(params[static_cast<std::size_t>(p.pos)].Def().u.pd.dephault, p.dflt) << p.pos;
  }
  effect->Shutdown();
}

// The transfer popups follow the host version: 15 items below 12, 19 up to 12.9 or without
// the File Import Manager suite, 25 from 12.10 with it.
TEST_F(MosavelParams, TransferListsByHostVersion) {
  // Minor versions are whole numbers, so {12, 10} comes after 12.9. The fifth item tells more than
  // the count does: "Add" gives way to "Color Burn", so the longer lists are not just the short
  // one with items appended.
  struct Case {
    A_short major, minor;
    int count;
    const char* fifth;
  } cases[] = {{11, 0, 15, "Add"}, {12, 2, 19, "Color Burn"}, {13, 2, 19, "Color Burn"}, {12, 10, 25, "Color Burn"}};
  for (const Case& c : cases) {
    // Has to be in place before StartEffect, since the lists are read right after it; each case
    // therefore loads the effect afresh.
    host::State().identity = {PF_FourCC("KRVH"), c.major, c.minor};
    auto effect = StartEffect(MosavelPath());
    ASSERT_TRUE(effect);
    for (int pos : {6, 30}) {
      const auto items = effect->Params()[static_cast<std::size_t>(pos)].PopupItems();
      EXPECT_EQ(static_cast<int>(items.size()), c.count) << c.major << "." << c.minor;
      // The stored count must match the number of items split from the text.
      EXPECT_EQ(effect->Params()[static_cast<std::size_t>(pos)].Def().u.pd.num_choices, c.count);
      ASSERT_GE(items.size(), 5u);
      EXPECT_EQ(items[4], c.fifth);
    }
    effect->Shutdown();
  }
}

TEST_F(MosavelParams, RegistrationStopsAtTheFirstHostFailure) {
  host::State().switches.fail_add_param_at = 7;
  std::string error;
  // Load and Start are called separately so that Start's error code can be compared: loading still
  // has to succeed, and the refused parameter surfaces only in Start.
  auto effect = host::Effect::Load(MosavelPath(), &error);
  ASSERT_TRUE(effect) << error;
  EXPECT_EQ(effect->Start(), PF_Err_OUT_OF_MEMORY);
  effect->Shutdown();
}

// The last update of each position.
A_long LastUiFlags(const host::Instance& inst, int pos) {
  // Stays -1 when the position was never updated. All its bits are set, so an expectation of 0
  // under D fails if no update came.
  A_long flags = -1;
  // No early exit: updates are recorded in order, so the last match is the current state.
  for (const host::UiUpdate& u : inst.UiUpdates())
    if (u.index == pos) flags = u.def.ui_flags;
  return flags;
}
std::string LastName(const host::Instance& inst, int pos) {
  // Keeps "never updated" apart from an update with an empty name, which slider 4 gets at first.
  std::string name = "(none)";
  for (const host::UiUpdate& u : inst.UiUpdates())
    if (u.index == pos) name = u.name;
  return name;
}

// The steps share one instance and its growing list of updates, so each starts from the panel
// state the previous one left, and moving a step can change what later ones see.
TEST_F(MosavelParams, PanelFollowsTheSwitches) {
  auto effect = StartEffect(MosavelPath());
  ASSERT_TRUE(effect);
  auto inst = NewInstance(*effect);
  ASSERT_TRUE(inst);
  std::string error;

  ASSERT_EQ(inst->UpdateParamsUI().err, PF_Err_NONE);
  std::vector<int> order;
  for (const host::UiUpdate& u : inst->UiUpdates()) {
    order.push_back(u.index);
    EXPECT_EQ(u.during, PF_Cmd_UPDATE_PARAMS_UI);
  }
  // The whole sequence is compared, so an extra, repeated or reordered update fails: rotation
  // first, then the crop controls, the border controls and the two blend sliders.
  EXPECT_EQ(order, (std::vector<int>{28, 12, 13, 11, 17, 18, 19, 20, 3, 4}));
  EXPECT_EQ(LastName(*inst, 3), "Blend Amount");
  EXPECT_EQ(LastName(*inst, 4), "");
  EXPECT_EQ(LastUiFlags(*inst, 4) & D, D);

  // Unchecking "Uniform Blend Amount" names both sliders and enables the second.
  ASSERT_TRUE(inst->UserSetsValue(2, false, &error)) << error;
  EXPECT_EQ(inst->UiUpdates().back().during, PF_Cmd_USER_CHANGED_PARAM);
  EXPECT_EQ(LastName(*inst, 3), "Top / Bottom Blend");
  EXPECT_EQ(LastName(*inst, 4), "Left / Right Blend");
  EXPECT_EQ(LastUiFlags(*inst, 4) & D, 0);
  // The new name must also reach the live parameter, not just the recorded updates.
  EXPECT_EQ(inst->Param(4).Name(), "Left / Right Blend");

  // Border types: width, height, colour, layer.
  struct Border {
    int type;
    bool width, colour, layer;
  } borders[] = {{2, true, true, false}, {5, true, false, true}, {3, true, false, false}, {1, false, false, false}};
  for (const Border& b : borders) {
    ASSERT_TRUE(inst->UserSetsValue(16, b.type, &error)) << error;
    EXPECT_EQ(LastUiFlags(*inst, 17) & D, b.width ? 0 : D) << b.type;
    EXPECT_EQ(LastUiFlags(*inst, 18) & D, b.width ? 0 : D) << b.type;
    EXPECT_EQ(LastUiFlags(*inst, 19) & D, b.colour ? 0 : D) << b.type;
    EXPECT_EQ(LastUiFlags(*inst, 20) & D, b.layer ? 0 : D) << b.type;
  }

  // "Preview Mode" and both corners follow "Use Crop?"; "Rotation" follows "Use Rotate?".
  ASSERT_TRUE(inst->UserSetsValue(10, true, &error)) << error;
  for (int pos : {11, 12, 13}) EXPECT_EQ(LastUiFlags(*inst, pos) & D, 0) << pos;
  EXPECT_EQ(inst->Param(11).Def().ui_flags & D, 0);
  ASSERT_TRUE(inst->UserSetsValue(27, true, &error)) << error;
  EXPECT_EQ(LastUiFlags(*inst, 28) & D, 0);
  // Taken just before the switch is turned off, so the next check counts that change's updates
  // alone.
  const std::size_t before = inst->UiUpdates().size();
  ASSERT_TRUE(inst->UserSetsValue(27, false, &error)) << error;
  ASSERT_EQ(inst->UiUpdates().size(), before + 1);  // only "Rotation"
  EXPECT_EQ(inst->UiUpdates().back().index, 28);
  EXPECT_EQ(LastUiFlags(*inst, 28) & D, D);

  // Destroyed by hand because, left to its scope, the instance would outlive the effect's
  // Shutdown.
  inst.reset();
  effect->Shutdown();
}

TEST_F(MosavelParams, NoParamUtilsSuiteMeansNoUpdate) {
  // Withheld before the effect starts, so it never gets the suite. Its absence is not an error:
  // the command still returns PF_Err_NONE and simply records no update.
  host::State().switches.withheld_suites = {"PF Param Utils Suite"};
  auto effect = StartEffect(MosavelPath());
  ASSERT_TRUE(effect);
  auto inst = NewInstance(*effect);
  ASSERT_TRUE(inst);
  EXPECT_EQ(inst->UpdateParamsUI().err, PF_Err_NONE);
  EXPECT_TRUE(inst->UiUpdates().empty());
  inst.reset();
  effect->Shutdown();
}

}  // namespace
