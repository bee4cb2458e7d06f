// Huetrail through the host: descriptor and global flags, the parameter list as stored in
// projects on a path host (79 entries) and in point mode (113), the point-mode panel updates
// of "Activate", and the in_data adjustments around a call on the 'KeyG' host.
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "host/host_state.h"
#include "imagefx/Huetrail/huetrail_params.h"
#include "tests/support/host_fixture.h"
#include "tests/support/test_paths.h"

namespace {

std::string HuetrailPath() { return host_test::PluginsFolder() + "/Huetrail.aex"; }

class HuetrailParams : public host_test::HostTest {
 protected:
  // The host id has to be in place before StartEffect, because the effect settles its parameter
  // list by it: "KRVH" yields the path list, "PrMr" the point-mode one. Only appl_id is written;
  // the other identity fields keep their values.
  std::unique_ptr<host::Effect> Load(A_long appl_id) {
    host::State().identity.appl_id = appl_id;
    return StartEffect(HuetrailPath());
  }
};

// S marks values that cannot be keyed. The "Activate" boxes of the color dots carry 0 instead, so
// a dot may be switched on and off over time.
constexpr A_long S = PF_ParamFlag_CANNOT_TIME_VARY | PF_ParamFlag_CANNOT_INTERP;
constexpr A_long C = PF_ParamFlag_COLLAPSE_TWIRLY;

// pos is the index in the list and id the number stored on disk; the two drift apart. "End Point
// Style" at 6 has id 78, so the entries after it lag by one (7 has id 6), and "Wrap Gradient
// Around?" at 12 with id 77 makes the lag two from 13 on (78 has id 76).
struct Row {
  int pos;
  A_long id;
  PF_ParamType type;
  const char* name;
  A_long flags;
};

// Positions shared by both host kinds (position 1 aside), with the ids that differ from the
// position where saved projects rely on them.
const Row kCommon[] = {
    {2, 2, PF_Param_POPUP, "Output View", S},
    {3, 3, PF_Param_POPUP, "Rendering Style", S},
    {4, 4, PF_Param_GROUP_START, "Line Rendering", 0},
    {5, 5, PF_Param_FIX_SLIDER, "Line Width", C},
    {6, 78, PF_Param_POPUP, "End Point Style", S},
    {7, 6, PF_Param_FIX_SLIDER, "Falloff", C},
    {8, 7, PF_Param_POPUP, "Repeat Style", S},
    {9, 8, PF_Param_FIX_SLIDER, "Repeats", C},
    {10, 9, PF_Param_FIX_SLIDER, "Gradient Offset", C},
    {11, 10, PF_Param_POPUP, "Gradient Interpolation", S},
    {12, 77, PF_Param_CHECKBOX, "Wrap Gradient Around?", S},
    {13, 11, PF_Param_POPUP, "Gradient Mode", S},
    {14, 12, PF_Param_GROUP_END, "", 0},
    {15, 13, PF_Param_GROUP_START, "Gradient Color Dots", 0},
    {16, 14, PF_Param_GROUP_START, "Color Dot 1", 0},
    {17, 15, PF_Param_CHECKBOX, "Activate", 0},
    {18, 16, PF_Param_COLOR, "Color", C},
    {19, 17, PF_Param_FIX_SLIDER, "Gradient Position", C},
    {20, 18, PF_Param_FIX_SLIDER, "Opacity", C},
    {21, 19, PF_Param_GROUP_END, "", 0},
    {70, 68, PF_Param_GROUP_START, "Color Dot 10", 0},
    {74, 72, PF_Param_FIX_SLIDER, "Opacity", C},
    {75, 73, PF_Param_GROUP_END, "", 0},
    {76, 74, PF_Param_GROUP_END, "", 0},
    {77, 75, PF_Param_POPUP, "Original Blend Transfer", S},
    {78, 76, PF_Param_FIX_SLIDER, "Composite with Original", C},
};

void ExpectRows(const std::vector<host::ParamDefinition>& params, const Row* rows, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(r.pos);
    // Guards the index below. A failed ASSERT leaves only this helper, so the remaining rows go
    // unchecked while the calling test runs on.
    ASSERT_LT(static_cast<size_t>(r.pos), params.size());
    const host::ParamDefinition& p = params[r.pos];
    EXPECT_EQ(p.DiskId(), r.id);
    EXPECT_EQ(p.Type(), r.type);
    EXPECT_EQ(p.Name(), r.name);
    EXPECT_EQ(p.Flags(), r.flags);
  }
}

