// The transfer-mode popups of the image tools: which list each host gets, the item strings
// as stored, and the host mode behind each item, read against the running host's list.
#include "imagefx/common/worlds/transfer_modes.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "fake_basic_suite.h"
#include "imagefx/common/host/host_info.h"

namespace {

// Splits a popup string at each '|'. The last item needs no separator after it.
std::vector<std::string> Items(const char* names) {
  std::vector<std::string> items;
  std::stringstream in(names);
  for (std::string item; std::getline(in, item, '|');) items.push_back(item);
  return items;
}

TEST(TransferModeList, ChosenByHostVersionAndSuite) {
  // For the 25-item list the host needs major 12 with minor 10 or more and also the file import
  // suite; lacking either gives 19. Major 11 gives 15 whatever the minor is.
  struct Case {
    A_short major, minor;
    bool fim2;
    int count;
  } cases[] = {
      {11, 0, true, 15},  {11, 15, true, 15}, {12, 0, true, 19}, {12, 2, true, 19},
      {13, 2, true, 19},  // minor below 10 on a later major still gives 19
      {12, 10, false, 19}, {12, 10, true, 25}, {12, 15, true, 25},
  };
  for (const Case& c : cases) {
    FakeBasicSuite basic;
    // The text must match the fake's key exactly, as name, space, "v" and version.
    if (c.fim2) basic.present.insert("AEGP File Import Manager Suite v2");
    PF_InData in{};
    in.appl_id = PF_FourCC("KRVH");
    in.version = {c.major, c.minor};
    in.pica_basicP = &basic.suite;
    // Has to come after the version and the suite pointer are filled in and before the calls
    // below, which take no arguments and answer for the host detected last.
    DetectHost(&in);
    const std::string what = std::to_string(c.major) + "." + std::to_string(c.minor) + (c.fim2 ? " fim2" : "");
    EXPECT_EQ(TransferModeCount(), c.count) << what;
    EXPECT_EQ(static_cast<int>(Items(TransferModeNames()).size()), c.count) << what;
    // The enumerators' numeric values are the item counts themselves, so the cast can be compared
    // with the count directly.
    EXPECT_EQ(TransferModeCount(), static_cast<int>(CurrentTransferModeList())) << what;
  }
}

// Each list's string names exactly the items the mapping walks, in order.
TEST(TransferModeList, StringsMatchTheMapping) {
  for (TransferModeList list : {TransferModeList::k15, TransferModeList::k19, TransferModeList::k25}) {
    const std::vector<std::string> items = Items(TransferModeNames(list));
    // Stops here on a mismatch, so the loop does not run over items that the two sides number
    // differently.
    ASSERT_EQ(static_cast<int>(items.size()), TransferModeCount(list));
    for (std::size_t i = 0; i < items.size(); ++i) {
      const char* name = TransferModeItemName(list, static_cast<A_long>(i));
      ASSERT_NE(name, nullptr);
      EXPECT_EQ(items[i], name) << TransferModeCount(list) << " item " << i;
    }
    // The index one past the last item has no name; null marks the end of the list.
    EXPECT_EQ(TransferModeItemName(list, TransferModeCount(list)), nullptr);
  }
}

TEST(TransferModeList, PopupValueToHostMode) {
  using L = TransferModeList;
  // The same label can stand for different modes: "Color Burn" is PF_Xfer_COLOR_BURN in the
  // 19-item list but PF_Xfer_COLOR_BURN2 in the 25-item one, where the former mode is called
  // "Classic Color Burn". Positions move as well: "Difference" is value 11, 13 or 18.
  struct Case {
    L list;
    A_long popup;  // 1-based
    const char* name;
    PF_TransferMode mode;
  } cases[] = {
      {L::k15, 1, "Normal", PF_Xfer_NONE},        {L::k19, 1, "Normal", PF_Xfer_NONE},
      {L::k25, 1, "Normal", PF_Xfer_NONE},        {L::k15, 5, "Add", PF_Xfer_ADD},
      {L::k19, 5, "Color Burn", PF_Xfer_COLOR_BURN}, {L::k25, 5, "Color Burn", PF_Xfer_COLOR_BURN2},
      {L::k25, 6, "Classic Color Burn", PF_Xfer_COLOR_BURN}, {L::k19, 9, "Color Dodge", PF_Xfer_COLOR_DODGE},
      {L::k25, 10, "Color Dodge", PF_Xfer_COLOR_DODGE2},    {L::k25, 11, "Classic Color Dodge", PF_Xfer_COLOR_DODGE},
      {L::k15, 11, "Difference", PF_Xfer_DIFFERENCE},       {L::k19, 13, "Difference", PF_Xfer_DIFFERENCE},
      {L::k25, 18, "Difference", PF_Xfer_DIFFERENCE2},      {L::k25, 19, "Classic Difference", PF_Xfer_DIFFERENCE},
      {L::k25, 15, "Linear Light", PF_Xfer_LINEAR_LIGHT},   {L::k25, 16, "Vivid Light", PF_Xfer_VIVID_LIGHT},
      {L::k25, 17, "Pin Light", PF_Xfer_PIN_LIGHT},         {L::k19, 14, "Exclusion", PF_Xfer_EXCLUSION},
      {L::k15, 15, "Luminosity", PF_Xfer_LUMINOSITY},       {L::k19, 19, "Alpha Add", PF_Xfer_ALPHA_ADD},
      {L::k25, 25, "Alpha Add", PF_Xfer_ALPHA_ADD},         {L::k15, 2, "Dissolve", PF_Xfer_DISSOLVE},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(static_cast<int>(c.list)) + " value " + std::to_string(c.popup);
    // Popup values count from 1 and the list functions from 0, hence the subtraction. Value 5 of
    // the 15-item list is index 4, "Add".
    EXPECT_STREQ(TransferModeItemName(c.list, c.popup - 1), c.name) << what;
    EXPECT_EQ(TransferModeFromPopup(c.list, c.popup - 1), c.mode) << what;
  }
}

// A value stored by a host with a longer list reads as "Normal" on a host with a shorter one.
TEST(TransferModeList, IndexOutsideTheListIsNormal) {
  for (TransferModeList list : {TransferModeList::k15, TransferModeList::k19, TransferModeList::k25}) {
    // −1 is what a popup value of 0 becomes after that subtraction.
    EXPECT_EQ(TransferModeFromPopup(list, -1), PF_Xfer_NONE);
    // The count is the first index past the end, so this checks the exact upper limit, and the
    // next line a value far beyond it.
    EXPECT_EQ(TransferModeFromPopup(list, TransferModeCount(list)), PF_Xfer_NONE);
    EXPECT_EQ(TransferModeFromPopup(list, 1000000), PF_Xfer_NONE);
  }
  EXPECT_EQ(TransferModeFromPopup(TransferModeList::k15, 20), PF_Xfer_NONE);  // "Exclusion" of 25
}

}  // namespace
