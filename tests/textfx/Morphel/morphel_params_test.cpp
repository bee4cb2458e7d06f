// Morphel's parameter list on every kind of host: ids, types and names, the list without
// group markers ('PrMr', API 11) or without the kerning block ('AVX1', API 11), and defaults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/host_fixture.h"
#include "tests/textfx/common/param_list_expectation.h"
#include "tests/textfx/common/text_render_host.h"

namespace {

using text_param_test::Entry;
using text_param_test::HostCase;

// Checks the declared parameters in two ways: against a table of ids, types and names on each of
// four host kinds, and against fixed defaults and popup texts on one started module. The table
// holds the longest list. The parameterised test passes it with a HostCase to ExpectDeclaredList,
// and the flags of the case say which entries that host goes without.
constexpr PF_ParamType GS = PF_Param_GROUP_START, GE = PF_Param_GROUP_END, FS = PF_Param_FIX_SLIDER,
                       SL = PF_Param_SLIDER, CB = PF_Param_CHECKBOX, PU = PF_Param_POPUP, CO = PF_Param_COLOR,
                       PT = PF_Param_POINT, AR = PF_Param_ARBITRARY_DATA, AN = PF_Param_ANGLE;

// Entries stand in declaration order, and true marks the six of the kerning block. Ids equal
// positions up to 33; then id 139 stands at position 34 and id 129 at 35, so the two must not be
// mixed up. Position 0 is the input layer and is not listed.
const std::vector<Entry> kFullList = {
    {1, GS, "Main Setup", false}, {2, PT, "Text Position", false}, {3, FS, "Font Size", false},
    {4, FS, "Font Size Randomness", false}, {5, FS, "FS Rate of Change", false},
    {6, FS, "FS ROC Randomness", false}, {7, PU, "Font Size Groups", false},
    {8, FS, "Font Rate of Change", false}, {9, FS, "Font ROC Randomness", false},
    {10, CB, "Randomize Font", false}, {11, SL, "Font Selector", false}, {12, CO, "Color", false},
    {13, AN, "Character Rotation", false}, {14, FS, "Rotation Randomness", false},
    {15, CB, "Vertical Writing", false}, {16, GE, "", false}, {17, GS, "Spacing", false},
    {18, FS, "Tracking", false}, {19, FS, "Leading", false}, {20, PU, "Alignment", false},
    {21, FS, "Baseline Shift", false}, {22, FS, "Baseline Shift Randomness", false},
    {23, FS, "BS Rate of Change", false}, {24, FS, "BS ROC Randomness", false}, {25, GE, "", false},
    {26, GS, "Kerning", true}, {27, CB, "Show Kerning Pair", true}, {28, AR, "Kerning Data", true},
    {29, SL, "Kerning Pair", true}, {30, FS, "Kerning Amount", true}, {31, GE, "", true},
    {32, SL, "Randomness Seed", false}, {33, CB, "Hinting", false}, {139, CB, "Force Fixed Width", false},
    {129, CB, "Composite On Original", false},
};

// HostTest already brings in testing::Test, so only WithParamInterface is added; TestWithParam
// would add a second Test base.
class MorphelParamsTest : public host_test::HostTest, public testing::WithParamInterface<HostCase> {};

TEST_P(MorphelParamsTest, DeclaresTheListTheHostOffers) {
  text_param_test::ExpectDeclaredList("Morphel", GetParam(), kFullList);
}

// The last number counts the input layer too: 35 entries + 1 = 36. Without the kerning block 36 -
// 6 = 30, without the six group markers also 30, and without both 36 - 6 - 4 = 26, because two of
// the markers belong to the kerning block.
INSTANTIATE_TEST_SUITE_P(Hosts, MorphelParamsTest,
                         testing::Values(HostCase{"KRVH", 13, 2, true, true, 36}, HostCase{"AVX1", 12, 1, true, false, 30},
                                         HostCase{"PrMr", 12, 0, false, true, 30},
                                         HostCase{"KRVH", 11, 0, false, false, 26}));

class MorphelDefaultsTest : public host_test::HostTest {};

TEST_F(MorphelDefaultsTest, KeepsTheStoredDefaultsAndPopups) {
  std::string error;
  auto effect = text_render_test::StartModule("Morphel", &error);
  ASSERT_NE(effect, nullptr) << error;
  const auto& p = effect->Params();
  const PF_Pixel black = p[12].Def().u.cd.value;
  EXPECT_EQ(black.alpha, 255);
  // The channels are added as int, so the sum cannot wrap and is 0 only if each channel is 0.
  EXPECT_EQ(black.red + black.green + black.blue, 0);
  EXPECT_EQ(p[7].PopupNames(), "Lines|Words|Characters");
  EXPECT_EQ(p[20].PopupNames(), "Left|Center|Right|Justified");
  EXPECT_EQ(p[11].Def().u.sd.valid_min, 1);
  EXPECT_EQ(p[11].Def().u.sd.valid_max, 5);
  // Fixed sliders hold 16.16 values, so 1 << 16 is a Tracking of 1.0.
  EXPECT_EQ(p[18].Def().u.fd.value, 1 << 16);
  effect->Shutdown();
}

}  // namespace