TEST_F(HuetrailParams, PathHostListHas79EntriesWithStoredIdsAndPopups) {
  auto effect = Load(PF_FourCC("KRVH"));
  ASSERT_TRUE(effect);
  const auto& params = effect->Params();
  // Entry 0 counts too, so the last position is 78. As an ASSERT it also protects the fixed
  // indices used further down.
  ASSERT_EQ(params.size(), 79u);
  EXPECT_EQ(params[1].Type(), PF_Param_PATH);
  EXPECT_EQ(params[1].Name(), "Path");
  EXPECT_EQ(params[1].DiskId(), 1);
  ExpectRows(params, kCommon, std::size(kCommon));

  // A popup stores the 1-based number of its choice, so the order of the names matters as much as
  // their wording. Default 2 means "Draw on Image" for entry 3 and "RGB (preserve lum)" for entry
  // 11.
  EXPECT_EQ(params[2].PopupNames(), "Normal|Gradient View (hoz)|Gradient View (vert)");
  EXPECT_EQ(params[3].PopupNames(), "Draw on Black|Draw on Image|Draw on Clear");
  EXPECT_EQ(params[3].Def().u.pd.dephault, 2);
  EXPECT_EQ(params[6].PopupNames(), "Round|Flat");
  EXPECT_EQ(params[11].PopupNames(), "RGB (linear)|RGB (preserve lum)|HSL");
  EXPECT_EQ(params[11].Def().u.pd.dephault, 2);
  EXPECT_EQ(params[13].PopupNames(), "Normal|Inside Only|Outside Only");
  // The 13.2 host without the File Import Manager suite v2 offers the 19-item list.
  EXPECT_EQ(params[77].Def().u.pd.num_choices, 19);
  EXPECT_EQ(params[77].PopupItems().size(), 19u);

  // Fixed sliders hold 16.16 numbers: 1 << 16 is a width of 1, and 20 << 16 the default of 20.
  const PF_FixedSliderDef& width = params[5].Def().u.fd;
  EXPECT_EQ(width.valid_min, 1 << 16);
  EXPECT_EQ(width.valid_max, 1000 << 16);
  EXPECT_EQ(width.slider_max, width.valid_max);
  EXPECT_EQ(width.dephault, 20 << 16);
  EXPECT_EQ(width.precision, 2);
  // Multiplied, not shifted, since shifting a negative number left is undefined before C++20.
  EXPECT_EQ(params[10].Def().u.fd.valid_min, -500 * 65536);
  EXPECT_EQ(params[78].Def().u.fd.display_flags, PF_ValueDisplayFlag_PERCENT);

  // Dots 1 to 3 red, green, blue at 20, 50, 80 %, on; dots 4 to 10 black at 0 %, off.
  const A_u_char rgb[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  const double at[3] = {0.2, 0.5, 0.8};
  for (int k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    // A dot takes six entries: group start, "Activate", "Color", "Gradient Position", "Opacity",
    // group end. Dot 1 starts at 16, so dot 10 starts at 16 + 9 × 6 = 70, as in kCommon.
    const int p = DotGroupPosition(k);
    EXPECT_EQ(params[p].Name(), "Color Dot " + std::to_string(k));
    EXPECT_EQ(params[p + 1].Def().u.bd.dephault != 0, k <= 3);
    const PF_Pixel c = params[p + 2].Def().u.cd.dephault;
    EXPECT_EQ(c.alpha, 255);
    // The condition also keeps k - 1 inside the three rows of rgb.
    EXPECT_EQ(c.red, k <= 3 ? rgb[k - 1][0] : 0);
    EXPECT_EQ(c.green, k <= 3 ? rgb[k - 1][1] : 0);
    EXPECT_EQ(c.blue, k <= 3 ? rgb[k - 1][2] : 0);
    // The slider holds percent in 16.16, not the fraction the gradient works with: 0.2 becomes 20
    // × 65536 = 1310720.
    EXPECT_EQ(params[p + 3].Def().u.fd.dephault, k <= 3 ? static_cast<PF_Fixed>(at[k - 1] * 100 * 65536) : 0);
    EXPECT_EQ(params[p + 4].Def().u.fd.dephault, 100 << 16);
  }
  effect->Shutdown();
}

TEST_F(HuetrailParams, PointModeListHas113EntriesWithHexagonDefaults) {
  auto effect = Load(PF_FourCC("PrMr"));
  ASSERT_TRUE(effect);
  const auto& params = effect->Params();
  // The 79 shared positions plus 34: three entries opening "Path Points", six groups of five, and
  // the closing group end.
  ASSERT_EQ(params.size(), 113u);
  EXPECT_EQ(params[1].Type(), PF_Param_CHECKBOX);
  EXPECT_EQ(params[1].Name(), "Show Path?");
  EXPECT_EQ(params[1].Flags(), S);
  EXPECT_NE(params[1].Def().u.bd.dephault, 0);
  ExpectRows(params, kCommon, std::size(kCommon));

  const Row tail[] = {
      {79, 79, PF_Param_GROUP_START, "Path Points", 0}, {80, 80, PF_Param_COLOR, "Path Color", C},
      {81, 81, PF_Param_CHECKBOX, "Close Path?", S},    {82, 82, PF_Param_GROUP_START, "Point 1", 0},
      {107, 107, PF_Param_GROUP_START, "Point 6", 0},   {111, 111, PF_Param_GROUP_END, "", 0},
      {112, 112, PF_Param_GROUP_END, "", 0},
  };
  ExpectRows(params, tail, std::size(tail));

  // One row per point group: x and y of the point, then x and y of its handle, in percent of the
  // layer.
  const int expected[6][4] = {{62, 28, 56, 25}, {75, 49, 74, 43}, {62, 71, 67, 67},
                              {37, 71, 43, 74}, {24, 50, 25, 56}, {37, 28, 32, 32}};
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE(k);
    const int g = PointGroupPosition(k);
    EXPECT_EQ(params[g + 1].Name(), "Activate");
    // S plus PF_ParamFlag_SUPERVISE (0x40). Without the latter the host would not send
    // PF_Cmd_USER_CHANGED_PARAM, and the point controls would not follow the checkbox.
    EXPECT_EQ(params[g + 1].Flags(), 0x46);
    EXPECT_EQ(params[g + 1].Def().u.bd.dephault, 0);
    for (int i : {2, 3}) {
      const PF_ParamDef& d = params[g + i].Def();
      EXPECT_EQ(d.param_type, PF_Param_POINT);
      // Has to agree with "Activate" being off by default.
      EXPECT_EQ(d.ui_flags, PF_PUI_DISABLED);
      EXPECT_EQ(d.u.td.restrict_bounds, 0);
      // i = 2 reads columns 0 and 1, i = 3 columns 2 and 3. For k = 1, entry 84 expects (62, 28)
      // and entry 85 (56, 25).
      EXPECT_EQ(d.u.td.x_dephault, expected[k - 1][(i - 2) * 2] << 16);
      EXPECT_EQ(d.u.td.y_dephault, expected[k - 1][(i - 2) * 2 + 1] << 16);
    }
  }
  effect->Shutdown();
}

