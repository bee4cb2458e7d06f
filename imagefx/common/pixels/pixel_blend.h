// The image tools' own small per-pixel blends, written once over both depths:
// premultiplication against black (the pixel over opaque black) and a linear mix of two
// pixels by an amount. Both divide by a power of two (256 or 32768), as the effects' shading
// was tuned with, so the 8-bit forms are not exact at full scale.
#pragma once

#include <cstdint>

#include "imagefx/common/pixels/pixel_traits.h"

// Colour channels (c × alpha) >> 8 (8 bits) or >> 15 (16 bits); alpha becomes full scale.
template <typename P>
P PremultiplyPixel(const P& p) {
  using T = PixelTraits<P>;
  using C = typename T::Channel;
  const std::uint64_t a = p.alpha;
  auto scale = [&](C c) { return static_cast<C>((c * a) >> T::kOverShift); };
  return P{static_cast<C>(T::kMax), scale(p.red), scale(p.green), scale(p.blue)};
}

// Every channel, alpha included: (to × amount + from × (max − amount)) >> 8 or >> 15, with
// amount 0..255 (8 bits) or 0..32768 (16 bits); amounts beyond are held at the ends.
template <typename P>
P BlendPixel(const P& from, const P& to, std::int64_t amount) {
  using T = PixelTraits<P>;
  using C = typename T::Channel;
  if (amount < 0) amount = 0;
  if (amount > static_cast<std::int64_t>(T::kMax)) amount = T::kMax;
  const auto a = static_cast<std::uint64_t>(amount);
  const std::uint64_t rest = T::kMax - a;
  auto mix = [&](C f, C t) { return static_cast<C>((t * a + f * rest) >> T::kOverShift); };
  return P{mix(from.alpha, to.alpha), mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue)};
}

inline PF_Pixel Premultiply8(const PF_Pixel& p) { return PremultiplyPixel(p); }
inline PF_Pixel16 Premultiply16(const PF_Pixel16& p) { return PremultiplyPixel(p); }
inline PF_Pixel Blend8(const PF_Pixel& from, const PF_Pixel& to, std::int64_t amount) { return BlendPixel(from, to, amount); }
inline PF_Pixel16 Blend16(const PF_Pixel16& from, const PF_Pixel16& to, std::int64_t amount) {
  return BlendPixel(from, to, amount);
}
