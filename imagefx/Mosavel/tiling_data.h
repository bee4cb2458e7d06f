// TilingData: the per-render record of Mosavel's tiling pass. It extends the seam-blend
// record with the finished tile, the arrangement, the blend fractions and fading, the tile
// transfer mode, the border and its layer (for "Tiled Image"), the offsets, and what is
// derived from them once per render: periods, overlaps, pixel offsets and fade tables.
#pragma once

#include <cstdint>

#include "imagefx/Mosavel/ae_rendering_global_data.h"
#include "imagefx/common/memory/array1d.h"

enum TileArrangement : int { kRepeat = 0, kReflect = 1 };

struct TilingSettings {
  int arrangement = kRepeat;
  double blend_tb = 0.5, blend_lr = 0.5;  // fractions 0..1 of the tile
  int fading = 0;                         // FadingFunction
  PF_TransferMode transfer = PF_Xfer_NONE;
  bool tiled_border = false;
  const PF_EffectWorld* border_layer = nullptr;  // "Tiled Image": read in output space
  A_long border_left = 0, border_right = 0, border_top = 0, border_bottom = 0;  // pixels
  A_long offset_x = 0, offset_y = 0;  // whole "X Offset" and "Y Offset", full-resolution pixels
};

class TilingData : public AERenderingGlobalData {
 public:
  // tile may be empty or without pixels: the pattern then draws nothing.
  TilingData(PF_InData* in_data, const PF_EffectWorld* tile, const TilingSettings& settings);

  bool HasTile() const noexcept { return has_tile_; }
  const PF_EffectWorld* Tile() const noexcept { return tile_; }
  const TilingSettings& Settings() const noexcept { return settings_; }

  A_long width = 0, height = 0;      // tile world, pixels
  A_long period_x = 0, period_y = 0;  // ≥ 1 whenever there is a tile
  A_long overlap_x = 0, overlap_y = 0;
  A_long pixel_offset_x = 0, pixel_offset_y = 0;  // offsets scaled by the downsample factors
  Array1D<std::int32_t> fade8_x, fade8_y, fade16_x, fade16_y;

 private:
  const PF_EffectWorld* tile_;
  TilingSettings settings_;
  bool has_tile_ = false;
};

// True when world is there and has at least one pixel.
inline bool WorldHasPixels(const PF_EffectWorld* world) {
  return world != nullptr && world->data != nullptr && world->width > 0 && world->height > 0;
}
