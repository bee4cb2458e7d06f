#include "imagefx/Mosavel/tiling_data.h"

#include <algorithm>

#include "imagefx/Mosavel/fade_table.h"
#include "imagefx/Mosavel/saturating_conversion.h"

namespace {

double Fraction(double f) {
  if (!(f >= 0.0)) return 0.0;
  return f > 1.0 ? 1.0 : f;
}

// trunc(size × fraction × 0.5 + 0.5), kept below the size so that the period stays ≥ 1 (a
// one-pixel tile at 100 % would otherwise have period 0).
A_long Overlap(A_long size, double fraction) {
  A_long overlap = RoundHalfUp(size * Fraction(fraction) * 0.5);
  return std::clamp<A_long>(overlap, 0, size - 1);
}

}  // namespace

TilingData::TilingData(PF_InData* in_data, const PF_EffectWorld* tile, const TilingSettings& settings)
    : AERenderingGlobalData(in_data), tile_(tile), settings_(settings) {
  has_tile_ = WorldHasPixels(tile);
  if (settings_.border_layer != nullptr && !WorldHasPixels(settings_.border_layer)) settings_.border_layer = nullptr;
  if (!has_tile_) return;
  width = tile->width;
  height = tile->height;
  overlap_x = Overlap(width, settings_.blend_lr);
  overlap_y = Overlap(height, settings_.blend_tb);
  period_x = width - overlap_x;
  period_y = height - overlap_y;
  const double dsx = in_data != nullptr ? RationalToDouble(in_data->downsample_x) : 1.0;
  const double dsy = in_data != nullptr ? RationalToDouble(in_data->downsample_y) : 1.0;
  // trunc(v + 0.5) for negative offsets too: stored projects place their tiles by it.
  pixel_offset_x = RoundHalfUp(dsx * settings_.offset_x);
  pixel_offset_y = RoundHalfUp(dsy * settings_.offset_y);
  fade8_x = MakeFadeTable(overlap_x, settings_.fading, 255);
  fade8_y = MakeFadeTable(overlap_y, settings_.fading, 255);
  fade16_x = MakeFadeTable(overlap_x, settings_.fading, 32768);
  fade16_y = MakeFadeTable(overlap_y, settings_.fading, 32768);
}
