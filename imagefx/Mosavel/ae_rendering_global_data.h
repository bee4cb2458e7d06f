// AERenderingGlobalData: what one Mosavel render carries for its seam blends: the call's
// in_data, the 48-bit random generator (seed 23456) for dissolve seams, and four 1 × 1 host
// worlds through which any host transfer mode is applied to one pair of pixels.
#pragma once

#include <cstdint>

#include "hostapi/pf_effect.h"
#include "imagefx/Mosavel/rand48.h"

class AERenderingGlobalData {
 public:
  explicit AERenderingGlobalData(PF_InData* in_data) noexcept : in_data_(in_data) {}
  AERenderingGlobalData(const AERenderingGlobalData&) = delete;
  AERenderingGlobalData& operator=(const AERenderingGlobalData&) = delete;
  // Disposes the worlds still held, quietly (a destructor must not throw).
  virtual ~AERenderingGlobalData();

  // Disposes the one-pixel worlds made so far; a host failure throws AEException with
  // "AERenderingGlobalData: problem disposing world8_1" (and so on) after trying them all.
  void ReleaseWorlds();

  // Seam blend of A (the neighbouring copy's pixel) and B (the copy's own) by amount
  // (0..255 or 0..32768) in host transfer mode (PF_Xfer_NONE: the plain blend).
  PF_Pixel SeamBlend(const PF_Pixel& a_pixel, const PF_Pixel& b_pixel, std::int32_t amount, PF_TransferMode mode);
  PF_Pixel16 SeamBlend(const PF_Pixel16& a_pixel, const PF_Pixel16& b_pixel, std::int32_t amount,
                       PF_TransferMode mode);

  double NextRandom() noexcept { return generator_.Next(); }
  PF_InData* InData() const noexcept { return in_data_; }
  // Number of one-pixel worlds made so far (0 while only "Normal" and dissolve ran).
  int WorldsMade() const noexcept;

 private:
  struct PixelWorld {
    PF_EffectWorld world{};
    bool created = false;
  };
  void Make(PixelWorld& w, bool deep, const char* failure);
  // T: the host's composite of A onto B in mode.
  template <typename P>
  P TransferPair(const P& a_pixel, const P& b_pixel, PF_TransferMode mode);

  PF_InData* in_data_;
  Rand48 generator_{Rand48::kMosavelSeed};
  PixelWorld world8_1_, world8_2_, world16_1_, world16_2_;
};
