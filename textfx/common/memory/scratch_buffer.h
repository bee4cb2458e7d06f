// ScratchBuffer: a plain heap buffer that the glyph painters reuse between glyphs; it only
// grows, and a reallocation drops the old contents.
#pragma once

#include <cstdint>

namespace Qor {

class ScratchBuffer {
 public:
  ScratchBuffer() = default;
  ~ScratchBuffer();
  ScratchBuffer(const ScratchBuffer&) = delete;
  ScratchBuffer& operator=(const ScratchBuffer&) = delete;

  // At least bytes bytes, contents undefined after a reallocation (the old buffer is freed
  // first). Failure, or a negative size, throws BadAllocation ("bad allocation").
  void* Reserve(int64_t bytes);
  void* data() const { return data_; }
  int64_t capacity() const { return capacity_; }

 private:
  void* data_ = nullptr;
  int64_t capacity_ = 0;
};

}  // namespace Qor
