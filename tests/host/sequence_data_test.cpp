// The sequence-data protocol: setup, flatten before storing, resetup after it and after a
// load, handles replaced or disposed by the module, duplicates, dialogs.
#include <cstdlib>
#include <cstring>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/handles.h"
#include "tests/host/test_module/test_module_layout.h"
#include "tests/support/host_fixture.h"

namespace host_test {
namespace {

using test_module::LiveRecord;

// Follows the module's sequence data through setup, rendering, storing, loading and duplicating.
// The data has two forms, told apart by the first byte: 0 for a live record and a version number
// for flat bytes. Live gives the record in the first form and null for flat or absent data, so a
// non-null result also proves that the instance is ready to use. The render counter serves as the
// payload that has to survive each change of form.
const LiveRecord* Live(const host::Instance& inst) {
  PF_Handle h = inst.SequenceData();
  if (!h || static_cast<const unsigned char*>(*h)[0] != 0) return nullptr;
  return static_cast<const LiveRecord*>(*h);
}

// The counter follows the version byte at offset 1, where it is not aligned, hence the copy
// instead of a cast. The string must hold at least 9 bytes.
std::int64_t FlatRenders(const std::string& bytes) {
  std::int64_t n = 0;
  std::memcpy(&n, bytes.data() + 1, 8);
  return n;
}

class SequenceData : public HostTest {};

TEST_F(SequenceData, KeepsTheHandleTheModuleLeavesAfterEachCommand) {
  auto effect = StartTestModule();
  auto inst = NewInstance(*effect);
  ASSERT_TRUE(Live(*inst));
  EXPECT_EQ(Live(*inst)->setups, 1);
  for (int f = 0; f < 3; ++f) ASSERT_EQ(inst->RenderFrame(f).err, PF_Err_NONE);
  EXPECT_EQ(Live(*inst)->renders, 3);
  // The live record is locked; it must not have moved (the module checks its own address).
  EXPECT_EQ(host::HandleLockCount(inst->SequenceData()), 1);
}

TEST_F(SequenceData, StoringFlattensStoresExactlyTheFlatSizeAndResetsUp) {
  auto effect = StartTestModule();
  auto inst = NewInstance(*effect);
  for (int f = 0; f < 4; ++f) inst->RenderFrame(f);
  // Drops the setup and render commands, so the exact list checked below covers the storing alone.
  effect->ClearCommandLog();
  std::string bytes;
  bool has = false;
  ASSERT_EQ(inst->StoreSequenceData(&bytes, &has), PF_Err_NONE);
  ASSERT_TRUE(has);
  EXPECT_EQ(bytes.size(), test_module::kFlatBytes) << "flat_sdata_size, not the handle's size";
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), test_module::kFlatVersion);
  EXPECT_EQ(FlatRenders(bytes), 4);
  EXPECT_THAT(effect->CommandLog(), ::testing::ElementsAre(PF_Cmd_SEQUENCE_FLATTEN, PF_Cmd_SEQUENCE_RESETUP));
  ASSERT_TRUE(Live(*inst)) << "the instance is live again after the flatten";
  EXPECT_EQ(Live(*inst)->renders, 4);
}

TEST_F(SequenceData, ALoadedInstanceResetsUpFromTheStoredBytes) {
  auto effect = StartTestModule();
  std::string bytes;
  {
    // The first instance ends with this block, so the string is the one thing that carries its
    // state into the loaded instance.
    auto first = NewInstance(*effect);
    for (int f = 0; f < 2; ++f) first->RenderFrame(f);
    bool has = false;
    first->StoreSequenceData(&bytes, &has);
  }
  std::string error;
  auto loaded = host::Instance::Create(*effect, {}, {}, {}, &error);
  effect->ClearCommandLog();
  ASSERT_EQ(loaded->Restore(&bytes), PF_Err_NONE);
  EXPECT_EQ(effect->CommandLog().front(), PF_Cmd_SEQUENCE_RESETUP);
  ASSERT_TRUE(Live(*loaded));
  EXPECT_EQ(Live(*loaded)->renders, 2);
  // The flat form has no room for the setup count, and a new live record starts at zero.
  EXPECT_EQ(Live(*loaded)->setups, 0) << "a resetup, not a setup";
}

TEST_F(SequenceData, AcceptsAHandleDisposedByTheModule) {
  auto effect = StartTestModule();
  std::string error;
  auto inst = host::Instance::Create(*effect, {}, {}, {}, &error);
  // The length is right, so it is the version byte and not the size that the module refuses.
  std::string damaged(test_module::kFlatBytes, '\0');
  damaged[0] = 9;  // a version the module does not know: it disposes the handle and clears it
  EXPECT_EQ(inst->Restore(&damaged), PF_Err_INTERNAL_STRUCT_DAMAGED);
  EXPECT_EQ(inst->SequenceData(), nullptr);
  // Setdown has to work with no handle left, and must not dispose the old one a second time.
  EXPECT_EQ(inst->Setdown(), PF_Err_NONE);
}

TEST_F(SequenceData, DuplicatesThroughFlattenAndResetup) {
  auto effect = StartTestModule();
  auto inst = NewInstance(*effect);
  for (int f = 0; f < 5; ++f) inst->RenderFrame(f);
  std::string error;
  auto copy = inst->Duplicate(&error);
  ASSERT_TRUE(copy) << error;
  ASSERT_TRUE(Live(*copy) && Live(*inst));
  // Both instances are live at once with their own records, so disposing one leaves the other
  // intact. The original goes through the flatten as well and keeps its count of 5.
  EXPECT_NE(copy->SequenceData(), inst->SequenceData());
  EXPECT_EQ(Live(*copy)->renders, 5);
  EXPECT_EQ(Live(*inst)->renders, 5);
  // Arbitrary values are copies, not shared handles.
  EXPECT_NE(copy->Track(test_module::kData).value.arb, inst->Track(test_module::kData).value.arb);
}

TEST_F(SequenceData, SendsTheDialogWhenSetupAsksForIt) {
  // The module looks at this variable during sequence setup, so it has to be set until the
  // instance exists.
  setenv(test_module::kQuirksVariable, "dialog", 1);
  auto effect = StartTestModule();
  auto inst = NewInstance(*effect);
  unsetenv(test_module::kQuirksVariable);
  ASSERT_TRUE(Live(*inst));
  EXPECT_EQ(Live(*inst)->dialogs, 1);
  const auto& log = effect->CommandLog();
  auto setup = std::find(log.begin(), log.end(), PF_Cmd_SEQUENCE_SETUP);
  ASSERT_NE(setup, log.end());
  // The dialog has to follow the setup directly, with no other command between them.
  EXPECT_EQ(*(setup + 1), PF_Cmd_DO_DIALOG);
}

}  // namespace
}  // namespace host_test
