/*
 * Keeps one malloc buffer and replaces it when a request exceeds its capacity.
 */
#include "textfx/common/memory/scratch_buffer.h"

#include <cstdlib>

#include "textfx/common/memory/bad_allocation.h"

namespace Qor {

ScratchBuffer::~ScratchBuffer() { std::free(data_); }

void* ScratchBuffer::Reserve(int64_t bytes) {
  if (bytes < 0) ThrowBadAllocation();
  if (bytes <= capacity_ && data_ != nullptr) return data_;
  std::free(data_);
  // Pointer and capacity are cleared before malloc, so a failed allocation leaves an empty buffer
  // for the destructor.
  data_ = nullptr;
  capacity_ = 0;
  data_ = std::malloc(static_cast<size_t>(bytes > 0 ? bytes : 1));
  if (data_ == nullptr) ThrowBadAllocation();
  capacity_ = bytes;
  return data_;
}

}  // namespace Qor
