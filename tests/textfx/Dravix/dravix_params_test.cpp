// Dravix's parameter list as hosts get it: with groups and path suites (57), without path
// suites (56, the ids behind "Text Path" one lower), and on 'PrMr' without groups or path; the
// stored ids and texts spot-checked, and a refused add.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/effect.h"
#include "host/host_state.h"
#include "tests/support/host_fixture.h"
#include "tests/support/test_paths.h"
#include "tests/textfx/Dravix/dravix_host.h"

namespace {

// One parameter to spot-check. The index goes straight into Params(), where entry 0 is the input
// layer, so the module's own parameters begin at 1.
struct Expected {
  int index;             // host position
  PF_ParamType type;
  const char* name;      // "" for check boxes
  const char* label;     // check boxes; else null
  A_long id;
};

// One host identity and the parameter list expected on it. The spots are a sample; the count and
// the unique-id check cover the whole list.
struct HostCase {
  const char* title;
  // Exactly four characters: the test reads this pointer as an array of five, terminator included.
  const char* appl_id;
  A_short major, minor;
  bool withhold_path;
  // One more than the last index: 57 means entries 0 to 56.
  size_t count;  // parameters including the input layer
  std::vector<Expected> spots;
};

// The table is built on the first call, so it is ready when test registration asks for it,
// whatever the order of static initialisation. Ids are not positions: "Hinting" stands at 47 with
// id 52. Without "Text Path" (id 48), the ids 49, 50 and 51 each drop by one, while "Reverse
// Direction" keeps 55. The count without groups follows as 57 - 8 - 1 = 48.
const std::vector<HostCase>& Cases() {
  static const std::vector<HostCase> cases = {
      {"WithPath", "KRVH", 13, 2, false, 57,
       {{1, PF_Param_CHECKBOX, "", "Random Characters", 1},
        {2, PF_Param_GROUP_START, "Characters", nullptr, 2},
        {14, PF_Param_POPUP, "Character Limits", nullptr, 63},
        {17, PF_Param_GROUP_END, "", nullptr, 17},
        {33, PF_Param_CHECKBOX, "", "Auto-point size/spacing", 33},
        {46, PF_Param_SLIDER, "Randomness Seed", nullptr, 46},
        {47, PF_Param_CHECKBOX, "", "Hinting", 52},
        {48, PF_Param_CHECKBOX, "", "Composite On Original", 62},
        {49, PF_Param_GROUP_START, "Path Controls", nullptr, 47},
        {50, PF_Param_POPUP, "Preset Path", nullptr, 53},
        {51, PF_Param_FIX_SLIDER, "Path Size", nullptr, 54},
        {52, PF_Param_PATH, "Text Path", nullptr, 48},
        {53, PF_Param_CHECKBOX, "", "Orient Characters to Path", 49},
        {54, PF_Param_CHECKBOX, "", "Reverse Direction", 55},
        {55, PF_Param_ANGLE, "Path Start/End Point", nullptr, 50},
        {56, PF_Param_GROUP_END, "", nullptr, 51}}},
      {"WithoutPathSuites", "KRVH", 13, 2, true, 56,
       {{49, PF_Param_GROUP_START, "Path Controls", nullptr, 47},
        {51, PF_Param_FIX_SLIDER, "Path Size", nullptr, 54},
        {52, PF_Param_CHECKBOX, "", "Orient Characters to Path", 48},
        {53, PF_Param_CHECKBOX, "", "Reverse Direction", 55},
        {54, PF_Param_ANGLE, "Path Start/End Point", nullptr, 49},
        {55, PF_Param_GROUP_END, "", nullptr, 50}}},
      // No groups: the eight group entries and "Text Path" are absent.
      {"Premiere", "PrMr", 12, 0, false, 48,
       {{1, PF_Param_CHECKBOX, "", "Random Characters", 1},
        {2, PF_Param_FIX_SLIDER, "Font Size", nullptr, 3},
        {13, PF_Param_POPUP, "Character Limits", nullptr, 63},
        {16, PF_Param_POINT, "Center of Streams", nullptr, 19},
        {41, PF_Param_CHECKBOX, "", "Hinting", 52},
        {42, PF_Param_CHECKBOX, "", "Composite On Original", 62},
        {43, PF_Param_POPUP, "Preset Path", nullptr, 53},
        {45, PF_Param_CHECKBOX, "", "Orient Characters to Path", 48},
        {46, PF_Param_CHECKBOX, "", "Reverse Direction", 55},
        {47, PF_Param_ANGLE, "Path Start/End Point", nullptr, 49}}},
      {"OldApi", "KRVH", 11, 0, false, 48, {{43, PF_Param_POPUP, "Preset Path", nullptr, 53}}},
  };
  return cases;
}

class DravixParamsTest : public host_test::HostTest, public testing::WithParamInterface<HostCase> {};

TEST_P(DravixParamsTest, ListMatchesTheHost) {
  const HostCase& c = GetParam();
  // Identity and withheld suites must be set before StartDravix, because the module declares its
  // parameters while starting. The cast gives PF_FourCC the array type that a literal such as
  // "PrMr" has.
  host::State().identity = {PF_FourCC(*reinterpret_cast<const char(*)[5]>(c.appl_id)), c.major, c.minor};
  if (c.withhold_path) host::State().switches.withheld_suites = {"PF Path Query Suite"};
  std::string error;
  auto effect = dravix_test::StartDravix(&error);
  ASSERT_NE(effect, nullptr) << error;
  const auto& params = effect->Params();
  // ASSERT, not EXPECT: the loop below indexes params by position, and a shorter list would be
  // read past its end.
  ASSERT_EQ(params.size(), c.count);
  EXPECT_EQ(effect->DeclaredNumParams(), static_cast<A_long>(c.count));
  for (const host::Message& m : effect->Messages()) EXPECT_EQ(m.text.find("num_params"), std::string::npos) << m.text;

  for (const Expected& e : c.spots) {
    // Adds the position to every failure message in this pass, as the checks themselves do not
    // show which parameter they concern.
    SCOPED_TRACE(e.index);
    const host::ParamDefinition& p = params[static_cast<size_t>(e.index)];
    EXPECT_EQ(p.Type(), e.type);
    EXPECT_EQ(p.Name(), e.name);
    EXPECT_EQ(p.DiskId(), e.id);
    // Only check boxes carry a label in the table; their name is empty, so the label is what tells
    // them apart.
    if (e.label != nullptr) {
      EXPECT_EQ(p.Label(), e.label);
    }
    EXPECT_EQ(p.Flags(), 0);
    EXPECT_EQ(p.Def().ui_flags, 0);
  }
  // Every disk id once.
  std::vector<A_long> ids;
  // Starts at 1 to leave out the input layer, which is not one of the module's own parameters.
  for (size_t i = 1; i < params.size(); ++i) ids.push_back(params[i].DiskId());
  std::sort(ids.begin(), ids.end());
  // Sorting puts equal ids side by side, so a list such as 1, 2, 2 would stop at the first 2
  // instead of reaching the end.
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
  // The effect is a local, gone before TearDown looks for outstanding resources, so the test shuts
  // it down itself.
  effect->Shutdown();
}

// The title becomes the last part of the test's name, so titles must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Hosts, DravixParamsTest, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.title); });

// Runs on the identity that SetUp restores instead of on each HostCase. The positions used below
// are those of the "WithPath" list, for example 14 for "Character Limits" and 50 for "Preset
// Path".
class DravixParamsDefaultsTest : public host_test::HostTest {};

TEST_F(DravixParamsDefaultsTest, TextsRangesAndDefaultsAreAsStored) {
  std::string error;
  auto effect = dravix_test::StartDravix(&error);
  ASSERT_NE(effect, nullptr) << error;
  const auto& p = effect->Params();
  EXPECT_EQ(p[14].PopupNames(), "Off|Characters|Symbols");
  EXPECT_EQ(p[14].Def().u.pd.num_choices, 3);
  // Popup values count from 1, so this default is "Off", the first of the three names.
  EXPECT_EQ(p[14].Def().u.pd.dephault, 1);
  EXPECT_EQ(p[50].PopupNames(),
            "None|Spiral|Circle|Wave|Double Wave|Square Spiral|Square Wave|Triangle|Infinity");
  EXPECT_EQ(p[50].Def().u.pd.num_choices, 9);

  // Fixed sliders hold 16.16 numbers, the value times 65536: the default 16 << 16 is 1048576 and
  // stands for 16.0. The valid range limits what can be entered, the slider range only what the
  // slider spans.
  const PF_FixedSliderDef& size = p[3].Def().u.fd;
  EXPECT_EQ(size.valid_min, 1 << 16);
  EXPECT_EQ(size.valid_max, 10000 << 16);
  EXPECT_EQ(size.slider_max, 1000 << 16);
  EXPECT_EQ(size.dephault, 16 << 16);
  EXPECT_EQ(size.precision, 1);
  EXPECT_EQ(size.display_flags, 0);
  EXPECT_EQ(p[13].Def().u.fd.display_flags, PF_ValueDisplayFlag_PERCENT);  // "Color Blending"
  EXPECT_EQ(p[42].Def().u.fd.dephault, 1 << 16);                           // "Opacity"
  // Written as a product because shifting a negative number left is undefined before C++20. The
  // result, -65536000, fits in 32 bits.
  EXPECT_EQ(p[36].Def().u.fd.valid_min, -1000 * 65536);                    // "Space Between Characters"

  // PF_Pixel holds alpha first, so this is an opaque grey; memcmp compares all four channels at
  // once.
  const PF_Pixel grey = {255, 192, 192, 192};
  EXPECT_EQ(std::memcmp(&p[11].Def().u.cd.dephault, &grey, sizeof grey), 0);
  EXPECT_EQ(p[19].Def().u.td.x_dephault, 50 << 16);
  // Angles are 16.16 degrees too, unlike the plain integers of the PF_Param_SLIDER entries below.
  EXPECT_EQ(p[28].Def().u.ad.dephault, 180 << 16);  // "Direction of Streams"
  EXPECT_EQ(p[46].Def().u.sd.valid_min, INT32_MIN);
  EXPECT_EQ(p[46].Def().u.sd.valid_max, INT32_MAX);
  EXPECT_EQ(p[15].Def().u.sd.dephault, 33);
  EXPECT_EQ(p[16].Def().u.sd.dephault, 126);
  EXPECT_EQ(p[21].Def().u.sd.dephault, 10);
  EXPECT_EQ(p[22].Def().u.sd.dephault, 24);
  effect->Shutdown();
}

TEST_F(DravixParamsDefaultsTest, ARefusedAddEndsTheSetupWithItsError) {
  // Refuses the fifth add. Four have succeeded by then, which with the input layer makes the five
  // entries expected below.
  host::State().switches.fail_add_param_at = 5;
  std::string error;
  // Loads the module directly, since StartDravix turns any failed Start into null and the error
  // code and partial list could not be checked.
  auto effect = host::Effect::Load(host_test::PluginsFolder() + "/Dravix.aex", &error);
  ASSERT_NE(effect, nullptr) << error;
  EXPECT_EQ(effect->Start(), PF_Err_OUT_OF_MEMORY);
  EXPECT_EQ(effect->Params().size(), 5u);  // the input layer and the four adds before
  effect->Shutdown();
}

}  // namespace
