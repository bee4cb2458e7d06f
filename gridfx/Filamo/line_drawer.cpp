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
  const auto visit = [&](int64_t px, int64_t py) {
    const double rx = static_cast<double>(px) - a.x, ry = static_cast<double>(py) - a.y;
    const double t = len2 > 0 ? std::clamp((rx * dx + ry * dy) / len2, 0.0, 1.0) : 0.0;
    const double ex = rx - t * dx, ey = ry - t * dy;
    const double half = a.half_width + t * (b.half_width - a.half_width);
    const double depth = half - std::sqrt(ex * ex + ey * ey) + 0.5;
    if (depth <= 0) return;
    const auto mix = [t](float u, float v) { return static_cast<float>(u + t * (v - u)); };
    surface.cover<P>(px, py, depth, mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue));
  };

  // A pixel has depth only closer to the stretch than its wider half width plus half a pixel
  // (plus a margin far above the rounding of either side): the box narrows to that, and each
  // row (or column, along a stretch nearer horizontal) to the band that far either side of the
  // stretch's line. The pixels left out are the ones that would find no depth.
  const double radius = std::max(a.half_width, b.half_width) + 0.5 + 0.01;
  const double ax = a.x, ay = a.y, bx = b.x, by = b.y;
  const auto first = [](double v, int64_t lo) { return std::max(lo, saturate_to<int64_t>(std::ceil(v), lo)); };
  const auto last = [](double v, int64_t hi) { return std::min(hi, saturate_to<int64_t>(std::floor(v), hi)); };
  const int64_t cx0 = first(std::min(ax, bx) - radius, x0), cx1 = last(std::max(ax, bx) + radius, x1);
  const int64_t cy0 = first(std::min(ay, by) - radius, y0), cy1 = last(std::max(ay, by) + radius, y1);
  // Across the stretch from its line at each step along: the line's offset per step and the
  // band's half width, both finite (the stretch leans at most 45 degrees off the stepping axis).
  const bool by_rows = std::fabs(dy) >= std::fabs(dx);
  const double along = by_rows ? dy : dx;
  const bool banded = len2 > 0 && along != 0 && std::isfinite(len2);
  const double slope = banded ? (by_rows ? dx : dy) / along : 0;
  const double band = banded ? radius * std::sqrt(len2) / std::fabs(along) + 0.01 : 0;
  // Columns visit the pixels in another order, which matters only where a wrapping stretch
  // reaches one world pixel twice: such a stretch keeps to rows.
  const bool aliased = surface.wrap() && (x1 - x0 >= surface.width() || y1 - y0 >= surface.height());
  if (by_rows || aliased) {
    for (int64_t py = cy0; py <= cy1; ++py) {
      int64_t xs = cx0, xe = cx1;
      if (banded && by_rows) {
        const double centre = ax + (static_cast<double>(py) - ay) * slope;
        xs = first(centre - band, cx0);
        xe = last(centre + band, cx1);
      }
      for (int64_t px = xs; px <= xe; ++px) visit(px, py);
    }
  } else {
    for (int64_t px = cx0; px <= cx1; ++px) {
      int64_t ys = cy0, ye = cy1;
      if (banded) {
        const double centre = ay + (static_cast<double>(px) - ax) * slope;
        ys = first(centre - band, cy0);
        ye = last(centre + band, cy1);
      }
      for (int64_t py = ys; py <= ye; ++py) visit(px, py);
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
