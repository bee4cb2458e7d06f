/*
 * Prepares one of four shapes in the constructor, then computes pixels from it. The set-up chosen
 * by type fixes the lengths and may move the stops or clear the blend flag, so PrepareFinished has
 * to run after it. A pixel goes from its coordinates to a distance or an angle, then to a position
 * inside a repeat, and from there to a table entry filled on first use. Relaxed atomics are enough
 * for those entries, because each holds a complete value and no other data is published through
 * it.
 */
#include "imagefx/Gradient/gradient_shape.h"

#include <algorithm>
#include <cmath>

#include "imagefx/Gradient/tone_adjust.h"
#include "imagefx/common/geometry/saturate.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoOverPi = 0.6366197723675814;

// The position 1.0 (or 0) outside the shape, without blend.
GradientColor Outside(const StopTable& stops, std::int32_t p) { return stops.ColorAt(p, false, true, true); }

}  // namespace

GradientShape::GradientShape(const GradientSettings& settings, double (*hypot)(double, double))
    : s_(settings), hypot_(hypot) {
  cos_ = std::cos(-s_.direction);
  sin_ = std::sin(-s_.direction);
  switch (s_.type) {
    case kGradCircular:
    case kGradSquare: SetUpRound(); break;
    case kGradWrapped: SetUpWrapped(); break;
    default: SetUpLinear(); break;
  }
  PrepareFinished();
}

void GradientShape::PrepareFinished() {
  auto finished_outside = [this](std::int32_t p) {
    const GradientColor c = Outside(s_.stops, p);
    return s_.deep ? Pack(AdjustedPixel<PF_Pixel16>(s_.tone, c)) : Pack(AdjustedPixel<PF_Pixel>(s_.tone, c));
  };
  outside_one_ = finished_outside(StopTable::kOne);
  outside_zero_ = finished_outside(0);
  // The flags the lookups of this shape meet: repeats 0 .. cycle − 1 of the distance, or
  // neither flag around the wrapped shape.
  std::array<bool, 4> used{};
  if (!s_.blend) {
    used[3] = true;
  } else if (s_.type == kGradWrapped) {
    used[0] = true;
  } else {
    // Cycle 1 needs table 3 alone, cycle 2 needs tables 2 and 1, and from cycle 3 on the middle
    // repeats add table 0.
    used[s_.cycle == 1 ? 3 : 2] = true;  // the first repeat, also the last of one
    if (s_.cycle >= 2) used[1] = true;
    if (s_.cycle >= 3) used[0] = true;
  }
  // The empty parentheses zero the entries, and 0 is the mark for "not yet made". Tables that no
  // lookup reaches stay unallocated, as each takes about 512 KB.
  for (std::size_t i = 0; i < used.size(); ++i)
    if (used[i]) finished_[i].reset(new Finished[kPositions]());
  // At 0° the sine is −0.0, which compares equal to 0.0. At 180° the rounded π leaves a tiny
  // nonzero sine, so no row store is made there.
  if (s_.type != kGradCircular && s_.type != kGradSquare && s_.type != kGradWrapped && sin_ == 0.0 && s_.height > 0) {
    row_storage_.reset(new Finished[static_cast<std::size_t>(s_.height)]());
    row_pixels_ = row_storage_.get();
  }
}

template <typename P>
P GradientShape::FinishedAt(std::int32_t p, int flags) const noexcept {
  // A position outside 0..kOne, or flags without a table, gives null here; the colour is then
  // computed afresh and not kept.
  Finished* table = p >= 0 && p < kPositions ? finished_[static_cast<std::size_t>(flags)].get() : nullptr;
  if (table != nullptr) {
    const std::uint64_t v = table[p].load(std::memory_order_relaxed);
    if (v != 0) return Unpack<P>(~v);
  }
  const P px = AdjustedPixel<P>(s_.tone, s_.stops.ColorAt(p, s_.blend, (flags & 2) != 0, (flags & 1) != 0));
  // Transparent black packs to 0, so without the complement it would look like an empty entry.
  if (table != nullptr) table[p].store(~Pack(px), std::memory_order_relaxed);
  return px;
}

template <typename P>
P GradientShape::FinishedInRepeat(double d) const noexcept {
  // Written as a negation so that a NaN repeat length is caught along with zero and negative ones.
  if (!(repeat_span_.c > 0.0)) return Unpack<P>(outside_one_);
  std::int32_t m = 0, p = 0;
  RepeatPosition(d, repeat_span_, &m, &p);
  const int flags = s_.blend ? 2 * (m == 0) + (m == s_.cycle - 1) : 3;
  return FinishedAt<P>(p, flags);
}

double GradientShape::Hypot(double a, double b) const noexcept { return hypot_ != nullptr ? hypot_(a, b) : std::hypot(a, b); }

