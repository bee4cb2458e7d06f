// The render arena: one locked host handle from which every object of a grid render is cut
// by moving a cursor. Cuts are zeroed and aligned to alignof(max_align_t). The arena keeps the
// objects constructed in it in a list, so that their destructors run when they are released,
// when the cursor is rolled back over them, and before the handle is disposed.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "gridfx/common/ae_obj.h"

namespace gridfx {

class base_obj_pool;

struct arena_record {
  std::byte* cursor = nullptr;  // next free byte
  std::byte* base = nullptr;    // first byte of the locked handle
  size_t left = 0;              // bytes still free

  arena_record() = default;
  // Over size bytes at data (a locked handle's pixels); the cursor starts aligned.
  arena_record(void* data, size_t size);
  // Runs the destructor of every live object, newest first, and lets every attached pool go.
  ~arena_record();
  arena_record(const arena_record&) = delete;
  arena_record& operator=(const arena_record&) = delete;

  // Registers an object constructed in the arena (or in a pool block) as live.
  void adopt(ae_obj* object) noexcept;
  // Unregisters a live object and runs its destructor; its bytes stay where they are. An
  // object the arena never adopted is left alone; a destroyed one must not be passed again.
  void destroy(ae_obj* object) noexcept;
  // Gives back every byte cut since mark (a cursor value taken earlier): objects living
  // there are destroyed and pool blocks there leave their free lists.
  void rollback(std::byte* mark) noexcept;
  // Destroys every live object, newest first.
  void destroy_all() noexcept;

  // Number of live objects (tests and leak checks).
  size_t live_objects() const noexcept;

 private:
  friend class base_obj_pool;
  void destroy_where(std::byte* from, std::byte* to) noexcept;

  ae_obj* live_ = nullptr;          // newest first
  base_obj_pool* pools_ = nullptr;  // pools attached to this arena
};

// Cut granularity: every cut is rounded up to this, so every block is aligned for any type.
inline constexpr size_t kArenaAlign = alignof(std::max_align_t);

// n zeroed bytes from the arena, or null when fewer than n (rounded up) are left.
void* arena_alloc(arena_record* arena, size_t n) noexcept;

// Constructs a T in a block cut from the arena and adopts it; null when the arena is
// exhausted. A constructor that throws gives its block back when it was the last cut.
template <class T, class... Args>
T* arena_new(arena_record* arena, Args&&... args) {
  static_assert(std::is_base_of_v<ae_obj, T>, "arena objects derive from ae_obj");
  static_assert(alignof(T) <= kArenaAlign, "arena blocks are aligned to max_align_t");
  void* block = arena_alloc(arena, sizeof(T));
  if (block == nullptr) return nullptr;
  T* object = nullptr;
  try {
    object = ::new (block) T(std::forward<Args>(args)...);
  } catch (...) {
    arena->rollback(static_cast<std::byte*>(block));
    throw;
  }
  arena->adopt(object);
  return object;
}

}  // namespace gridfx
