// Floating-point pixel arithmetic of the host's world services (compositing, transfer
// modes, transforms, sampling): pixels loaded as straight colour 0..1, interpolated with
// alpha weighting (so transparent neighbours never darken an edge), and stored back rounded.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "host/pixel_traits.h"
#include "hostapi/pf_world.h"

namespace host {

// Straight (not premultiplied) colour, every channel 0..1.
struct Rgba {
  double a = 0, r = 0, g = 0, b = 0;
};

// P at (x, y) of a world whose pixels are P.
template <typename P>
P* PixelAt(const PF_EffectWorld& w, A_long x, A_long y) {
  return reinterpret_cast<P*>(static_cast<char*>(w.data) + static_cast<std::ptrdiff_t>(y) * w.rowbytes) + x;
}

// premultiplied: the stored colour channels are already multiplied by alpha.
template <typename P>
Rgba LoadPixel(const P& p, bool premultiplied) {
  constexpr double kMax = PixelTraits<P>::kMax;
  auto unit = [](unsigned c) { return c >= kMax ? 1.0 : c / kMax; };
  Rgba v{unit(p.alpha), unit(p.red), unit(p.green), unit(p.blue)};
  if (premultiplied) {
    if (v.a > 0) {
      v.r = std::fmin(1.0, v.r / v.a);
      v.g = std::fmin(1.0, v.g / v.a);
      v.b = std::fmin(1.0, v.b / v.a);
    } else {
      v.r = v.g = v.b = 0;
    }
  }
  return v;
}

template <typename P>
P StorePixel(const Rgba& v, bool premultiplied) {
  double k = premultiplied ? v.a : 1.0;
  P p;
  p.alpha = ChannelFromUnit<P>(v.a);
  p.red = ChannelFromUnit<P>(v.r * k);
  p.green = ChannelFromUnit<P>(v.g * k);
  p.blue = ChannelFromUnit<P>(v.b * k);
  return p;
}

// Accumulates weighted samples: alpha by weight, colour by weight × alpha.
struct RgbaSum {
  double a = 0, r = 0, g = 0, b = 0;
  void Add(const Rgba& v, double w) {
    double wa = w * v.a;
    a += wa;
    r += wa * v.r;
    g += wa * v.g;
    b += wa * v.b;
  }
  // total_weight: the weight of every tap, those outside the world included.
  Rgba Result(double total_weight) const {
    Rgba v;
    if (a <= 0 || total_weight <= 0) return v;
    v.a = std::fmin(1.0, a / total_weight);
    v.r = r / a;
    v.g = g / a;
    v.b = b / a;
    return v;
  }
};

// Calls tap(pixel, weight) for each of the (up to four) bilinear taps at (x, y) in pixels
// that lie inside the world and have a positive weight, integer coordinates at pixel
// centres; stops early when tap returns false. False when a tap stopped it.
template <typename P, typename Tap>
bool ForEachBilinearTap(const PF_EffectWorld& w, double x, double y, Tap tap) {
  if (!(std::isfinite(x) && std::isfinite(y))) return true;
  double fx = std::floor(x), fy = std::floor(y);
  if (fx < -2.0 || fy < -2.0 || fx > w.width + 1.0 || fy > w.height + 1.0) return true;
  A_long x0 = static_cast<A_long>(fx), y0 = static_cast<A_long>(fy);
  double tx = x - fx, ty = y - fy;
  for (int j = 0; j < 2; ++j) {
    A_long py = y0 + j;
    double wy = j ? ty : 1 - ty;
    if (wy <= 0 || py < 0 || py >= w.height) continue;
    for (int i = 0; i < 2; ++i) {
      A_long px = x0 + i;
      double wx = i ? tx : 1 - tx;
      if (wx <= 0 || px < 0 || px >= w.width) continue;
      if (!tap(*PixelAt<P>(w, px, py), wx * wy)) return false;
    }
  }
  return true;
}

// Bilinear sample at (x, y) in pixels, integer coordinates at pixel centres; outside the
// world is transparent black.
template <typename P>
Rgba SampleBilinear(const PF_EffectWorld& w, double x, double y, bool premultiplied) {
  RgbaSum sum;
  ForEachBilinearTap<P>(w, x, y, [&](const P& p, double weight) {
    sum.Add(LoadPixel(p, premultiplied), weight);
    return true;
  });
  return sum.Result(1.0);
}

// True when SampleBilinear at (x, y) is transparent black: every tap it weighs has alpha 0.
template <typename P>
bool SampleIsClear(const PF_EffectWorld& w, double x, double y) {
  return ForEachBilinearTap<P>(w, x, y, [](const P& p, double) { return p.alpha == 0; });
}

}  // namespace host
