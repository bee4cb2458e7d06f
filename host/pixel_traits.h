// Channel type and full scale of the two pixel kinds, for pixel code written once.
#pragma once

#include "hostapi/pf_types.h"

namespace host {

template <typename P>
struct PixelTraits;

template <>
struct PixelTraits<PF_Pixel> {
  using Channel = A_u_char;
  static constexpr unsigned kMax = PF_MAX_CHAN8;  // 255
  static constexpr bool kDeep = false;
};

template <>
struct PixelTraits<PF_Pixel16> {
  using Channel = A_u_short;
  static constexpr unsigned kMax = PF_MAX_CHAN16;  // 32768
  static constexpr bool kDeep = true;
};

// A channel from a fraction 0..1 of full scale, rounded and clamped.
template <typename P>
typename PixelTraits<P>::Channel ChannelFromUnit(double v) {
  if (!(v > 0)) return 0;
  if (v >= 1) return static_cast<typename PixelTraits<P>::Channel>(PixelTraits<P>::kMax);
  return static_cast<typename PixelTraits<P>::Channel>(v * PixelTraits<P>::kMax + 0.5);
}

}  // namespace host
