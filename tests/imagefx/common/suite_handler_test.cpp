// The suite table: acquire once, release in the fixed order under the same name and
// version, failed acquisitions, reserved slots, and Close followed by destruction.
#include "imagefx/common/suites/suite_handler.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "fake_basic_suite.h"
#include "imagefx/common/errors/ae_exception.h"

namespace {

// Builds the text by which the fake host knows a suite, both in its present set and in its log.
// The slot must be a named one, since a std::string cannot be made from a null name.
std::string Key(int slot) {
  const auto& s = SuiteHandler::Slots()[slot];
  return std::string(s.name) + " v" + std::to_string(s.version);
}

TEST(SuiteHandlerTable, NamesAreByteExactAndTheOrderCoversEveryUsedSlot) {
  const auto& slots = SuiteHandler::Slots();
  EXPECT_STREQ(slots[44].name, "PF Path Query Suite");
  EXPECT_STREQ(slots[45].name, "PF Path Data Suite");
  EXPECT_STREQ(slots[46].name, "PF Param Utils Suite");
  EXPECT_STREQ(slots[58].name, "AEGP File Import Manager Suite");
  EXPECT_EQ(slots[58].version, 2);
  EXPECT_STREQ(slots[62].name, "PF iterate16 Suite");
  EXPECT_STREQ(slots[74].name, "AE Plugin Helper Suite2");
  EXPECT_STREQ(slots[97].name, "PF ColorParamSuite");
  EXPECT_STREQ(slots[101].name, "PF Color16 Suite");
  const std::set<int> reserved = {16, 53, 67, 76, 77, 96, 98};
  std::set<int> ordered(SuiteHandler::ReleaseOrder().begin(), SuiteHandler::ReleaseOrder().end());
  // The seven reserved slots and these 95 make up all 102. The loop then checks slot by slot that
  // a slot has a name and a place in the release order exactly when it is not reserved.
  EXPECT_EQ(ordered.size(), 95u);
  for (int slot = 0; slot < SuiteHandler::kSlots; ++slot) {
    EXPECT_EQ(slots[slot].name == nullptr, reserved.count(slot) == 1) << slot;
    EXPECT_EQ(ordered.count(slot) == 1, reserved.count(slot) == 0) << slot;
  }
}

TEST(SuiteHandler, AcquiresOnceAndReleasesUnderTheSameNameAndVersion) {
  FakeBasicSuite basic;
  // The fake grants just these suites. They are acquired below as 46, 44 and 2, within a block
  // whose end runs the table's destructor.
  basic.present = {Key(46), Key(44), Key(2)};
  {
    SuiteHandler table(&basic.suite);
    const void* first = table.ParamUtilsSuite();
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(table.ParamUtilsSuite(), first);
    table.PathQuerySuite();
    table.Suite(2);
    // Four calls but three entries: the second request for slot 46 was answered from the table
    // without asking the host.
    EXPECT_EQ(basic.log.size(), 3u);
  }
  // Release order: 2 first, then 44, then 46.
  ASSERT_EQ(basic.log.size(), 6u);
  EXPECT_EQ(basic.log[3], "release AEGP Marker Suite v1");
  EXPECT_EQ(basic.log[4], "release PF Path Query Suite v1");
  EXPECT_EQ(basic.log[5], "release PF Param Utils Suite v1");
  EXPECT_EQ(basic.outstanding, 0);
}

TEST(SuiteHandler, UnusedTableReleasesNothing) {
  FakeBasicSuite basic;
  { SuiteHandler table(&basic.suite); }
  EXPECT_TRUE(basic.log.empty());
}

TEST(SuiteHandler, CloseThenDestructionReleasesOnce) {
  FakeBasicSuite basic;
  basic.present = {Key(45)};
  {
    SuiteHandler table(&basic.suite);
    table.PathDataSuite();
    // Close releases the suite and clears the slot. The second Close and the destructor then find
    // nothing held, so the log ends with one acquisition and one release.
    table.Close();
    EXPECT_FALSE(table.Holds(45));
    table.Close();
  }
  EXPECT_EQ(basic.log.size(), 2u);
  EXPECT_EQ(basic.outstanding, 0);
}

TEST(SuiteHandler, RefusedAcquisitionsThrowSuiteNotFound) {
  FakeBasicSuite basic;
  // The host reports success for this suite but hands back a null table, which must be treated as
  // a refusal.
  basic.null_with_success = {Key(58)};
  SuiteHandler table(&basic.suite);
  struct Case {
    const char* what;
    int slot;
  } cases[] = {{"refused", 44}, {"success with a null table", 58}, {"reserved", 16}, {"out of range", 102},
               {"negative", -1}};
  for (const Case& c : cases) {
    try {
      table.Suite(c.slot);
      ADD_FAILURE() << c.what;
    } catch (const SuiteNotFound& e) {
      EXPECT_EQ(e.code, 13) << c.what;
      EXPECT_STREQ(e.message, "Suite not found") << c.what;
    }
    // Holds is asked only about indexes within the table; 102 and −1 are skipped.
    if (c.slot >= 0 && c.slot < SuiteHandler::kSlots) {
      EXPECT_FALSE(table.Holds(c.slot)) << c.what;
    }
  }
  // Reserved and unknown slots never reach the host.
  EXPECT_EQ(basic.log.size(), 2u);
}

// The constructor itself must throw, before any suite is asked for.
TEST(SuiteHandler, NullBasicSuiteThrows) { EXPECT_THROW(SuiteHandler table(nullptr), SuiteNotFound); }

TEST(SuiteHandler, EveryNamedSlotIsAcquiredAndReleasedInTheGivenOrder) {
  FakeBasicSuite basic;
  for (int slot = 0; slot < SuiteHandler::kSlots; ++slot)
    if (SuiteHandler::Slots()[slot].name) basic.present.insert(Key(slot));
  {
    SuiteHandler table(&basic.suite);
    // Acquires from the highest slot down, so that the order of acquisition and the order of
    // release can be told apart.
    for (int slot = SuiteHandler::kSlots - 1; slot >= 0; --slot)
      if (SuiteHandler::Slots()[slot].name) table.Suite(slot);
    // Drops the acquisitions, so the log compared below holds just the destructor's releases.
    basic.log.clear();
  }
  ASSERT_EQ(basic.log.size(), 95u);
  for (std::size_t i = 0; i < 95; ++i) EXPECT_EQ(basic.log[i], "release " + Key(SuiteHandler::ReleaseOrder()[i]));
}

}  // namespace
