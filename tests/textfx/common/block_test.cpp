// Memory blocks in both modes (host handles and heap), their failures, and the typed record
// arrays and scratch buffer on top of them.
#include "textfx/common/memory/block.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "tests/textfx/common/fake_host.h"
#include "textfx/common/memory/bad_allocation.h"
#include "textfx/common/entry/current_call.h"
#include "textfx/common/layout/effect_record.h"
#include "textfx/common/entry/plugin_entry.h"
#include "textfx/common/memory/record_array.h"
#include "textfx/common/memory/scratch_buffer.h"

namespace {

using fake_host::FakeHost;

// A null block reads as an empty string, because building a string from its null data pointer
// would be undefined. The length comes from Size(), so zero bytes inside the block count as
// contents.
std::string Bytes(const Qor::Block& block) {
  return block.IsNull() ? std::string() : std::string(block.As<const char>(), static_cast<size_t>(block.Size()));
}

// Resizing first gives the block exactly the text's length, whatever it held before: filling nine
// bytes with "abc" leaves a size of 3. A null block is allocated by the same call.
void Fill(Qor::Block& block, const std::string& text) {
  block.Resize(static_cast<int64_t>(text.size()));
  std::memcpy(block.Data(), text.data(), text.size());
}

struct ModeCase {
  // Becomes part of the generated test's name, so it must be unique and made of letters and
  // digits.
  const char* name;
  A_short major;
  bool resize_handle;
  bool in_call;
  // The expected outcome; the three fields above are the conditions that produce it.
  bool host_mode;
};

class BlockModeTest : public testing::TestWithParam<ModeCase> {
 protected:
  void SetUp() override {
    host_.SetIdentity("KRVH", GetParam().major, 0);
    if (!GetParam().resize_handle) host_.RemoveResizeHandle();
    if (GetParam().in_call) scope_ = std::make_unique<Qor::CurrentCallScope>(&host_.in_data, &host_.out_data);
  }
  // The blocks are locals of the test bodies and are already destroyed here, so these counts also
  // check that the destructor unlocks and frees.
  void TearDown() override {
    scope_.reset();
    EXPECT_EQ(host_.live_handles(), 0);
    EXPECT_EQ(host_.held_locks(), 0);
    EXPECT_EQ(host_.faults(), 0);
  }

