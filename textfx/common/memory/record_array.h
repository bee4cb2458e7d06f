// Typed arrays of fixed-size records in a Block: the character records, the per-character
// effect records, and plain arrays of 4-byte values and 8-byte (start, end) ranges.
#pragma once

#include <cstdint>
#include <type_traits>

#include "textfx/common/memory/bad_allocation.h"
#include "textfx/common/memory/block.h"

namespace Qor {

// Records move with the block's memory, so they must be trivially copyable. A record type with
// a static InitNew(Record&) has every record that an array adds passed through it; other
// record types are left as allocated.
template <class Record>
class RecordArray {
 public:
  // A new array of n records, all initialised.
  void Construct(int64_t n) {
    block_.Dispose();
    Resize(n);
  }
  // Grows or shrinks to n records; only the added records are initialised. n < 1 frees.
  void Resize(int64_t n) {
    static_assert(std::is_trivially_copyable_v<Record>, "records move with host handles");
    const int64_t old_count = Count();
    block_.UnlockResize(CheckedBytes(n < 0 ? 0 : n, sizeof(Record)));
    if constexpr (requires(Record& r) { Record::InitNew(r); }) {
      Record* records = Data();
      for (int64_t i = old_count; i < n; ++i) Record::InitNew(records[i]);
    }
  }
  // Whole records held (a partial record at the end does not count).
  int64_t Count() const { return block_.Size() / static_cast<int64_t>(sizeof(Record)); }
  void Free() { block_.Dispose(); }

  Record* Data() const { return block_.As<Record>(); }
  Record& operator[](int64_t i) const { return Data()[i]; }
  Block& block() { return block_; }

 private:
  Block block_;
};

// The character records of a laid-out text (CharRecord defines InitNew: face null, flag 0).
struct CharRecord;
using CharRecordArray = RecordArray<CharRecord>;

// 4-byte values.
using Int32Array = RecordArray<int32_t>;

// A range of characters or units, start and end.
struct Range {
  int32_t start;
  int32_t end;
};
static_assert(sizeof(Range) == 8);
using RangeArray = RecordArray<Range>;

}  // namespace Qor
