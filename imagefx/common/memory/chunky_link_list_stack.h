// ChunkyLinkListStack<T*>: a stack of pointers kept in chunks of five, the chunks linked
// and handed out by a SharedMemoryAllocator (never freed one by one). Size and At walk the
// chunks iteratively, so a long stack cannot exhaust the call stack; the first chunk
// remembers the last one, so a push costs the same however long the stack is.
#pragma once

#include <cstdint>
#include <new>
#include <stdexcept>
#include <type_traits>

#include "imagefx/common/memory/shared_memory_allocator.h"

template <typename P>
class ChunkyLinkListStack {
  static_assert(std::is_pointer_v<P>, "ChunkyLinkListStack holds pointers");

 public:
  using Allocator = SharedMemoryAllocator<ChunkyLinkListStack<P>>;
  static constexpr std::uint8_t kChunkItems = 5;

  explicit ChunkyLinkListStack(Allocator* allocator = nullptr) noexcept : allocator_(allocator) {}
  virtual ~ChunkyLinkListStack() = default;

  // Appends value; a full last chunk gets a fresh chunk from the allocator (std::bad_alloc
  // when there is no allocator or it cannot grow).
  void Push(P value) {
    ChunkyLinkListStack* chunk = tail_ != nullptr ? tail_ : this;
    while (chunk->next_ != nullptr) chunk = chunk->next_;
    if (chunk->count_ == kChunkItems) {
      if (chunk->allocator_ == nullptr) throw std::bad_alloc();
      ChunkyLinkListStack* fresh = chunk->allocator_->Get();
      chunk->next_ = fresh;
      chunk = fresh;
    }
    tail_ = chunk;
    chunk->items_[chunk->count_++] = value;
  }

  std::int64_t Size() const noexcept {
    std::int64_t n = 0;
    for (const ChunkyLinkListStack* c = this; c != nullptr; c = c->next_) n += c->count_;
    return n;
  }

  // Item i in push order; outside 0..Size-1 throws std::out_of_range.
  P At(std::int64_t i) const {
    if (i < 0) throw std::out_of_range("index out of range");
    const ChunkyLinkListStack* c = this;
    while (i >= kChunkItems) {
      c = c->next_;
      if (c == nullptr) throw std::out_of_range("index out of range");
      i -= kChunkItems;
    }
    if (i >= c->count_) throw std::out_of_range("index out of range");
    return c->items_[i];
  }

  P Top() const { return At(Size() - 1); }

  // Called by the allocator as it hands this chunk out.
  void ResetChunk(Allocator* allocator) noexcept {
    next_ = nullptr;
    tail_ = nullptr;
    allocator_ = allocator;
    count_ = 0;
  }

 private:
  P items_[kChunkItems] = {};
  ChunkyLinkListStack* next_ = nullptr;
  ChunkyLinkListStack* tail_ = nullptr;  // last chunk, kept in the first (null: this one)
  Allocator* allocator_ = nullptr;
  std::uint8_t count_ = 0;
};
