// Channel conversion between the two depths, in integer arithmetic:
// 16 → 8 bits is (c × 255 + 16384) >> 15, 8 → 16 bits is (c × 32768 + 128) / 255.
#pragma once

#include <cstdint>
#include <type_traits>

#include "hostapi/pf_types.h"

constexpr A_u_char Channel16To8(A_u_short c) {
  return static_cast<A_u_char>((static_cast<std::uint32_t>(c) * 255u + 16384u) >> 15);
}
constexpr A_u_short Channel8To16(A_u_char c) {
  return static_cast<A_u_short>((static_cast<std::uint32_t>(c) * 32768u + 128u) / 255u);
}

constexpr PF_Pixel Convert16To8(const PF_Pixel16& p) {
  return PF_Pixel{Channel16To8(p.alpha), Channel16To8(p.red), Channel16To8(p.green), Channel16To8(p.blue)};
}
constexpr PF_Pixel16 Convert8To16(const PF_Pixel& p) {
  return PF_Pixel16{Channel8To16(p.alpha), Channel8To16(p.red), Channel8To16(p.green), Channel8To16(p.blue)};
}

// A 16-bit pixel in the depth of P (PF_Pixel or PF_Pixel16): colours kept at 16 bits and
// written into either kind of world.
template <typename P>
constexpr P ConvertFrom16(const PF_Pixel16& p) {
  if constexpr (std::is_same_v<P, PF_Pixel>)
    return Convert16To8(p);
  else
    return p;
}
