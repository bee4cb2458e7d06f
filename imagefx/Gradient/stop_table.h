// The colour stops of one Gradient render: up to six active stops sorted by position, and
// the colour at a position inside one repeat (16.16, 0..0x10000), with the blend across the
// wrap from the last stop back to the first.
#pragma once

#include <array>
#include <cstdint>

#include "fxbase/exact_division.h"
#include "hostapi/pf_types.h"
#include "imagefx/common/geometry/saturate.h"

// Channels in the output's depth: 0..255 or 0..32768.
struct GradientColor {
  std::int32_t alpha = 0, red = 0, green = 0, blue = 0;
};

struct GradientStop {
  bool used = false;
  GradientColor colour;
  std::int32_t position = 0;  // 16.16, 0..0x10000
  std::int32_t order = 0;     // position of the stop's "Use" check box: 2, 6, .. 22
};

// A stop from its parameters. transparency and position are 16.16 (0..1, held there);
// colour is 8-bit and becomes c × 128.50197 + 0.5 (255 → 32768) for a deep output.
GradientStop MakeGradientStop(const PF_Pixel& colour, PF_Fixed transparency, PF_Fixed position, std::int32_t order,
                              bool deep) noexcept;

class StopTable {
 public:
  static constexpr int kSlots = 8;
  static constexpr std::int32_t kOne = 0x10000;  // 1.0 in 16.16

  // Appends a used stop (ignored beyond eight).
  void Add(const GradientStop& stop) noexcept;
  // Used slots first by position, equal positions by order; empty slots last.
  void Sort() noexcept;
  int Count() const noexcept { return count_; }
  const GradientStop& Stop(int i) const noexcept { return slots_[static_cast<std::size_t>(i)]; }

  // Every position held inside [u, 1 − u] (16.16), then sorted again: keeps one pixel of
  // each end of a repeat for the blend across the seam.
  void PullIn(std::int32_t u) noexcept;
  // The last stop lies exactly one repeat after the first (the colours meet seamlessly).
  bool SpansWholeRepeat() const noexcept;

  // The colour at p (16.16). blend: the part before the first stop and after the last is
  // mixed across the wrap, unless first (before) or last (after) says this is the first or
  // last repeat. Needs at least one stop.
  GradientColor ColorAt(std::int32_t p, bool blend, bool first, bool last) const noexcept;

 private:
  // The divisors of the blends, made again whenever the stops change: between stops i and
  // i + 1, and across the wrap.
  void PrepareDivisions() noexcept;

  std::array<GradientStop, kSlots> slots_{};
  int count_ = 0;
  std::array<fxbase::ExactDivider, kSlots> between_{};
  fxbase::ExactDivider across_wrap_;
};

// A repeat length c (pixels) with its reciprocal, made once per render.
struct RepeatSpan {
  RepeatSpan() = default;
  explicit RepeatSpan(double length) : c(length), inverse(length > 0.0 ? 1.0 / length : 0.0) {}
  double c = 0;
  double inverse = 0;
};

namespace repeat_detail {

// m = trunc(d / c) and p = trunc((d − c m) / c × 65536 + 0.5), both divisions rounded as
// division rounds, computed with the reciprocal where that cannot change either result:
// the products differ from the quotients by a few units in the last place, far less than
// the margins to the next integer that are asked for (2^-40 of m, 2^-30 of p). Near an
// integer the divisions are made.
inline bool RepeatIndexByReciprocal(double d, const RepeatSpan& c, std::int32_t* m, std::int32_t* p) {
  const double q = d * c.inverse;
  if (!(q >= 0.0 && q < 2147483647.0)) return false;
  const double whole = static_cast<double>(static_cast<std::int32_t>(q));  // floor: q >= 0
  const double margin = (q > 1.0 ? q : 1.0) * 0x1p-40;
  if (q - whole <= margin || whole + 1.0 - q <= margin) return false;
  const std::int32_t index = static_cast<std::int32_t>(whole);
  const double t = (d - c.c * index) * c.inverse * 65536.0 + 0.5;
  if (!(t > 0.0 && t < 2147483647.0)) return false;
  const double t_whole = static_cast<double>(static_cast<std::int32_t>(t));  // floor: t > 0
  if (t - t_whole <= 0x1p-30 || t_whole + 1.0 - t <= 0x1p-30) return false;
  *m = index;
  *p = static_cast<std::int32_t>(t_whole);
  return true;
}

}  // namespace repeat_detail

// Distance d (pixels) in repeats of length c > 0: repeat *m = trunc(d / c) and the fraction
// inside it *p as 16.16 (rounded).
inline void RepeatPosition(double d, const RepeatSpan& c, std::int32_t* m, std::int32_t* p) noexcept {
  if (repeat_detail::RepeatIndexByReciprocal(d, c, m, p)) return;
  *m = SaturateToInt(d / c.c);
  const double rest = (d - c.c * *m) / c.c;
  *p = SaturateToInt(rest * 65536.0 + 0.5);
}

// The repeat lookup: RepeatPosition looked up with first = (m = 0) and last = (m = cycle − 1).
GradientColor RepeatColor(const StopTable& stops, double d, const RepeatSpan& c, std::int32_t cycle,
                          bool blend) noexcept;
inline GradientColor RepeatColor(const StopTable& stops, double d, double c, std::int32_t cycle, bool blend) noexcept {
  return RepeatColor(stops, d, RepeatSpan(c), cycle, blend);
}
