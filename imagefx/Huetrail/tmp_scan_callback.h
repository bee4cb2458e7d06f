// TmpScanCallBack: a scan callback that stores one colour into the pixels of a world (8 or
// 16 bits), clipped to the world; Huetrail's markers, path lines and handle squares.
#pragma once

#include "hostapi/pf_world.h"
#include "imagefx/common/pixels/ae_color.h"
#include "imagefx/common/pixels/pixel_traits.h"
#include "imagefx/common/raster/scan_conversion.h"

class TmpScanCallBack : public ScanCallBack {
 public:
  TmpScanCallBack(PF_EffectWorld* world, const AEColor& colour)
      : ScanCallBack(PixelRect{0, world->width - 1, 0, world->height - 1}), world_(world), colour_(colour) {}

  void PlotPixel(std::int32_t x, std::int32_t y) override {
    if (!clip.Contains(x, y) || world_->data == nullptr) return;
    if (PF_WorldIsDeep(world_))
      WorldRow<PF_Pixel16>(world_, y)[x] = colour_.Get16();
    else
      WorldRow<PF_Pixel>(world_, y)[x] = colour_.Get8();
  }
  bool IsPlotted(std::int32_t, std::int32_t) override { return false; }

 private:
  PF_EffectWorld* world_;
  AEColor colour_;
};