void GradientShape::SetUpLinear() {
  const double w = s_.width, h = s_.height;
  // These constants come from expanding (x − w/2) sin + (y − h/2) cos + h/2. They must be set
  // before the corner lengths below, which call RotatedY.
  ry_add_ = (1 - cos_) * h / 2;
  ry_sub_ = sin_ * w / 2;
  if (s_.corner_to_corner) {
    length_ = std::max(std::fabs(RotatedY(0, 0) - RotatedY(w, h)), std::fabs(RotatedY(0, h) - RotatedY(w, 0)));
  } else {
    // The direction is folded into 0..π/2, then the length runs linearly from h to w. For a 200 ×
    // 100 layer, 0° gives 100, 45° and 135° give 150, and 90° gives 200.
    double a = s_.direction;
    if (a > 1.5 * kPi)
      a = 2 * kPi - a;
    else if (a > kPi)
      a = a - kPi;
    else if (a > 0.5 * kPi)
      a = kPi - a;
    length_ = h + (w - h) * a * kTwoOverPi;
  }
  repeat_span_ = RepeatSpan(length_ / s_.cycle);
  // Centres the ramp on the layer: at the middle y′ is h / 2, so the pixel's distance comes out as
  // length_ / 2.
  offset_ = (length_ - h) * 0.5;
  AdjustStops();
}

void GradientShape::SetUpRound() {
  const double half_w = s_.width / 2, half_h = s_.height / 2;  // integer halves
  // The distance to the farther side edge: for a width of 200, a centre at 150 or at 50 gives 150
  // either way.
  const double bx = s_.cx > half_w ? s_.cx : s_.width - s_.cx;
  const double by = s_.cy > half_h ? s_.cy : s_.height - s_.cy;
  if (s_.use_radius) {
    length_ = s_.radius;
  } else if (s_.corner_to_corner && s_.type == kGradSquare) {
    // The farthest corner after the rotation about the centre, along the rotated axes.
    double far = 0;
    for (const double x : {0.0, static_cast<double>(s_.width)})
      for (const double y : {0.0, static_cast<double>(s_.height)}) {
        const double dx = (x - s_.cx) * cos_ - (y - s_.cy) * sin_;
        const double dy = (x - s_.cx) * sin_ + (y - s_.cy) * cos_;
        far = std::max({far, std::fabs(dx), std::fabs(dy)});
      }
    length_ = SaturateToInt(far);
  } else if (s_.corner_to_corner) {
    length_ = SaturateToInt(Hypot(bx, by));
  } else {
    length_ = std::max(SaturateToInt(std::fabs(bx)), SaturateToInt(std::fabs(by)));
  }
  double repeat = length_ / s_.cycle;
  // The circle accepts a distance equal to length_, which divided by the bare repeat would reach
  // cycle, one past the last repeat. The small addition keeps the quotient below cycle; the square
  // rejects that distance instead.
  if (s_.type == kGradCircular) repeat += 0.001;
  repeat_span_ = RepeatSpan(repeat);
  AdjustStops();
}

void GradientShape::SetUpWrapped() {
  repeat_angle_ = 2 * kPi / s_.cycle;
  // The seams, where one repeat meets the next, are lines through the centre; pixels they
  // cross are supersampled when the last colour meets the first one repeat later.
  supersample_seams_ = s_.blend && s_.stops.SpansWholeRepeat();
  if (supersample_seams_) {
    seam_slopes_.reserve(static_cast<std::size_t>(s_.cycle));
    // WrappedPosition measures angles from the direction of falling y, so a quarter turn comes off
    // to give the slope dy/dx: a seam at 90° has slope 0.
    for (A_long i = 0; i < s_.cycle; ++i) seam_slopes_.push_back(std::tan(i * repeat_angle_ + s_.direction - kPi / 2));
  }
}

void GradientShape::AdjustStops() {
  if (s_.stops.Count() < 2) return;
  // In a repeat of 128 pixels, one pixel is 65536 / 128 = 512 positions. Stops at 0 and 65536 then
  // move to 512 and 65024, which leaves a wrap of 1024 positions, two pixels wide.
  const double repeat = repeat_span_.c;
  if (repeat > 2) {
    // One pixel at each end of a repeat is left for the blend across the seam.
    s_.stops.PullIn(SaturateToInt(65536.0 / repeat + 0.5));
  } else if (s_.stops.SpansWholeRepeat()) {
    // Stops at both 0 and 1.0 leave the wrap no width, and the repeat is too short to make room.
    // Colours between stops still mix, as the flag acts only beyond the outer stops.
    s_.blend = false;
  }
}

GradientColor GradientShape::WrappedAt(double x, double y, bool blend) const noexcept {
  return s_.stops.ColorAt(WrappedPosition(x, y), blend, false, false);
}

