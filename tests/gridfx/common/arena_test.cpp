// The render arena: exact fit, exhaustion, alignment, zeroed cuts, and the destructors of
// its objects on destruction, rollback and teardown.
#include "gridfx/common/arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <stdexcept>
#include <vector>

namespace {

using gridfx::arena_alloc;
using gridfx::arena_new;
using gridfx::arena_record;

// Storage as a host handle gives it: 16-byte aligned.
struct Storage {
  alignas(16) std::byte bytes[1024];
};

// An object that owns heap memory and counts its destructor runs.
struct Owner : gridfx::ae_obj {
  explicit Owner(int* destroyed, int id = 0) : destroyed(destroyed), id(id) { nodes.assign(5, id); }
  ~Owner() override { ++*destroyed; }
  int* destroyed;
  int id;
  std::list<int> nodes;  // heap nodes that only the destructor frees
};

// An object whose destructor destroys another live object.
struct Parent : gridfx::ae_obj {
  Parent(arena_record* arena, gridfx::ae_obj* child) : arena(arena), child(child) {}
  ~Parent() override { arena->destroy(child); }
  arena_record* arena;
  gridfx::ae_obj* child;
};

struct Throws : gridfx::ae_obj {
  explicit Throws(arena_record* arena) {
    arena_alloc(arena, 48);  // cut by the constructor before it fails
    throw std::runtime_error("construction failed");
  }
};

TEST(ArenaTest, CutsAreZeroedAlignedAndEndExactlyAtTheSize) {
  Storage s;
  std::fill(std::begin(s.bytes), std::end(s.bytes), std::byte{0xAB});
  arena_record arena(s.bytes, 64);
  auto* a = static_cast<std::byte*>(arena_alloc(&arena, 20));
  ASSERT_EQ(a, s.bytes);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(a[i], std::byte{0}) << i;  // rounded-up cut, zeroed
  EXPECT_EQ(arena.left, 32u);
  auto* b = static_cast<std::byte*>(arena_alloc(&arena, 32));
  EXPECT_EQ(b, s.bytes + 32);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(b) % alignof(std::max_align_t), 0u);
  // Exact fit: nothing left, and any positive size is refused.
  EXPECT_EQ(arena.left, 0u);
  EXPECT_EQ(arena_alloc(&arena, 1), nullptr);
  EXPECT_EQ(arena.cursor, s.bytes + 64);
  EXPECT_EQ(s.bytes[64], std::byte{0xAB}) << "nothing past the arena is touched";
}

TEST(ArenaTest, RefusesWhatDoesNotFitWithoutMovingTheCursor) {
  Storage s;
  struct {
    size_t size;
    size_t ask;
    bool fits;
  } const cases[] = {{64, 64, true}, {64, 65, false}, {48, 49, false}, {64, 48, true},
                     {0, 1, false},  {64, SIZE_MAX, false}, {64, SIZE_MAX - 7, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ask << " of " << c.size);
    arena_record arena(s.bytes, c.size);
    void* block = arena_alloc(&arena, c.ask);
    EXPECT_EQ(block != nullptr, c.fits);
    if (!c.fits) {
      EXPECT_EQ(arena.cursor, s.bytes);
      EXPECT_EQ(arena.left, c.size);
    }
  }
  EXPECT_EQ(arena_alloc(nullptr, 4), nullptr);
  arena_record misaligned(s.bytes + 4, 100);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(arena_alloc(&misaligned, 16)) % 16, 0u);
  EXPECT_EQ(misaligned.left, 100u - 12u - 16u);
}

TEST(ArenaTest, DestructorsRunOnDestroyRollbackAndTeardown) {
  Storage s;
  int destroyed = 0;
  {
    arena_record arena(s.bytes, sizeof s.bytes);
    Owner* first = arena_new<Owner>(&arena, &destroyed, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->nodes.size(), 5u);
    Owner* second = arena_new<Owner>(&arena, &destroyed, 2);
    arena.destroy(second);
    EXPECT_EQ(destroyed, 1);
    Owner outside(&destroyed);
    arena.destroy(&outside);  // never adopted: not the arena's to destroy
    EXPECT_EQ(destroyed, 1);

    // Rollback destroys what lives above the mark and gives the bytes back.
    std::byte* mark = arena.cursor;
    const size_t left = arena.left;
    arena_new<Owner>(&arena, &destroyed, 3);
    arena_new<Owner>(&arena, &destroyed, 4);
    arena_alloc(&arena, 100);
    EXPECT_EQ(arena.live_objects(), 3u);
    arena.rollback(mark);
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(arena.cursor, mark);
    EXPECT_EQ(arena.left, left);
    EXPECT_EQ(arena.live_objects(), 1u);
    arena.rollback(mark + 16);  // past the cursor: refused
    EXPECT_EQ(arena.cursor, mark);

    // A destructor that destroys another object.
    Owner* child = arena_new<Owner>(&arena, &destroyed, 5);
    arena_new<Parent>(&arena, &arena, child);
    EXPECT_EQ(arena.live_objects(), 3u);
  }
  // Teardown: the first object, the parent and through it the child (and the one outside).
  EXPECT_EQ(destroyed, 6);
}

TEST(ArenaTest, AConstructorThatThrowsGivesItsBytesBack) {
  Storage s;
  arena_record arena(s.bytes, sizeof s.bytes);
  arena_alloc(&arena, 16);
  std::byte* before = arena.cursor;
  EXPECT_THROW(arena_new<Throws>(&arena, &arena), std::runtime_error);
  EXPECT_EQ(arena.cursor, before);
  EXPECT_EQ(arena.live_objects(), 0u);
  // Exhausted: null, nothing constructed.
  int destroyed = 0;
  arena_record tiny(s.bytes, sizeof(Owner) - 1);
  EXPECT_EQ(arena_new<Owner>(&tiny, &destroyed), nullptr);
}

}  // namespace