  FakeHost host_;
  // Held by pointer because only some cases run inside a call; a null scope means that no call is
  // current.
  std::unique_ptr<Qor::CurrentCallScope> scope_;
};

TEST_P(BlockModeTest, ModeFollowsTheHostAndDataIsOneDereferenceAway) {
  Qor::Block block;
  block.Allocate(5);
  EXPECT_EQ(block.IsHostHandle(), GetParam().host_mode);
  // The host must see no handle at all when the block lives on the heap.
  EXPECT_EQ(host_.live_handles(), GetParam().host_mode ? 1 : 0);
  std::memcpy(block.Data(), "hello", 5);
  EXPECT_EQ(block.Size(), 5);
  // The block pointer's first word is the data pointer, in either mode.
  void** raw = *reinterpret_cast<void***>(&block);
  EXPECT_EQ(*raw, block.Data());
  EXPECT_EQ(Bytes(block), "hello");
}

TEST_P(BlockModeTest, ResizeAllocatesDisposesAndKeepsContents) {
  Qor::Block block;
  block.Resize(0);
  EXPECT_TRUE(block.IsNull());
  block.Resize(3);  // a null block is allocated
  ASSERT_FALSE(block.IsNull());
  std::memcpy(block.Data(), "abc", 3);
  // Only the first three bytes are compared afterwards, since nothing is promised about the bytes
  // that growth adds.
  block.Resize(6);
  EXPECT_EQ(block.Size(), 6);
  EXPECT_EQ(Bytes(block).substr(0, 3), "abc");
  // The block comes back locked, so its data can be used straight away.
  block.UnlockResize(2);
  EXPECT_EQ(Bytes(block), "ab");
  EXPECT_TRUE(block.IsLocked());
  block.Resize(0);  // disposes and leaves the pointer null
  EXPECT_TRUE(block.IsNull());
  EXPECT_EQ(block.Size(), 0);
  EXPECT_EQ(block.Data(), nullptr);
  // A negative size on a null block counts as nothing to allocate, not as an error.
  block.Resize(-4);
  EXPECT_TRUE(block.IsNull());
}

TEST_P(BlockModeTest, AllocateOnALiveBlockReplacesIt) {
  Qor::Block block;
  block.Allocate(8);
  // The first allocation has to be released here; otherwise the host would count two live handles.
  block.Allocate(16);
  EXPECT_EQ(block.Size(), 16);
  EXPECT_EQ(host_.live_handles(), GetParam().host_mode ? 1 : 0);
  block.Allocate(0);  // nothing: the block stays as it was
  EXPECT_EQ(block.Size(), 16);
}

TEST_P(BlockModeTest, InsertGapMovesTheTailOrAppends) {
  Qor::Block block;
  Fill(block, "abcdef");
  // Six bytes plus a gap of three make nine: "ab" stays at 0, the gap covers 2 to 4 and "cdef"
  // moves to 5. The gap's own bytes are left unchecked.
  block.InsertGap(2, 3);
  std::string bytes = Bytes(block);
  EXPECT_EQ(bytes.size(), 9u);
  EXPECT_EQ(bytes.substr(0, 2), "ab");
  EXPECT_EQ(bytes.substr(5), "cdef");

  Fill(block, "abc");
  block.InsertGap(3, 2);  // at the end: appends, nothing moves
  EXPECT_EQ(Bytes(block).substr(0, 3), "abc");
  EXPECT_EQ(block.Size(), 5);
  block.InsertGap(1, 0);
  EXPECT_EQ(block.Size(), 5);

  Qor::Block empty;
  empty.InsertGap(0, 4);  // a null block grows from nothing
  EXPECT_EQ(empty.Size(), 4);

  const char16_t text[] = u"WXYZ";
  Qor::Block wide;
  // The count is in 16-bit units, so 4 units are 8 bytes, just the four letters without the
  // terminator.
  wide.UnlockResize16(4);
  std::memcpy(wide.Data(), text, 8);
  // Offset and length are in units too: 4 + 2 = 6 units, or 12 bytes, with W at unit 0 and XYZ
  // from unit 3.
  wide.InsertGap16(1, 2);
  ASSERT_EQ(wide.Size(), 12);
  const char16_t* units = wide.As<const char16_t>();
  EXPECT_EQ(units[0], u'W');
  EXPECT_EQ(std::u16string(units + 3, 3), u"XYZ");
  wide.InsertGap16(99, 1);  // past the end: appends one unit
  EXPECT_EQ(wide.Size(), 14);
}

TEST_P(BlockModeTest, SizesThatOverflowAreBadAllocations) {
  Qor::Block block;
  block.Allocate(4);
  const int64_t huge = std::numeric_limits<int64_t>::max();
  if (!GetParam().host_mode) {
    EXPECT_THROW(block.Resize(huge), Qor::BadAllocation);
  }
  // The count is 2^62 - 1, and times 4 bytes that is 2^64 - 4, which would wrap to -4 in 64 bits.
  // The overflow must be caught before the product is used as a size.
  EXPECT_THROW(block.UnlockResize32(huge / 2), Qor::BadAllocation);
  // A negative count is refused here, although plain Resize accepts a negative size on a null
  // block.
  EXPECT_THROW(block.UnlockResize64(-1), Qor::BadAllocation);
  // The gap alone fits in 64 bits, but adding the 4 bytes already held does not.
  EXPECT_THROW(block.InsertGap(0, huge), Qor::BadAllocation);
  EXPECT_EQ(block.Size(), 4);
}

// Host handles need all three conditions: an API major above 11, the resize callback and a call in
// progress. The first row meets them, and each later row breaks just one.
INSTANTIATE_TEST_SUITE_P(Modes, BlockModeTest,
                         testing::Values(ModeCase{"HostHandles", 12, true, true, true},
                                         ModeCase{"Api11", 11, true, true, false},
                                         ModeCase{"NoResizeHandle", 13, false, true, false},
                                         ModeCase{"OutsideACall", 13, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// No call is current by default. Each test that needs one opens its own scope, so blocks can also
// be used before or after a call.
class HostBlockTest : public testing::Test {
 protected:
  void TearDown() override {
    EXPECT_EQ(host_.live_handles(), 0);
    EXPECT_EQ(host_.held_locks(), 0);
    EXPECT_EQ(host_.faults(), 0);
  }
  FakeHost host_{"KRVH", 13, 0};
};

TEST_F(HostBlockTest, ModeIsKeptWithTheBlockAfterTheCallEnds) {
  Qor::Block block;
  {
    Qor::CurrentCallScope scope(&host_.in_data, &host_.out_data);
    Fill(block, "kept");
  }
  ASSERT_EQ(Qor::CurrentInData(), nullptr);
  block.Resize(8);  // still the host's handle, though no call is in progress
  EXPECT_TRUE(block.IsHostHandle());
  EXPECT_EQ(Bytes(block).substr(0, 4), "kept");
  // The handle must go back to the host even with no call current, so the block cannot rely on the
  // current call to find its way there.
  block.Dispose();
  EXPECT_EQ(host_.live_handles(), 0);

  // And a heap block made outside a call is freed as heap memory inside one.
  Qor::Block heap;
  heap.Allocate(4);
  Qor::CurrentCallScope scope(&host_.in_data, &host_.out_data);
  EXPECT_FALSE(heap.IsHostHandle());
  // Choosing the mode again from the current call would hand heap memory to the host's handle
  // functions.
  heap.Resize(12);
  heap.Dispose();
}

TEST_F(HostBlockTest, FailuresThrowBadAllocationAndLeaveTheBlockAsItWas) {
  Qor::CurrentCallScope scope(&host_.in_data, &host_.out_data);
  Qor::Block block;
  host_.FailNewHandleAt(1);
  try {
    block.Allocate(10);
    FAIL() << "no exception";
  } catch (const std::bad_alloc& e) {
    // Caught through the standard base class, so handlers written for std::bad_alloc work as well.
    EXPECT_STREQ(e.what(), "bad allocation");
  }
  EXPECT_TRUE(block.IsNull());

  Fill(block, "stay");
  host_.FailResizeAt(1);
  EXPECT_THROW(block.Resize(100), Qor::BadAllocation);
  EXPECT_EQ(Bytes(block), "stay");
  EXPECT_TRUE(block.IsLocked());
  EXPECT_EQ(host_.held_locks(), 1);  // locked again after the failed resize

  host_.FailLockAt(1);
  Qor::Block unlockable;
  // Here the handle is created but cannot be locked. Allocate must give it back itself: the block
  // stays null, so its destructor has nothing to free, and TearDown would count the leak.
  EXPECT_THROW(unlockable.Allocate(4), Qor::BadAllocation);
  EXPECT_TRUE(unlockable.IsNull());
}

TEST_F(HostBlockTest, LockStateIsTrackedSoEveryLockIsReleasedOnce) {
  Qor::CurrentCallScope scope(&host_.in_data, &host_.out_data);
  Qor::Block text;
  Fill(text, "line");
  text.Unlock();
  EXPECT_EQ(host_.held_locks(), 0);
  {
    Qor::BlockLock lock(text);
    // The length is passed explicitly because the block holds no terminator.
    EXPECT_EQ(std::string(static_cast<const char*>(lock.data()), 4), "line");
    EXPECT_EQ(host_.held_locks(), 1);
  }
  EXPECT_EQ(host_.held_locks(), 0);
  text.UnlockResize(2);  // an unlocked block resizes without a second unlock
  EXPECT_TRUE(text.IsLocked());
  text.Unlock();
  // The second Unlock must do nothing; an extra unlock reaching the host would break the balance
  // that TearDown checks.
  text.Unlock();
  text.UnlockDispose();  // disposing an unlocked handle does not unlock it again
}

TEST_F(HostBlockTest, MovedBlocksOwnTheirHandle) {
  Qor::CurrentCallScope scope(&host_.in_data, &host_.out_data);
  Qor::Block a;
  Fill(a, "moved");
  Qor::Block b(std::move(a));
  EXPECT_TRUE(a.IsNull());
  EXPECT_EQ(Bytes(b), "moved");
  Qor::Block c;
  Fill(c, "old");
  // Assignment frees the "old" handle before or while taking over the other, leaving one live
  // handle in total.
  c = std::move(b);
  EXPECT_EQ(Bytes(c), "moved");
  EXPECT_EQ(host_.live_handles(), 1);
}

// An effect whose render allocates more than the host will give.
PF_Err RenderThatAllocates(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*) {
  Qor::Block block;
  block.Allocate(64);
  return PF_Err_NONE;
}

TEST_F(HostBlockTest, AllocationFailureReachesTheEntryAsOutOfMemory) {
  Qor::EffectDescriptor effect;
  effect.render = RenderThatAllocates;
  // The failure happens once: the first render runs out of memory and the second succeeds. No
  // scope is opened here, so the entry itself must make the call current for the allocation to
  // reach the host.
  host_.FailNewHandleAt(1);
  EXPECT_EQ(Qor::TextEffectEntry(effect, PF_Cmd_RENDER, &host_.in_data, &host_.out_data, nullptr, nullptr, nullptr),
            PF_Err_OUT_OF_MEMORY);
  EXPECT_EQ(Qor::TextEffectEntry(effect, PF_Cmd_RENDER, &host_.in_data, &host_.out_data, nullptr, nullptr, nullptr),
            PF_Err_NONE);
}

// A record whose added records get a null face and flag 0; the rest is left as allocated.
struct TestRecord {
  const void* face;
  int32_t flag;
  int32_t kept;
  static void InitNew(TestRecord& r) {
    r.face = nullptr;
    r.flag = 0;
  }
};

TEST_F(HostBlockTest, GrowingARecordArrayInitialisesOnlyTheNewRecords) {
  Qor::CurrentCallScope scope(&host_.in_data, &host_.out_data);
  Qor::RecordArray<TestRecord> records;
  records.Construct(3);
  ASSERT_EQ(records.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(records[i].face, nullptr);
    EXPECT_EQ(records[i].flag, 0);
    records[i] = {&records, 10 + i, 20 + i};
  }
  // Running InitNew over all five records would wipe the flags 10 to 12 set above. The new
  // records' kept field goes unchecked because InitNew does not set it.
  records.Resize(5);
  ASSERT_EQ(records.Count(), 5);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(records[i].face, &records) << i;  // the address is only compared, never followed
    EXPECT_EQ(records[i].flag, 10 + i) << i;
    EXPECT_EQ(records[i].kept, 20 + i) << i;
  }
  for (int i = 3; i < 5; ++i) {
    EXPECT_EQ(records[i].face, nullptr) << i;
    EXPECT_EQ(records[i].flag, 0) << i;
  }
  records.Resize(2);
  EXPECT_EQ(records.Count(), 2);
  EXPECT_EQ(records[1].flag, 11);
  records.Free();
  EXPECT_EQ(records.Count(), 0);
}

TEST_F(HostBlockTest, EffectRecordsStartUntouchedAndIdle) {
  Qor::CurrentCallScope scope(&host_.in_data, &host_.out_data);
  Qor::SpanRecordArray records;
  records.Construct(2);
  // Record 0 is changed so that a second initialisation would show. Record 1 comes from Construct
  // and records 2 and 3 from Resize, and all three must have the same starting values.
  records[0].generation = 4;
  records[0].state = 0;
  records.Resize(4);
  EXPECT_EQ(records[0].generation, 4);
  EXPECT_EQ(records[0].state, 0);
  for (int i = 1; i < 4; ++i) {
    EXPECT_EQ(records[i].value, 0.0) << i;
    EXPECT_EQ(records[i].target, 0.0f) << i;
    EXPECT_EQ(records[i].generation, -1) << i;
    EXPECT_EQ(records[i].state, 3) << i;
  }
}

TEST_F(HostBlockTest, ValueArraysCountWholeElements) {
  Qor::CurrentCallScope scope(&host_.in_data, &host_.out_data);
  Qor::RangeArray ranges;
  ranges.Resize(2);
  ranges[1] = {3, 9};
  // Counts 8-byte elements, so the block becomes 24 bytes and holds three pairs.
  ranges.block().UnlockResize64(3);
  EXPECT_EQ(ranges.Count(), 3);
  EXPECT_EQ(ranges[1].end, 9);
  // 29 bytes divided by 8 rounds down to 3.
  ranges.block().Resize(3 * 8 + 5);  // a partial pair at the end does not count
  EXPECT_EQ(ranges.Count(), 3);
  Qor::Int32Array values;
  values.block().UnlockResize32(7);
  EXPECT_EQ(values.Count(), 7);
}

TEST(ScratchBufferTest, GrowsOnDemandAndRefusesNegativeSizes) {
  Qor::ScratchBuffer buffer;
  void* small = buffer.Reserve(16);
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(buffer.Reserve(8), small);  // big enough: reused
  std::memset(buffer.Reserve(4096), 0xAB, 4096);
  EXPECT_GE(buffer.capacity(), 4096);
  EXPECT_THROW(buffer.Reserve(-1), Qor::BadAllocation);
  // Zero still yields a usable pointer, unlike a block, which becomes null at size 0.
  EXPECT_NE(buffer.Reserve(0), nullptr);
}

}  // namespace
