// Phosvel's parameter list on every kind of host: ids that do not follow the positions,
// types and names, the list without group markers ('PrMr', API 11) or without the kerning
// block ('AVX1', API 11), and the values a stored project finds by id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/host_fixture.h"
#include "tests/textfx/common/param_list_expectation.h"
#include "tests/textfx/common/text_render_host.h"

namespace {

using text_param_test::Entry;
using text_param_test::HostCase;

// Compares the declared parameters with a table on each of four host kinds, then checks defaults
// and the lookup of a stored value on one started module. In this effect ids and positions differ
// widely, and the tests use both: the table pairs them by its order, Params() and ValueAt take
// positions, and a "#" key takes an id. Moving a row therefore shifts the indices in the defaults
// test, while changing an id breaks the link to stored values.
constexpr PF_ParamType GS = PF_Param_GROUP_START, GE = PF_Param_GROUP_END, FS = PF_Param_FIX_SLIDER,
                       SL = PF_Param_SLIDER, CB = PF_Param_CHECKBOX, PU = PF_Param_POPUP, CO = PF_Param_COLOR,
                       PT = PF_Param_POINT, AR = PF_Param_ARBITRARY_DATA, AN = PF_Param_ANGLE;

// The order of the rows is the position in the list, counted from 1 because the input layer is 0.
// Id 2, for example, is the 43rd row, and ids 50 to 57 come before 31. Ids 47 and 48 do not occur.
// True marks the kerning block, which has its own group start and end.
const std::vector<Entry> kFullList = {
    {1, CB, "Random Characters", false}, {4, GS, "Character Attributes", false}, {5, FS, "Font Size", false},
    {6, FS, "Font Size Randomness", false}, {7, FS, "Rate of Change of Characters", false},
    {8, FS, "ROC Randomness", false}, {9, GE, "", false}, {10, GS, "Main Setup", false},
    {11, PT, "Starting Point", false}, {12, SL, "Length of Lines", false}, {13, FS, "Length Randomness", false},
    {14, FS, "Scroll Speed", false}, {15, CO, "Color", false}, {16, CO, "Random Color", false},
    {17, FS, "Frequency of Random Color", false}, {18, CB, "Vertical Alignment", false},
    {19, CB, "Lock to Grid", false}, {20, GE, "", false}, {21, GS, "Line Spacing and Setup", false},
    {22, FS, "Space Between Lines", false}, {23, FS, "SBL Randomness", false},
    {24, FS, "Space Between Characters", false}, {25, FS, "SBC Randomness", false},
    {26, FS, "Frequency of Overwrite", false}, {27, AN, "Direction of Lines", false},
    {28, FS, "Display Speed", false}, {29, CB, "DS Controls Scroll Speed", false}, {30, GE, "", false},
    {50, GS, "Type and Cursor Setup", false}, {51, FS, "Text Blink Speed", false}, {52, CB, "Invert", false},
    {53, PU, "Cursor", false}, {54, CB, "Use Cursor Color", false}, {55, CO, "Cursor Color", false},
    {56, FS, "Cursor Blink Speed", false}, {57, GE, "", false}, {31, AN, "Time Offset", false},
    {32, SL, "Randomness Seed", false}, {39, CB, "Hinting", false}, {49, CB, "Composite On Original", false},
    {33, GS, "Preset Characters", false}, {58, PU, "Character Limits", false},
    {2, SL, "Lower Character Limit", false}, {3, SL, "Upper Character Limit", false},
    {59, CB, "Hexadecimal Only", false}, {37, CB, "Binary Only", false}, {34, CB, "Characters Only", false},
    {40, CB, "Lowercase Only", false}, {35, CB, "Capitals Only", false}, {36, CB, "Numbers Only", false},
    {38, GE, "", false}, {41, GS, "Kerning", true}, {42, CB, "Show Kerning Pair", true},
    {43, AR, "Kerning Data", true}, {44, SL, "Kerning Pair", true}, {45, FS, "Kerning Amount", true},
    {46, GE, "", true},
};

// Each HostCase runs as a test of its own on a fresh fixture, so one host's settings do not reach
// the next.
class PhosvelParamsTest : public host_test::HostTest, public testing::WithParamInterface<HostCase> {};

TEST_P(PhosvelParamsTest, DeclaresTheListTheHostOffers) {
  text_param_test::ExpectDeclaredList("Phosvel", GetParam(), kFullList);
}

// 57 rows and the input layer make 58. Leaving out the six kerning rows gives 52, and leaving out
// the twelve group markers gives 46. Without both it is 58 - 6 - 10 = 42, since two markers are
// already gone with the kerning block.
INSTANTIATE_TEST_SUITE_P(Hosts, PhosvelParamsTest,
                         testing::Values(HostCase{"KRVH", 13, 2, true, true, 58}, HostCase{"AVX1", 12, 1, true, false, 52},
                                         HostCase{"PrMr", 12, 0, false, true, 46},
                                         HostCase{"KRVH", 11, 0, false, false, 42}));

// A plain fixture, so that the defaults are checked once and not for each host case.
class PhosvelDefaultsTest : public host_test::HostTest {};

TEST_F(PhosvelDefaultsTest, KeepsTheStoredDefaultsAndFindsValuesById) {
  std::string error;
  auto effect = text_render_test::StartModule("Phosvel", &error);
  ASSERT_NE(effect, nullptr) << error;
  const auto& p = effect->Params();
  // Indices are positions in the full list with its group markers: 9 is Starting Point, whose id
  // is 11.
  EXPECT_EQ(p[9].Def().u.td.x_value, 0);
  EXPECT_EQ(p[9].Def().u.td.y_value, 100 << 16);
  EXPECT_EQ(p[10].Def().u.sd.value, 40);
  // Scroll Speed is 2.0 in 16.16 fixed point.
  EXPECT_EQ(p[12].Def().u.fd.value, 2 << 16);
  // A popup stores the number of the choice, so the order of these names matters as much as their
  // wording.
  EXPECT_EQ(p[32].PopupNames(), "None|Leading Square|Inverted Square|Leading Line|Underline|Vertical Bar");
  EXPECT_EQ(p[42].PopupNames(), "Off|Characters|Symbols");
  EXPECT_EQ(p[43].Def().u.sd.value, 33);
  // The slider itself ends at 255, but a typed value may go up to 65535.
  EXPECT_EQ(p[43].Def().u.sd.valid_max, 65535);
  EXPECT_EQ(p[43].Def().u.sd.slider_max, 255);
  EXPECT_EQ(p[44].Def().u.sd.value, 126);

  // A project that stores "Lower Character Limit" under id 2 finds it at position 43.
  auto inst = text_render_test::NewInstance(*effect, nullptr, {{"#2", 65}});
  ASSERT_NE(inst, nullptr);
  PF_ParamDef def;
  // Reads by position at time 0. The stored 65 differs from the default 33, so finding it shows
  // that the value came in through its id.
  inst->ValueAt(43, 0, &def);
  EXPECT_EQ(def.u.sd.value, 65);
  // The instance was made from the effect, so it is released before the effect shuts down.
  inst.reset();
  effect->Shutdown();
}

}  // namespace
