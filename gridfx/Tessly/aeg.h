// aeg: Tessly's drawing surface. The square drawing world (side a multiple of 32, 8 bits a
// channel), a coverage mask of one byte a pixel, and 32 × 32 tiles with a dirty flag each:
// a shape is drawn into the world and the mask, then only its dirty tiles are composited
// into the output and cleared again, so every shape starts from an empty world.
#pragma once

#include <cstdint>

#include "gridfx/common/arena.h"
#include "gridfx/common/depth_bridge.h"
#include "gridfx/common/geometry.h"
#include "hostapi/pf_effect.h"

namespace gridfx::tessly {

class aeg : public ae_obj {
 public:
  static constexpr int kTiles = 32;  // a side

  // The mask (side × side bytes, zeroed) is cut from the arena; ok() is false when the
  // arena could not give it. offset: where the world's origin lies in the output, pixels.
  aeg(arena_record* arena, PF_EffectWorld* world, int16_t offset_x, int16_t offset_y, PF_InData* in_data);

  bool ok() const { return mask_ != nullptr; }
  // Marks pixel (x, y) drawn, and its tile dirty. Pixels outside the world are ignored.
  void set(int x, int y);
  // 1 when pixel (x, y) was drawn since its tile was last cleared; 0 outside the world.
  uint8_t test(int x, int y) const;
  // Zeroes the mask under a tile.
  void clear_tile(const short_rect& tile);
  // Zeroes the mask under every dirty tile; the flags stay set.
  void clear_dirty_masks();
  // Transfers every dirty tile of the world onto dst with comp at the world's offset (widened
  // first when dst is deep), then clears its mask, makes its pixels transparent black and
  // clears its flag. The host's result when it refuses a transfer or a fill: the tiles not yet
  // transferred stay dirty.
  PF_Err composite(PF_EffectWorld* dst, const PF_CompositeMode& comp);

  bool dirty(int column, int row) const { return dirty_[column * kTiles + row] != 0; }
  const short_rect& tile(int column, int row) const { return tiles_[column * kTiles + row]; }
  int tile_width() const { return tile_width_; }
  int tile_height() const { return tile_height_; }
  // The deep copy the tiles are widened into: another 8-bit world of the same size bound for
  // the same output (the grid overlay) goes through it too instead of making its own.
  depth_bridge& bridge() { return bridge_; }

 private:
  PF_EffectWorld* world_;
  int mask_width_ = 0;
  int mask_rowbytes_ = 0;
  uint8_t* mask_ = nullptr;
  int16_t offset_x_, offset_y_;
  int tile_width_ = 0, tile_height_ = 0;
  uint8_t dirty_[kTiles * kTiles] = {};  // column × 32 + row
  short_rect tiles_[kTiles * kTiles] = {};
  PF_InData* in_data_;
  depth_bridge bridge_;
};

}  // namespace gridfx::tessly