TEST_F(HuetrailParams, ActivateEnablesExactlyItsPointAndHandle) {
  auto effect = Load(PF_FourCC("PrMr"));
  ASSERT_TRUE(effect);
  auto inst = NewInstance(*effect);
  ASSERT_TRUE(inst);
  std::string error;
  // Updates accumulate in the instance, so only entries from this index on belong to the change
  // below.
  const size_t before = inst->UiUpdates().size();
  // Group 3 starts at 82 + 2 × 5 = 92, which puts its checkbox at 93, its point at 94 and its
  // handle at 95.
  ASSERT_TRUE(inst->UserSetsValue(93, true, &error)) << error;  // group 3's "Activate"
  const auto& updates = inst->UiUpdates();
  ASSERT_EQ(updates.size(), before + 2);
  EXPECT_EQ(updates[before].index, 94);
  EXPECT_EQ(updates[before + 1].index, 95);
  for (size_t i = before; i < updates.size(); ++i) {
    EXPECT_EQ(updates[i].def.ui_flags & PF_PUI_DISABLED, 0);
    EXPECT_EQ(updates[i].during, PF_Cmd_USER_CHANGED_PARAM);
  }

  // All groups at once: inactive groups keep their points disabled.
  const size_t all = updates.size();
  EXPECT_EQ(inst->UpdateParamsUI().err, PF_Err_NONE);
  // Six groups with two point controls each, whether or not their state changed.
  ASSERT_EQ(inst->UiUpdates().size(), all + 12);
  for (size_t i = all; i < all + 12; ++i) {
    const auto& u = inst->UiUpdates()[i];
    const bool group3 = u.index == 94 || u.index == 95;
    EXPECT_EQ((u.def.ui_flags & PF_PUI_DISABLED) == 0, group3) << u.index;
  }
  // The instance was created from the effect, so it is released before the effect shuts down.
  inst.reset();
  effect->Shutdown();
}

