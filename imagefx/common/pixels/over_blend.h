// OverBlend: a source pixel over a destination pixel, as the image tools composite. Each
// colour channel is (s × a + d × (max − a)) shifted right by 8 (8 bits) or 15 (16 bits),
// that is divided by 256 or 32768, not by 255; alpha is the clamped sum of both alphas.
#pragma once

#include <algorithm>
#include <cstdint>

#include "imagefx/common/pixels/pixel_traits.h"

template <typename P>
void OverBlend(const P& s, P& d) {
  using T = PixelTraits<P>;
  using C = typename T::Channel;
  const std::uint64_t a = s.alpha;
  const std::uint64_t rest = a >= T::kMax ? 0 : T::kMax - a;
  auto mix = [&](C sc, C dc) { return static_cast<C>((sc * a + dc * rest) >> T::kOverShift); };
  d.red = mix(s.red, d.red);
  d.green = mix(s.green, d.green);
  d.blue = mix(s.blue, d.blue);
  d.alpha = static_cast<C>(std::min<std::uint32_t>(static_cast<std::uint32_t>(s.alpha) + d.alpha, T::kMax));
}

inline void OverBlend8(const PF_Pixel& s, PF_Pixel& d) { OverBlend(s, d); }
inline void OverBlend16(const PF_Pixel16& s, PF_Pixel16& d) { OverBlend(s, d); }