std::int32_t GradientShape::WrappedPosition(double x, double y) const noexcept {
  double theta;
  if (y == s_.cy)
    theta = x >= s_.cx ? kPi / 2 : 1.5 * kPi;
  else
    theta = kPi - std::atan2(x - s_.cx, y - s_.cy);
  // fmod keeps the sign of its first argument, so a negative angle is moved up by a full turn
  // next.
  theta = std::fmod(theta - s_.direction, 2 * kPi);
  if (theta < 0) theta += 2 * kPi;
  const double repeats = theta / repeat_angle_;
  // A fraction just under 1 can round up to 65536, which is why the tables hold kOne + 1 entries.
  return SaturateToInt((repeats - std::floor(repeats)) * 65536.0 + 0.5);
}

bool GradientShape::MeetsSeam(double x, double y) const noexcept {
  for (const double m : seam_slopes_) {
    if (std::fabs(m) <= 0.001) {
      if (std::fabs(y - s_.cy) <= 0.5) return true;
      continue;
    }
    // The line y − cy = m (x − cx) meets the pixel's unit square when its four corners do
    // not all lie on one side.
    double lo = 0, hi = 0;
    bool any = false;
    for (const double corner_x : {x - 0.5, x + 0.5})
      for (const double corner_y : {y - 0.5, y + 0.5}) {
        // The sign of f tells the side of the line. With the centre at (0, 0) and m = 1, pixel (3,
        // 3) has f from −1 to 1 and is crossed, while pixel (3, 5) has f from 1 to 3 and is not.
        const double f = (corner_y - s_.cy) - m * (corner_x - s_.cx);
        lo = any ? std::min(lo, f) : f;
        hi = any ? std::max(hi, f) : f;
        any = true;
      }
    if (lo <= 0 && hi >= 0) return true;
  }
  return false;
}

// 8 × 8 points looked up without blend, the channels summed and divided by 64.
GradientColor GradientShape::Supersampled(double x, double y) const noexcept {
  std::int64_t a = 0, r = 0, g = 0, b = 0;
  for (int j = 0; j < 8; ++j)
    for (int i = 0; i < 8; ++i) {
      // The offsets run from −0.5 to +0.375. Each point keeps the colour of its own side of the
      // seam, and the averaging does the smoothing.
      const GradientColor c = WrappedAt(x + (i - 4) * 0.125, y + (j - 4) * 0.125, false);
      a += c.alpha;
      r += c.red;
      g += c.green;
      b += c.blue;
    }
  return GradientColor{static_cast<std::int32_t>(a / 64), static_cast<std::int32_t>(r / 64),
                       static_cast<std::int32_t>(g / 64), static_cast<std::int32_t>(b / 64)};
}

template <typename P>
P GradientShape::ComputedPixelAt(A_long px, A_long py) const noexcept {
  const double x = px, y = py;
  switch (s_.type) {
    case kGradCircular: {
      const double d = Hypot(s_.cx - x, s_.cy - y);
      if (d > length_) return Unpack<P>(outside_one_);
      return FinishedInRepeat<P>(d);
    }
    case kGradSquare: {
      const double dx = (x - s_.cx) * cos_ - (y - s_.cy) * sin_;
      const double dy = (x - s_.cx) * sin_ + (y - s_.cy) * cos_;
      const double d = std::max(std::fabs(dx), std::fabs(dy));
      if (d < length_) return FinishedInRepeat<P>(d);
      return Unpack<P>(outside_one_);
    }
    case kGradWrapped: {
      // An average over many positions has no single table index, so it bypasses the tables.
      if (supersample_seams_ && MeetsSeam(x, y)) return AdjustedPixel<P>(s_.tone, Supersampled(x, y));
      return FinishedAt<P>(WrappedPosition(x, y), s_.blend ? 0 : 3);
    }
    default: {
      // The distance grows as y′ falls: at 0° with a height of 100, row 25 lies at 75.
      const double d = length_ - RotatedY(x, y) - offset_;
      P px;
      if (d >= length_)
        px = Unpack<P>(outside_one_);
      else if (d <= 0)
        px = Unpack<P>(outside_zero_);
      else
        px = FinishedInRepeat<P>(d);
      // The range test matches the one in WritePixel and keeps the index inside the store, which
      // has s_.height entries.
      if (row_pixels_ != nullptr && py >= 0 && py < s_.height) row_pixels_[py].store(~Pack(px), std::memory_order_relaxed);
      return px;
    }
  }
}

template <typename P>
void GradientShape::WriteComputedPixel(A_long x, A_long y, P* out) const noexcept {
  *out = ComputedPixelAt<P>(x, y);
}

// WritePixel is inline in the header and calls this template from other translation units, so both
// pixel types must be instantiated here or linking fails.
template void GradientShape::WriteComputedPixel<PF_Pixel>(A_long, A_long, PF_Pixel*) const noexcept;
template void GradientShape::WriteComputedPixel<PF_Pixel16>(A_long, A_long, PF_Pixel16*) const noexcept;
