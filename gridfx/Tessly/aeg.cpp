// Tessly's drawing surface.
#include "gridfx/Tessly/aeg.h"

#include <cstring>

namespace gridfx::tessly {

aeg::aeg(arena_record* arena, PF_EffectWorld* world, int16_t offset_x, int16_t offset_y, PF_InData* in_data)
    : world_(world), offset_x_(offset_x), offset_y_(offset_y), in_data_(in_data), bridge_(in_data) {
  // Returning here leaves mask_ null, so ok() is false and set(), test() and clear_tile() do
  // nothing. It also keeps the tile sides at 1 or more, which the divisions in set() need.
  if (world_ == nullptr || world_->width < kTiles || world_->height < kTiles) return;
  mask_width_ = mask_rowbytes_ = world_->width;
  tile_width_ = world_->width / kTiles;
  tile_height_ = world_->height / kTiles;
  for (int c = 0; c < kTiles; ++c) {
    for (int r = 0; r < kTiles; ++r) {
      // With a side of 640 the tiles are 20 wide: column 3, row 2 is entry 98, with top 40, left
      // 60, bottom 60 and right 80.
      tiles_[c * kTiles + r] = {static_cast<int16_t>(r * tile_height_), static_cast<int16_t>(c * tile_width_),
                                static_cast<int16_t>((r + 1) * tile_height_),
                                static_cast<int16_t>((c + 1) * tile_width_)};
    }
  }
  const size_t bytes = static_cast<size_t>(mask_rowbytes_) * static_cast<size_t>(world_->height);
  mask_ = static_cast<uint8_t*>(arena_alloc(arena, bytes));
}

void aeg::set(int x, int y) {
  // The mask is tested first because world_ may itself be null when there is no mask.
  if (mask_ == nullptr || x < 0 || y < 0 || x >= world_->width || y >= world_->height) return;
  mask_[static_cast<size_t>(y) * mask_rowbytes_ + x] = 1;
  int c = x / tile_width_, r = y / tile_height_;
  // A side that is not a multiple of 32 leaves a margin past the last tile; it counts there.
  if (c >= kTiles) c = kTiles - 1;
  if (r >= kTiles) r = kTiles - 1;
  dirty_[c * kTiles + r] = 1;
}

uint8_t aeg::test(int x, int y) const {
  if (mask_ == nullptr || x < 0 || y < 0 || x >= world_->width || y >= world_->height) return 0;
  return mask_[static_cast<size_t>(y) * mask_rowbytes_ + x];
}

void aeg::clear_tile(const short_rect& tile) {
  if (mask_ == nullptr) return;
  for (int y = tile.top; y < tile.bottom && y < world_->height; ++y) {
    // Clears a full tile_width_ from tile.left, so the rectangle must be one of this surface's own
    // tiles.
    std::memset(mask_ + static_cast<size_t>(y) * mask_rowbytes_ + tile.left, 0, static_cast<size_t>(tile_width_));
  }
}

void aeg::clear_dirty_masks() {
  for (int i = 0; i < kTiles * kTiles; ++i) {
    if (dirty_[i]) clear_tile(tiles_[i]);
  }
}

PF_Err aeg::composite(PF_EffectWorld* dst, const PF_CompositeMode& comp) {
  PF_UtilCallbacks* utils = in_data_->utils;
  // The drawing world holds straight colour, as every world of the host does.
  constexpr A_long kStraight = PF_MF_Alpha_STRAIGHT;
  const PF_Pixel transparent = {0, 0, 0, 0};
  for (int r = 0; r < kTiles; ++r) {
    for (int c = 0; c < kTiles; ++c) {
      const int i = c * kTiles + r;
      if (!dirty_[i]) continue;
      const short_rect& t = tiles_[i];
      const PF_Rect rect = {t.left, t.top, t.right, t.bottom};
      PF_EffectWorld* src = nullptr;
      PF_Err err = bridge_.source_for(world_, &rect, dst, &src);
      if (err == PF_Err_NONE) {
        // The rectangle is in world pixels and the target in output pixels: a tile at left 60 with
        // an offset of -20 lands at 40.
        err = utils->transfer_rect(in_data_->effect_ref, in_data_->quality, kStraight, PF_Field_FRAME, &rect, src, &comp,
                                   nullptr, offset_x_ + t.left, offset_y_ + t.top, dst);
      }
      if (err != PF_Err_NONE) return err;
      clear_tile(t);
      if ((err = utils->fill(in_data_->effect_ref, &transparent, &rect, world_)) != PF_Err_NONE) return err;
      // Lowered last, once mask and pixels are empty. Lowering it earlier would let a refused fill
      // leave old pixels in a tile that counts as empty.
      dirty_[i] = 0;
    }
  }
  return PF_Err_NONE;
}

}  // namespace gridfx::tessly
