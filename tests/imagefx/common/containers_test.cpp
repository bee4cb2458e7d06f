// The framework's containers: bounds on each axis, overflow checks, owned and wrapped
// storage, the chunked stack and its block allocator.
#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <set>
#include <stdexcept>

#include "imagefx/common/memory/ae_object_auto_pointer.h"
#include "imagefx/common/memory/array1d.h"
#include "imagefx/common/memory/array2d.h"
#include "imagefx/common/memory/chunky_link_list_stack.h"
#include "imagefx/common/memory/safe_stack.h"
#include "imagefx/common/memory/shared_memory_allocator.h"

namespace {

TEST(Array1D, BoundsAndResize) {
  Array1D<int> empty;
  EXPECT_THROW(empty.At(0), std::out_of_range);
  Array1D<int> a(4, 7);
  EXPECT_EQ(a.At(3), 7);
  EXPECT_THROW(a.At(4), std::out_of_range);
  EXPECT_THROW(a.At(-1), std::out_of_range);
  try {
    a.At(9);
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Index out of Range");
  }
  // A count of zero leaves no storage at all, so Data() is null.
  a.Resize(0, 0);
  EXPECT_EQ(a.Data(), nullptr);
  EXPECT_EQ(a.Count(), 0);
  // A negative count acts as zero here, while Array2D::Resize throws for a negative width.
  a.Resize(-3, 1);
  EXPECT_EQ(a.Count(), 0);
}

TEST(Array1D, WrappedStorageIsLeftAlone) {
  int points[5] = {1, 2, 3, 4, 5};
  {
    // The array lives on the test's stack, so neither Resize(0, 0) nor the destructor may free it.
    // The write made through the wrapper must still be there afterwards.
    Array1D<int> wrapped(points, 5);
    EXPECT_FALSE(wrapped.Owned());
    wrapped.At(4) = 50;
    wrapped.Resize(0, 0);
  }
  EXPECT_EQ(points[4], 50);
}

TEST(Array1D, CopiesAreDeep) {
  Array1D<int> a(3, 1);
  Array1D<int> b(a);
  b.At(0) = 9;
  EXPECT_EQ(a.At(0), 1);
  // Assignment replaces the old contents: a's first element goes from 1 to b's 9.
  a = b;
  EXPECT_EQ(a.At(0), 9);
}

TEST(Array2D, XAndYAreCheckedSeparately) {
  Array2D<int> grid(3, 2, 0);
  // Cells are stored row by row: (2, 1) in a grid 3 wide is 1 * 3 + 2 = 5. It is also the lower
  // right neighbour of (1, 0).
  grid.At(2, 1) = 5;
  EXPECT_EQ(grid.BottomRight(1, 0), 5);
  EXPECT_EQ(grid.Cells().At(5), 5);
  struct Case {
    int x, y;
  } outside[] = {{3, 0}, {-1, 1}, {0, 2}, {0, -1}, {4, 0}};  // (3, 0) would wrap to (0, 1)
  for (const Case& c : outside) EXPECT_THROW(grid.At(c.x, c.y), std::out_of_range) << c.x << "," << c.y;
  // The neighbour is checked, not just the given cell: this one needs x = 3, the next needs y = 2.
  EXPECT_THROW(grid.TopRight(2, 0), std::out_of_range);
  EXPECT_THROW(grid.BottomLeft(0, 1), std::out_of_range);
}

TEST(Array2D, CellCountOverflowIsBadAlloc) {
  Array2D<char> grid;
  // 70000 * 70000 is 4,900,000,000, which wraps to 605,032,704 in 32 bits. That still looks like a
  // valid count, so the product must be checked before allocating.
  EXPECT_THROW(grid.Resize(70000, 70000, 0), std::bad_alloc);
  EXPECT_THROW(grid.Resize(-1, 5, 0), std::bad_alloc);
  EXPECT_EQ(grid.Width(), 0);
}

using Stack = ChunkyLinkListStack<int*>;

TEST(ChunkyLinkListStack, SixthPushTakesOneChunk) {
  Stack::Allocator allocator;
  Stack* stack = allocator.Get();
  int values[6];
  // Five pushes fill the first chunk; the sixth has to link another. Indices count from the
  // bottom, so At(0) is the oldest and At(5) the top.
  for (int i = 0; i < 5; ++i) stack->Push(&values[i]);
  EXPECT_EQ(allocator.Blocks(), 1);
  stack->Push(&values[5]);
  EXPECT_EQ(stack->Size(), 6);
  EXPECT_EQ(stack->Top(), &values[5]);
  EXPECT_EQ(stack->At(5), &values[5]);
  EXPECT_EQ(stack->At(0), &values[0]);
  EXPECT_THROW(stack->At(6), std::out_of_range);
  EXPECT_THROW(stack->At(-1), std::out_of_range);
}

TEST(ChunkyLinkListStack, LongStackWalksIteratively) {
  Stack::Allocator allocator;
  Stack* stack = allocator.Get();
  int value = 0;
  const std::int64_t n = 400000;  // 80000 chunks: deeper than a recursive walk would survive
  for (std::int64_t i = 0; i < n; ++i) stack->Push(&value);
  EXPECT_EQ(stack->Size(), n);
  EXPECT_EQ(stack->Top(), &value);
  EXPECT_GE(allocator.Blocks(), 2);
}

TEST(ChunkyLinkListStack, WithoutAllocatorAFullChunkCannotGrow) {
  // Built directly rather than by an allocator's Get(), this stack has its own five slots and
  // nowhere to take a sixth from.
  Stack stack;
  int v = 0;
  for (int i = 0; i < 5; ++i) stack.Push(&v);
  EXPECT_THROW(stack.Push(&v), std::bad_alloc);
}

TEST(SharedMemoryAllocator, DistinctElementsAcrossTheEndOfABlock) {
  Stack::Allocator allocator;
  std::set<Stack*> seen;
  // Ten more than one block holds forces a second block. The set drops repeated pointers, so its
  // size equals n only if no element was handed out twice.
  const int n = Stack::Allocator::kBlockElements + 10;
  for (int i = 0; i < n; ++i) seen.insert(allocator.Get());
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(n));
  EXPECT_EQ(allocator.Blocks(), 2);
}

// Tracks how many instances exist through a counter owned by the test, which must outlive them.
struct Counted {
  explicit Counted(int* live) : live(live) { ++*live; }
  virtual ~Counted() { --*live; }
  int* live;
};

TEST(SafeStack, OwnsItsObjects) {
  int live = 0;
  {
    SafeStack<Counted> stack;
    stack.Push(new Counted(&live));
    stack.Push(new Counted(&live));
    EXPECT_EQ(stack.Size(), 2);
    EXPECT_THROW(stack.At(2), std::out_of_range);
    stack.Clear();
    EXPECT_EQ(live, 0);
    // Pushing after Clear shows the stack is still usable; the end of the scope then has to delete
    // this object.
    stack.Push(new Counted(&live));
  }
  EXPECT_EQ(live, 0);
}

TEST(AEObjectAutoPointer, ResetDeletesTheHeldObject) {
  int live = 0;
  {
    AEObjectAutoPointer<Counted> p(new Counted(&live));
    // The new object is built before Reset runs, so the count is briefly 2 and returns to 1 when
    // the old one is deleted.
    p.Reset(new Counted(&live));
    EXPECT_EQ(live, 1);
  }
  EXPECT_EQ(live, 0);
}

}  // namespace
