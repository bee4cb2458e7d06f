// Quillon's parameter list on every kind of host: the full list with its ids, types and
// names, the same list without group markers ('PrMr', API 11) or without the kerning block
// ('AVX1', API 11), and the defaults that stored projects rely on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/host_fixture.h"
#include "tests/textfx/common/param_list_expectation.h"
#include "tests/textfx/common/text_render_host.h"

namespace {

using text_param_test::Entry;
using text_param_test::HostCase;

// Holds the parameter list to a fixed table on four host kinds and pins the defaults, ranges,
// flags and popup texts of one started module. The host test takes its expected total from the
// HostCase and its rows from the table. The defaults test reads by position, which in this list
// equals the id up to 39.
constexpr PF_ParamType GS = PF_Param_GROUP_START, GE = PF_Param_GROUP_END, FS = PF_Param_FIX_SLIDER,
                       SL = PF_Param_SLIDER, CB = PF_Param_CHECKBOX, PU = PF_Param_POPUP, CO = PF_Param_COLOR,
                       PT = PF_Param_POINT, AR = PF_Param_ARBITRARY_DATA;

// Rows stand in declaration order. There is no id 40, so Composite On Original has id 41 at
// position 40. The rows marked true are the kerning block, ids 32 to 37, which a host may lack as
// a whole.
const std::vector<Entry> kFullList = {
    {1, GS, "Character Attributes", false}, {2, FS, "Font Size", false}, {3, FS, "Font Size Randomness", false},
    {4, GE, "", false}, {5, GS, "Main Setup", false}, {6, PT, "Position", false}, {7, CO, "Color", false},
    {8, CO, "Color 2", false}, {9, FS, "Color Blend", false}, {10, CB, "Random Color", false},
    {11, PU, "Alignment", false}, {12, GE, "", false}, {13, GS, "Line Spacing", false},
    {14, FS, "Tracking", false}, {15, FS, "Tracking Randomness", false}, {16, FS, "Leading", false},
    {17, FS, "Leading Randomness", false}, {18, GE, "", false}, {19, GS, "Type and Cursor Setup", false},
    {20, FS, "Completion", false}, {21, FS, "Completion Randomness", false}, {22, PU, "Quillon", false},
    {23, CB, "Overwrite", false}, {24, CB, "Don't Scroll", false}, {25, FS, "Text Blink Speed", false},
    {26, CB, "Invert", false}, {27, PU, "Cursor", false}, {28, CB, "Use Cursor Color", false},
    {29, CO, "Cursor Color", false}, {30, FS, "Cursor Blink Speed", false}, {31, GE, "", false},
    {32, GS, "Kerning", true}, {33, CB, "Show Kerning Pair", true}, {34, AR, "Kerning Data", true},
    {35, SL, "Kerning Pair", true}, {36, FS, "Kerning Amount", true}, {37, GE, "", true},
    {38, SL, "Randomness Seed", false}, {39, CB, "Hinting", false}, {41, CB, "Composite On Original", false},
};

// The host setup comes from HostTest and the case from WithParamInterface, which adds GetParam
// without a second testing::Test base.
class QuillonParamsTest : public host_test::HostTest, public testing::WithParamInterface<HostCase> {};

TEST_P(QuillonParamsTest, DeclaresTheListTheHostOffers) {
  text_param_test::ExpectDeclaredList("Quillon", GetParam(), kFullList);
}

// The two flags stand for group markers and kerning block. 40 rows and the input layer make 41;
// without kerning 41 - 6 = 35, without the ten markers 31, and without both 41 - 6 - 8 = 27.
INSTANTIATE_TEST_SUITE_P(Hosts, QuillonParamsTest,
                         testing::Values(HostCase{"KRVH", 13, 2, true, true, 41}, HostCase{"AVX1", 12, 1, true, false, 35},
                                         HostCase{"PrMr", 12, 0, false, true, 31},
                                         HostCase{"KRVH", 11, 0, false, false, 27}));

// Separate from the parameterised fixture, because these checks need one start of the module and
// no host case.
class QuillonDefaultsTest : public host_test::HostTest {};

TEST_F(QuillonDefaultsTest, KeepsTheStoredDefaultsAndPopups) {
  std::string error;
  auto effect = text_render_test::StartModule("Quillon", &error);
  // Ends the test with the module's message if the start failed, before effect is used.
  ASSERT_NE(effect, nullptr) << error;
  const auto& p = effect->Params();
  EXPECT_EQ(p[2].Def().u.fd.value, 16 << 16);
  // 10000 << 16 is 655360000 and still fits the signed 32-bit value; a 16.16 number ends just
  // below 32768.
  EXPECT_EQ(p[2].Def().u.fd.valid_max, 10000 << 16);
  EXPECT_EQ(p[6].Def().u.td.x_value, 50 << 16);
  const PF_Pixel grey = p[7].Def().u.cd.value;
  EXPECT_EQ(grey.alpha, 255);
  EXPECT_EQ(grey.red, 192);
  // Compared as a whole, so any further display flag would fail here.
  EXPECT_EQ(p[9].Def().u.fd.display_flags, PF_ValueDisplayFlag_PERCENT);
  EXPECT_EQ(p[11].PopupNames(), "Left|Center|Right");
  EXPECT_EQ(p[14].Def().u.fd.value, 1 << 16);
  EXPECT_EQ(p[22].PopupNames(), "Normal|Random|Lefty");
  EXPECT_EQ(p[27].PopupNames(), "None|Leading Square|Inverted Square|Leading Line|Underline|Vertical Bar");
  // The count is stored apart from the names, so both have to change when a choice is added.
  EXPECT_EQ(p[27].Def().u.pd.num_choices, 6);
  EXPECT_EQ(p[34].Flags(), PF_ParamFlag_COLLAPSE_TWIRLY);
  // Flags are compared for equality, so one that is added or lost fails as well.
  EXPECT_EQ(p[35].Flags(), 0x62);
  EXPECT_EQ(p[36].Def().ui_flags, PF_PUI_STD_CONTROL_ONLY);
  // Written as a subtraction because 2147483648 does not fit an int and the minus sign is applied
  // only afterwards. The seed may take the whole int range, negative values included.
  EXPECT_EQ(p[38].Def().u.sd.valid_min, -2147483647 - 1);
  EXPECT_EQ(p[38].Def().u.sd.valid_max, 2147483647);
  effect->Shutdown();
}

}  // namespace
