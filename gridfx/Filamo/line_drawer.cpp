// The line drawer's anti-aliased rasterisation: each stretch between two samples is a capsule
// whose half width runs from one sample's to the other's; a pixel lies its half width minus its
// distance from the stretch, plus half a pixel, inside it, and that held to 0..1 is its coverage.
#include "gridfx/Filamo/line_drawer.h"

#include <algorithm>
#include <cmath>

#include "gridfx/Filamo/aeg.h"
#include "gridfx/Filamo/frame_data.h"
#include "gridfx/common/saturate.h"

namespace filamo {

namespace {

using gridfx::saturate_to;

template <class P>
void CoverStretch(aeg& surface, const line_sample& a, const line_sample& b) {
  const double reach = std::max(a.half_width, b.half_width) + 1.0;
  double left = std::min(a.x, b.x) - reach, right = std::max(a.x, b.x) + reach;
  double top = std::min(a.y, b.y) - reach, bottom = std::max(a.y, b.y) + reach;
  if (!surface.wrap()) {
    // Only what lies on the world is visited.
    left = std::max(left, 0.0);
    top = std::max(top, 0.0);
    right = std::min(right, static_cast<double>(surface.width()) - 1);
    bottom = std::min(bottom, static_cast<double>(surface.height()) - 1);
  }
  if (!(left <= right) || !(top <= bottom)) return;
  const int64_t x0 = saturate_to<int64_t>(std::floor(left)), y0 = saturate_to<int64_t>(std::floor(top));
  // A wrapping stretch never needs more than two worlds' width of pixels.
  const int64_t x1 = std::min(saturate_to<int64_t>(std::ceil(right)), x0 + 2 * static_cast<int64_t>(surface.width()));
  const int64_t y1 = std::min(saturate_to<int64_t>(std::ceil(bottom)), y0 + 2 * static_cast<int64_t>(surface.height()));

  const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
  const double len2 = dx * dx + dy * dy;
  for (int64_t py = y0; py <= y1; ++py) {
    for (int64_t px = x0; px <= x1; ++px) {
      const double rx = static_cast<double>(px) - a.x, ry = static_cast<double>(py) - a.y;
      const double t = len2 > 0 ? std::clamp((rx * dx + ry * dy) / len2, 0.0, 1.0) : 0.0;
      const double ex = rx - t * dx, ey = ry - t * dy;
      const double half = a.half_width + t * (b.half_width - a.half_width);
      const double depth = half - std::sqrt(ex * ex + ey * ey) + 0.5;
      if (depth <= 0) continue;
      const auto mix = [t](float u, float v) { return static_cast<float>(u + t * (v - u)); };
      surface.cover<P>(px, py, depth, mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue));
    }
  }
}

template <class P>
void Cover(aeg& surface, const line_sample* samples, int64_t count) {
  if (count == 1) {
    CoverStretch<P>(surface, samples[0], samples[0]);
    return;
  }
  // Wide lines step over samples: a capsule a few pixels long under a half width many times
  // that covers what the skipped ones would, at a fraction of the pixels visited.
  for (int64_t i = 0; i + 1 < count;) {
    const int64_t stride = std::clamp<int64_t>(static_cast<int64_t>(samples[i].half_width / 8), 1, 32);
    const int64_t next = std::min(i + stride, count - 1);
    CoverStretch<P>(surface, samples[i], samples[next]);
    i = next;
  }
}

}  // namespace

void line_drawer::setup(const frame_data& frame) {
  samples_per_side = static_cast<int>(std::max<A_long>(frame.in_data->quality, 0)) + 1;
  soften_factor = frame.use_displacement ? 1.0f - static_cast<float>(frame.soften) * 0.01f : 1.0f;
  single_colour = frame.use_displacement || frame.blend == 0 || frame.blend == 100;
}

void line_drawer::draw(aeg& surface, const line_sample* samples, int64_t count, int alpha) const {
  if (samples == nullptr || count <= 0 || alpha <= 0) return;
  if (surface.deep())
    Cover<PF_Pixel16>(surface, samples, count);
  else
    Cover<PF_Pixel>(surface, samples, count);
  surface.composite(static_cast<float>(alpha) / 255.0f * soften_factor);
}

}  // namespace filamo
