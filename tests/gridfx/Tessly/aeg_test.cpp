// The drawing surface: tiles of the world, dirty flags, and compositing that touches only
// the tiles drawn into and leaves them empty.
#include "gridfx/Tessly/aeg.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace gridfx::tessly {
namespace {

int transfers = 0, fills = 0;
int refuse_transfer_at = 0;  // the n-th transfer answers 4 (0: none)
PF_Err CountTransfer(PF_ProgPtr, PF_Quality, A_long, A_long, const PF_Rect*, const PF_EffectWorld*,
                     const PF_CompositeMode*, const PF_EffectWorld*, A_long, A_long, PF_EffectWorld*) {
  ++transfers;
  return transfers == refuse_transfer_at ? PF_Err_OUT_OF_MEMORY : PF_Err_NONE;
}
PF_Err CountFill(PF_ProgPtr, const PF_Pixel*, const PF_Rect*, PF_EffectWorld*) {
  ++fills;
  return PF_Err_NONE;
}

TEST(AegTest, TilesDirtyFlagsAndComposite) {
  constexpr int kSide = 288;
  std::vector<PF_Pixel> pixels(static_cast<size_t>(kSide) * kSide);
  PF_EffectWorld world{};
  world.width = world.height = kSide;
  world.rowbytes = kSide * static_cast<A_long>(sizeof(PF_Pixel));
  world.data = pixels.data();
  std::vector<std::byte> bytes(kSide * kSide + 256);
  arena_record arena(bytes.data(), bytes.size());
  PF_UtilCallbacks utils{};
  utils.transfer_rect = CountTransfer;
  utils.fill = CountFill;
  PF_InData in{};
  in.utils = &utils;
  aeg surface(&arena, &world, 5, 7, &in);
  ASSERT_TRUE(surface.ok());
  EXPECT_EQ(surface.tile_width(), 9);
  EXPECT_EQ(surface.tile_height(), 9);

  surface.set(287, 0);
  surface.set(10, 20);
  surface.set(-1, 5);  // outside: ignored
  EXPECT_TRUE(surface.dirty(31, 0));
  EXPECT_TRUE(surface.dirty(1, 2));
  EXPECT_EQ(surface.test(287, 0), 1);
  EXPECT_EQ(surface.test(286, 0), 0);

  surface.clear_dirty_masks();
  EXPECT_EQ(surface.test(287, 0), 0);
  EXPECT_TRUE(surface.dirty(31, 0)) << "the flags stay for the composite";

  EXPECT_EQ(surface.composite(&world, PF_CompositeMode{}), PF_Err_NONE);
  EXPECT_EQ(transfers, 2);
  EXPECT_EQ(fills, 2);
  EXPECT_EQ(surface.composite(&world, PF_CompositeMode{}), PF_Err_NONE);
  EXPECT_EQ(transfers, 2) << "nothing left to transfer";
  EXPECT_FALSE(surface.dirty(31, 0));

  // A refused transfer is the composite's result; its tile stays dirty.
  surface.set(10, 20);
  refuse_transfer_at = 3;
  EXPECT_EQ(surface.composite(&world, PF_CompositeMode{}), PF_Err_OUT_OF_MEMORY);
  EXPECT_TRUE(surface.dirty(1, 2));
  refuse_transfer_at = 0;

  // A mask the arena cannot give leaves the surface unusable.
  std::vector<std::byte> small(1024);
  arena_record short_arena(small.data(), small.size());
  EXPECT_FALSE(aeg(&short_arena, &world, 0, 0, &in).ok());
}

}  // namespace
}  // namespace gridfx::tessly
