// PixelTraits: what the text line's pixel code needs to know of a pixel type, so that each
// routine is written once for 8-bit PF_Pixel (0..255) and 16-bit PF_Pixel16 (0..32768).
#pragma once

#include <cstdint>

#include "hostapi/pf_types.h"

namespace Qor {

template <class Pixel>
struct PixelTraits;

template <>
struct PixelTraits<PF_Pixel> {
  using Channel = A_u_char;
  static constexpr int32_t kMax = PF_MAX_CHAN8;
  // An 8-bit colour as this depth holds it.
  static PF_Pixel From8(const PF_Pixel& c) { return c; }
  // A 16-bit colour at this depth: (c × 255 + 16384) >> 15.
  static PF_Pixel From16(const PF_Pixel16& c) {
    auto down = [](A_u_short v) {
      const uint32_t w = v > PF_MAX_CHAN16 ? PF_MAX_CHAN16 : v;
      return static_cast<A_u_char>((w * 255u + 16384u) >> 15);
    };
    return PF_Pixel{down(c.alpha), down(c.red), down(c.green), down(c.blue)};
  }
};

template <>
struct PixelTraits<PF_Pixel16> {
  using Channel = A_u_short;
  static constexpr int32_t kMax = PF_MAX_CHAN16;
  // 8 to 16 bits as the text line widens colours: (c × 32768) / 255, truncated (255 -> 32768).
  static A_u_short Widen(A_u_char c) { return static_cast<A_u_short>((uint32_t{c} * 32768u) / 255u); }
  static PF_Pixel16 From8(const PF_Pixel& c) {
    return PF_Pixel16{Widen(c.alpha), Widen(c.red), Widen(c.green), Widen(c.blue)};
  }
  static PF_Pixel16 From16(const PF_Pixel16& c) { return c; }
};

}  // namespace Qor