TEST_F(HuetrailParams, PathHostUpdatesNothingAndMissingSuiteIsQuiet) {
  auto effect = Load(PF_FourCC("KRVH"));
  ASSERT_TRUE(effect);
  auto inst = NewInstance(*effect);
  ASSERT_TRUE(inst);
  EXPECT_EQ(inst->UpdateParamsUI().err, PF_Err_NONE);
  EXPECT_TRUE(inst->UiUpdates().empty());
  inst.reset();
  effect->Shutdown();

  // Withheld before the effect loads, so that it never obtains the suite. The call must then still
  // return no error, merely leaving the panel as it is.
  host::State().switches.withheld_suites = {"PF Param Utils Suite"};
  auto point = Load(PF_FourCC("PrMr"));
  ASSERT_TRUE(point);
  auto pinst = NewInstance(*point);
  ASSERT_TRUE(pinst);
  EXPECT_EQ(pinst->UpdateParamsUI().err, PF_Err_NONE);
  EXPECT_TRUE(pinst->UiUpdates().empty());
  pinst.reset();
  point->Shutdown();
}

TEST_F(HuetrailParams, DescriptorAndGlobalFlags) {
  auto effect = Load(PF_FourCC("KRVH"));
  ASSERT_TRUE(effect);
  std::string about;
  effect->About(&about);
  EXPECT_NE(about.find("Huetrail v1.2.1.0"), std::string::npos) << about;
  EXPECT_EQ(effect->OutFlags(), 0x02000040);
  // PF_VERSION packing of 1.2.1, release stage, build 0: 1 << 19 | 2 << 15 | 1 << 11 | 3 << 9 =
  // 0x90E00. The descriptor must carry the same version and flags as the running effect reports.
  EXPECT_EQ(effect->MyVersion(), 0x90E00u);
  EXPECT_EQ(effect->Desc().name, "Huetrail");
  EXPECT_EQ(effect->Desc().category, "Korvath");
  // Projects find the effect by its match name, so changing it would orphan saved uses even if the
  // display name stayed.
  EXPECT_EQ(effect->Desc().match_name, "QOR_HUETRAIL");
  EXPECT_EQ(effect->Desc().version, 0x90E00u);
  EXPECT_EQ(effect->Desc().global_out_flags, 0x02000040u);
  effect->Shutdown();
}

}  // namespace
