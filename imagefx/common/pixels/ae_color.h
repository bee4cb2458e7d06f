// AEColor: a colour carried in both depths; is16 tells which of the two was given, and
// Get8 / Get16 convert from it when the other depth is asked for.
#pragma once

#include "hostapi/pf_types.h"
#include "imagefx/common/pixels/pixel_conversion.h"

struct AEColor {
  PF_Pixel c8{};
  PF_Pixel16 c16{};
  bool is16 = false;

  AEColor() = default;
  explicit AEColor(const PF_Pixel& c) : c8(c), is16(false) {}
  explicit AEColor(const PF_Pixel16& c) : c16(c), is16(true) {}

  PF_Pixel Get8() const { return is16 ? Convert16To8(c16) : c8; }
  PF_Pixel16 Get16() const { return is16 ? c16 : Convert8To16(c8); }

  // The colour in the depth of pixel type P.
  template <typename P>
  P Get() const;
};

template <>
inline PF_Pixel AEColor::Get<PF_Pixel>() const { return Get8(); }
template <>
inline PF_Pixel16 AEColor::Get<PF_Pixel16>() const { return Get16(); }
