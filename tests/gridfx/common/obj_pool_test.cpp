// Object pools over the arena: first-in-first-out reuse, old contents of raw blocks,
// destructors on release, placement construction on reuse, exhaustion and rollback.
#include "gridfx/common/obj_pool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using gridfx::arena_record;
using gridfx::base_obj_pool;
using gridfx::obj_pool;

struct Storage {
  alignas(16) std::byte bytes[2048];
};

struct Piece : gridfx::ae_obj {
  static inline int constructed = 0;
  static inline int destroyed = 0;
  explicit Piece(int v) : value(v), points(3, v) { ++constructed; }
  ~Piece() override { ++destroyed; }
  int value;
  std::vector<int> points;  // heap memory the destructor must free
};

class ObjPoolTest : public ::testing::Test {
 protected:
  void SetUp() override { Piece::constructed = Piece::destroyed = 0; }
  Storage s_;
};

TEST_F(ObjPoolTest, ReleasedBlocksComeBackFirstInFirstOutUnchanged) {
  arena_record arena(s_.bytes, sizeof s_.bytes);
  base_obj_pool pool(40, &arena);
  EXPECT_EQ(pool.block_size(), 48u);
  void* a = pool.allocate(40);
  void* b = pool.allocate(40);
  void* c = pool.allocate(40);
  ASSERT_TRUE(a && b && c);
  std::memset(a, 'a', 40);
  std::memset(b, 'b', 40);
  pool.release(b);
  pool.release(a);
  EXPECT_EQ(pool.allocate(40), b) << "the first released first";
  void* again = pool.allocate(40);
  EXPECT_EQ(again, a);
  EXPECT_EQ(static_cast<char*>(again)[39], 'a') << "a reused block is not cleared";
  // With the free list empty the arena gives a new, zeroed block.
  void* d = pool.allocate(8);
  EXPECT_EQ(d, static_cast<std::byte*>(c) + 48);
  EXPECT_EQ(static_cast<char*>(d)[0], 0);
  EXPECT_EQ(pool.allocate(49), nullptr) << "bigger than the pool's blocks";
}

TEST_F(ObjPoolTest, ObjectsAreConstructedOnReuseAndDestroyedOnRelease) {
  {
    arena_record arena(s_.bytes, sizeof s_.bytes);
    obj_pool<Piece> pool(&arena);
    Piece* p = pool.create(7);
    Piece* q = pool.create(8);
    ASSERT_TRUE(p && q);
    pool.release(p);
    EXPECT_EQ(Piece::destroyed, 1);
    Piece* r = pool.create(9);
    EXPECT_EQ(r, p) << "the released block is reused";
    EXPECT_EQ(r->value, 9);
    EXPECT_EQ(r->points, std::vector<int>(3, 9));
    EXPECT_EQ(Piece::constructed, 3);
    EXPECT_EQ(arena.live_objects(), 2u);
  }
  // The objects still live when the arena goes are destroyed with it.
  EXPECT_EQ(Piece::destroyed, 3);
}

TEST_F(ObjPoolTest, ExhaustionAttachAndRollback) {
  arena_record arena(s_.bytes, 3 * 48);
  base_obj_pool pool(48, &arena);
  void* a = pool.allocate(48);
  void* b = pool.allocate(48);
  void* c = pool.allocate(48);
  EXPECT_EQ(pool.allocate(48), nullptr) << "arena exhausted";
  pool.release(c);
  pool.release(a);
  EXPECT_EQ(pool.free_blocks(), 2u);

  // Rolling the arena back over c drops c from the free list; a stays.
  arena.rollback(static_cast<std::byte*>(b) + 48);
  EXPECT_EQ(pool.free_blocks(), 1u);
  EXPECT_EQ(pool.allocate(48), a);
  EXPECT_EQ(pool.allocate(48), c) << "cut anew from the arena";

  pool.release(a);
  pool.attach(&arena);
  EXPECT_EQ(pool.free_blocks(), 0u) << "attach empties the free list";
  pool.attach(nullptr);
  EXPECT_EQ(pool.allocate(48), nullptr) << "no arena";
  (void)b;
}

TEST_F(ObjPoolTest, APoolMayEndBeforeOrAfterItsArena) {
  auto arena = std::make_unique<arena_record>(s_.bytes, sizeof s_.bytes);
  {
    base_obj_pool early(16, arena.get());
    base_obj_pool late(16, arena.get());
  }
  base_obj_pool outliving(16, arena.get());
  outliving.release(outliving.allocate(16));
  arena.reset();
  EXPECT_EQ(outliving.arena(), nullptr);
  EXPECT_EQ(outliving.free_blocks(), 0u);
  EXPECT_EQ(outliving.allocate(16), nullptr);
}

}  // namespace
