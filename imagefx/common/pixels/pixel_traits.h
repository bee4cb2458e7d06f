// Channel type, full scale and row access of the two pixel kinds, so that a pixel routine
// is written once over PF_Pixel (8 bits, 0..255) and PF_Pixel16 (16 bits, 0..32768).
#pragma once

#include <cstddef>
#include <cstdint>

#include "hostapi/pf_world.h"

template <typename P>
struct PixelTraits;

template <>
struct PixelTraits<PF_Pixel> {
  using Channel = A_u_char;
  static constexpr std::uint32_t kMax = PF_MAX_CHAN8;  // 255
  static constexpr bool kDeep = false;
  static constexpr int kOverShift = 8;  // OverBlend divides by 256
};

template <>
struct PixelTraits<PF_Pixel16> {
  using Channel = A_u_short;
  static constexpr std::uint32_t kMax = PF_MAX_CHAN16;  // 32768
  static constexpr bool kDeep = true;
  static constexpr int kOverShift = 15;  // OverBlend divides by 32768
};

// Row y of a world whose pixels are P (rows run top to bottom, rowbytes apart).
template <typename P>
P* WorldRow(const PF_EffectWorld* world, A_long y) {
  return reinterpret_cast<P*>(static_cast<char*>(world->data) + static_cast<std::ptrdiff_t>(y) * world->rowbytes);
}
