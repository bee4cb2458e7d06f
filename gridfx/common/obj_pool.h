// base_obj_pool and obj_pool<T>: blocks of one size over the render arena, reused first in,
// first out. obj_pool<T> constructs its objects in the blocks and runs their destructors when
// they are released.
#pragma once

#include <cstddef>
#include <list>
#include <new>
#include <utility>

#include "gridfx/common/arena.h"

namespace gridfx {

class base_obj_pool {
 public:
  // Blocks of block_size bytes (rounded up to the arena's alignment).
  explicit base_obj_pool(size_t block_size, arena_record* arena = nullptr);
  virtual ~base_obj_pool();
  base_obj_pool(const base_obj_pool&) = delete;
  base_obj_pool& operator=(const base_obj_pool&) = delete;

  // Remembers the arena (null: none) and empties the free list.
  void attach(arena_record* arena) noexcept;
  arena_record* arena() const noexcept { return arena_; }

  // The oldest released block, unchanged; else a zeroed block cut from the arena; null when
  // the arena is exhausted, when no arena is attached, or when size exceeds the block size.
  void* allocate(size_t size);
  // Appends a block of this pool to the free list.
  void release(void* block);

  size_t block_size() const noexcept { return block_size_; }
  size_t free_blocks() const noexcept { return free_.size(); }

 private:
  friend struct arena_record;
  // Drops the free blocks in [from, to): the arena took those bytes back.
  void forget_between(std::byte* from, std::byte* to) noexcept;
  void detach() noexcept;

  size_t block_size_;
  arena_record* arena_ = nullptr;
  base_obj_pool* next_pool_ = nullptr;  // the arena's list of attached pools
  std::list<void*> free_;               // first in, first out
};

template <class T>
class obj_pool : public base_obj_pool {
 public:
  static_assert(std::is_base_of_v<ae_obj, T>, "pooled objects derive from ae_obj");
  static_assert(alignof(T) <= kArenaAlign, "arena blocks are aligned to max_align_t");

  explicit obj_pool(arena_record* arena = nullptr) : base_obj_pool(sizeof(T), arena) {}

  // Constructs a T in a block (reused or new) and makes it live in the arena; null when no
  // block is to be had. A constructor that throws leaves the block on the free list.
  template <class... Args>
  T* create(Args&&... args) {
    void* block = allocate(sizeof(T));
    if (block == nullptr) return nullptr;
    T* object = nullptr;
    try {
      object = ::new (block) T(std::forward<Args>(args)...);
    } catch (...) {
      release(block);
      throw;
    }
    arena()->adopt(object);
    return object;
  }

  // Runs the object's destructor and puts its block at the end of the free list.
  void release(T* object) {
    if (object == nullptr) return;
    arena()->destroy(object);
    base_obj_pool::release(object);
  }
  using base_obj_pool::release;
};

}  // namespace gridfx
