// Pools of blocks over the render arena.
#include "gridfx/common/obj_pool.h"

#include "gridfx/common/arena.h"

namespace gridfx {

// Hands out equal-sized blocks from an arena and keeps released ones on a free list for reuse. A
// pool links itself into its arena's list on attach and out of it on detach, which lets the arena
// purge free blocks on rollback and let go of the pool when it ends.
base_obj_pool::base_obj_pool(size_t block_size, arena_record* arena)
    : block_size_((block_size + kArenaAlign - 1) & ~(kArenaAlign - 1)) {
  attach(arena);
}

base_obj_pool::~base_obj_pool() { detach(); }

void base_obj_pool::detach() noexcept {
  if (arena_ != nullptr) {
    // Walking the address of each link lets the head and later entries be unlinked alike.
    for (base_obj_pool** p = &arena_->pools_; *p != nullptr; p = &(*p)->next_pool_) {
      if (*p == this) {
        *p = next_pool_;
        break;
      }
    }
  }
  arena_ = nullptr;
  next_pool_ = nullptr;
  free_.clear();
}

void base_obj_pool::attach(arena_record* arena) noexcept {
  // Detaching first prevents a double entry in the list, even when the same arena is attached
  // again.
  detach();
  arena_ = arena;
  if (arena_ != nullptr) {
    next_pool_ = arena_->pools_;
    arena_->pools_ = this;
  }
}

void* base_obj_pool::allocate(size_t size) {
  if (size > block_size_ || arena_ == nullptr) return nullptr;
  if (!free_.empty()) {
    void* block = free_.front();
    free_.pop_front();
    return block;
  }
  return arena_alloc(arena_, block_size_);
}

void base_obj_pool::release(void* block) {
  // Nothing checks the block's origin or a repeated release, so the caller must pass a block of
  // this pool once.
  if (block != nullptr) free_.push_back(block);
}

void base_obj_pool::forget_between(std::byte* from, std::byte* to) noexcept {
  free_.remove_if([from, to](void* block) {
    auto* at = static_cast<std::byte*>(block);
    return at >= from && at < to;
  });
}

}  // namespace gridfx
