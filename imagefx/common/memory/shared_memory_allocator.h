// SharedMemoryAllocator<T>: hands out fresh elements (stack chunks) from blocks of 50000,
// so that a render pushing millions of entries makes one heap allocation per block. The
// elements live until the allocator is destroyed. T provides ResetChunk(allocator).
#pragma once

#include <cstdint>
#include <new>

#include "imagefx/common/memory/array1d.h"
#include "imagefx/common/memory/safe_stack.h"

template <typename T>
class SharedMemoryAllocator {
 public:
  static constexpr std::int32_t kBlockElements = 50000;

  SharedMemoryAllocator() = default;
  SharedMemoryAllocator(const SharedMemoryAllocator&) = delete;
  SharedMemoryAllocator& operator=(const SharedMemoryAllocator&) = delete;
  virtual ~SharedMemoryAllocator() = default;  // blocks_ deletes every block and element

  // A fresh element: next null, allocator this, count 0.
  T* Get() {
    if (!started_) {
      NewBlock();
      blocks_.At(0)->Resize(kBlockElements, T());
      started_ = true;
      block_ = 0;
      index_ = -1;
    }
    if (index_ + 1 >= blocks_.At(block_)->Count()) {
      if (block_ + 1 >= blocks_.Size()) {
        NewBlock();
        blocks_.At(blocks_.Size() - 1)->Resize(kBlockElements, T());
      }
      ++block_;
      index_ = -1;
    }
    ++index_;
    T& element = blocks_.At(block_)->At(index_);
    element.ResetChunk(this);
    return &element;
  }

  // Adds an empty block (std::bad_alloc when the heap refuses).
  void NewBlock() { blocks_.Push(new Array1D<T>()); }

  std::int32_t Blocks() const { return blocks_.Size(); }

 private:
  SafeStack<Array1D<T>> blocks_;
  std::int32_t index_ = -1;  // last element handed out in the current block
  std::int32_t block_ = 0;   // the current block
  bool started_ = false;
};
