// The render arena's cuts, rollback and the destructors of its live objects.
#include "gridfx/common/arena.h"

#include <cstdint>
#include <cstring>

#include "gridfx/common/obj_pool.h"

namespace gridfx {

namespace {

// Cuts zeroed blocks from one stretch of memory by advancing a cursor, and runs the destructors of
// the objects placed there. The free bytes and the cursor move together in arena_alloc and
// rollback. Objects join a doubly linked list through adopt and leave it through destroy, on which
// rollback and destroy_all both rest. Attached pools hold blocks cut from the same bytes, so they
// must hear of a rollback too.
bool RoundUp(size_t n, size_t* rounded) {
  if (n > SIZE_MAX - (kArenaAlign - 1)) return false;
  *rounded = (n + kArenaAlign - 1) & ~(kArenaAlign - 1);
  return true;
}

}  // namespace

arena_record::arena_record(void* data, size_t size) {
  base = static_cast<std::byte*>(data);
  cursor = base;
  left = size;
  // With a 16-byte kArenaAlign, a base 8 bytes past a boundary skips 8 bytes. When the skip
  // exceeds size, the cursor goes to the end and nothing is left to cut.
  const size_t misalignment = reinterpret_cast<uintptr_t>(base) % kArenaAlign;
  if (base != nullptr && misalignment != 0) {
    const size_t skip = kArenaAlign - misalignment;
    cursor += skip <= size ? skip : size;
    left = skip <= size ? size - skip : 0;
  }
}

arena_record::~arena_record() {
  // Objects go first, while the pools are still attached. Each detach then unlinks the head of
  // pools_, which ends the loop, and nulls the pool's arena pointer so that a pool outliving the
  // arena does not reach into it.
  destroy_all();
  while (pools_ != nullptr) pools_->detach();
}

void arena_record::adopt(ae_obj* object) noexcept {
  object->arena_prev_ = nullptr;
  object->arena_next_ = live_;
  if (live_ != nullptr) live_->arena_prev_ = object;
  live_ = object;
}

void arena_record::destroy(ae_obj* object) noexcept {
  if (object == nullptr) return;
  if (object->arena_prev_ != nullptr) {
    object->arena_prev_->arena_next_ = object->arena_next_;
  } else if (live_ == object) {
    live_ = object->arena_next_;
  } else {
    return;  // not live in this arena
  }
  if (object->arena_next_ != nullptr) object->arena_next_->arena_prev_ = object->arena_prev_;
  // The object is fully unlinked before its destructor runs, so a destructor that destroys other
  // objects finds a consistent list.
  object->arena_prev_ = object->arena_next_ = nullptr;
  object->~ae_obj();
}

void arena_record::destroy_where(std::byte* from, std::byte* to) noexcept {
  // A destructor may destroy other objects, so the walk starts again after each one.
  for (ae_obj* o = live_; o != nullptr;) {
    auto* at = reinterpret_cast<std::byte*>(o);
    if (at >= from && at < to) {
      destroy(o);
      o = live_;
    } else {
      o = o->arena_next_;
    }
  }
}

void arena_record::rollback(std::byte* mark) noexcept {
  if (mark == nullptr || mark < base || mark > cursor) return;
  destroy_where(mark, cursor);
  // This follows the destructors so that blocks they release are dropped as well. A block left on
  // a free list would be handed out by the pool and cut again by arena_alloc.
  for (base_obj_pool* p = pools_; p != nullptr; p = p->next_pool_) p->forget_between(mark, cursor);
  left += static_cast<size_t>(cursor - mark);
  cursor = mark;
}

void arena_record::destroy_all() noexcept {
  while (live_ != nullptr) destroy(live_);
}

size_t arena_record::live_objects() const noexcept {
  size_t n = 0;
  for (const ae_obj* o = live_; o != nullptr; o = o->arena_next_) ++n;
  return n;
}

void* arena_alloc(arena_record* arena, size_t n) noexcept {
  size_t cut = 0;
  // A request for 0 bytes passes these tests and returns the cursor without moving it, so the next
  // cut starts at the same address.
  if (arena == nullptr || arena->cursor == nullptr || !RoundUp(n, &cut) || arena->left < cut) return nullptr;
  std::byte* block = arena->cursor;
  arena->cursor += cut;
  arena->left -= cut;
  std::memset(block, 0, cut);
  return block;
}

}  // namespace gridfx
