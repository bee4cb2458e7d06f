/*
 * Keeps the colour stops in position order and finds the colour at a 16.16 position inside one
 * repeat. Stops are added, sorted, perhaps pulled in from the ends, and then read through ColorAt,
 * which relies on ascending positions. Adding, sorting and pulling in all rebuild the dividers,
 * because ColorAt pairs a stored divider with a span it works out itself, and the two must agree.
 */
#include "imagefx/Gradient/stop_table.h"

#include <algorithm>
#include <cmath>

#include "fxbase/exact_division.h"

#include "imagefx/common/geometry/saturate.h"

namespace {

std::int32_t Clamp(std::int64_t v, std::int64_t lo, std::int64_t hi) {
  return static_cast<std::int32_t>(std::min(std::max(v, lo), hi));
}

// q + (s − q) × a / e per channel, a held inside 0..e (e > 0); by_e divides by e (exact:
// |(s − q) × a| < 2^40, e <= 2^17).
GradientColor Mix(const GradientColor& q, const GradientColor& s, std::int64_t a, std::int64_t e,
                  const fxbase::ExactDivider& by_e) {
  a = std::min(std::max<std::int64_t>(a, 0), e);
  auto mix = [&](std::int32_t from, std::int32_t to) {
    return static_cast<std::int32_t>(from + by_e.Divide((static_cast<std::int64_t>(to) - from) * a));
  };
  return GradientColor{mix(q.alpha, s.alpha), mix(q.red, s.red), mix(q.green, s.green), mix(q.blue, s.blue)};
}

// Maps the 8-bit range onto 0..32768: 255 × 128.50197 + 0.5 truncates to 32768.
std::int32_t Deep(std::int32_t c) { return static_cast<std::int32_t>(c * 128.50197 + 0.5); }

}  // namespace

GradientStop MakeGradientStop(const PF_Pixel& colour, PF_Fixed transparency, PF_Fixed position, std::int32_t order,
                              bool deep) noexcept {
  GradientStop s;
  s.used = true;
  s.order = order;
  s.position = Clamp(position, 0, StopTable::kOne);
  // Holding t at 0xFFFF makes a raw 65536 fully transparent, alpha 0, rather than negative. A raw
  // 0 gives 255 and 32768 gives 127.
  const std::int32_t t = Clamp(transparency, 0, 0xFFFF);
  const std::int32_t alpha8 = (0xFFFF - t) >> 8;
  s.colour = GradientColor{alpha8, colour.red, colour.green, colour.blue};
  if (deep) s.colour = GradientColor{Deep(alpha8), Deep(colour.red), Deep(colour.green), Deep(colour.blue)};
  return s;
}

void StopTable::Add(const GradientStop& stop) noexcept {
  // A stop beyond the last slot is dropped silently.
  if (count_ >= kSlots) return;
  slots_[static_cast<std::size_t>(count_++)] = stop;
  slots_[static_cast<std::size_t>(count_ - 1)].used = true;
  PrepareDivisions();
}

void StopTable::PrepareDivisions() noexcept {
  for (int i = 0; i + 1 < count_; ++i) {
    const std::int64_t e = static_cast<std::int64_t>(slots_[static_cast<std::size_t>(i + 1)].position) -
                           slots_[static_cast<std::size_t>(i)].position;
    // Equal positions give a span of 0, and before Sort it can be negative, so 1 stands in as a
    // valid divisor. ColorAt returns before dividing by a zero span.
    between_[static_cast<std::size_t>(i)] = fxbase::ExactDivider(e > 0 ? e : 1);
  }
  if (count_ > 0) {
    const std::int64_t wrap =
        static_cast<std::int64_t>(slots_[0].position) - slots_[static_cast<std::size_t>(count_ - 1)].position + kOne;
    across_wrap_ = fxbase::ExactDivider(wrap > 0 ? wrap : 1);
  }
}

void StopTable::Sort() noexcept {
  std::sort(slots_.begin(), slots_.end(), [](const GradientStop& a, const GradientStop& b) {
    // Used stops go to the front, because the lookups take slots 0..count_ − 1 as the live ones.
    if (a.used != b.used) return a.used;
    if (!a.used) return false;
    if (a.position != b.position) return a.position < b.position;
    return a.order < b.order;
  });
  PrepareDivisions();
}

void StopTable::PullIn(std::int32_t u) noexcept {
  // Limiting both bounds to the middle keeps low from passing high: a u of 40000 puts every stop
  // at 32768.
  const std::int32_t low = std::min(u, kOne / 2), high = std::max(kOne - u, kOne / 2);
  for (int i = 0; i < count_; ++i) {
    std::int32_t& p = slots_[static_cast<std::size_t>(i)].position;
    p = std::min(std::max(p, low), high);
  }
  // Clamping can make positions equal, so ties must be settled again by order and the dividers
  // rebuilt for the new spans.
  Sort();
}

bool StopTable::SpansWholeRepeat() const noexcept {
  return count_ >= 2 && slots_[static_cast<std::size_t>(count_ - 1)].position == slots_[0].position + kOne;
}

GradientColor StopTable::ColorAt(std::int32_t p, bool blend, bool first, bool last) const noexcept {
  if (count_ <= 0) return GradientColor{};
  const GradientStop& s0 = slots_[0];
  const GradientStop& sn = slots_[static_cast<std::size_t>(count_ - 1)];
  // Across the wrap: from the last stop to the first one repeat later.
  const std::int64_t wrap = static_cast<std::int64_t>(s0.position) - sn.position + kOne;
  // With stops at 16384 and 49152 the wrap is 32768 long. Position 0 lies 16384 past the last
  // stop, halfway, and so does position 65536 in the branch below, so neighbouring repeats meet in
  // the same colour.
  if (p <= s0.position || count_ == 1) {
    if (!blend || first) return s0.colour;
    if (wrap == 0) return sn.colour;
    return Mix(sn.colour, s0.colour, static_cast<std::int64_t>(p) + kOne - sn.position, wrap, across_wrap_);
  }
  if (p >= sn.position) {
    if (!blend || last) return sn.colour;
    if (wrap == 0) return sn.colour;
    return Mix(sn.colour, s0.colour, static_cast<std::int64_t>(p) - sn.position, wrap, across_wrap_);
  }
  const int pairs = std::min(count_ - 1, kSlots - 1);
  for (int i = 0; i < pairs; ++i) {
    const GradientStop& a = slots_[static_cast<std::size_t>(i)];
    const GradientStop& b = slots_[static_cast<std::size_t>(i + 1)];
    // The first matching pair wins, so at a position shared by two inner stops the earlier one's
    // colour is returned, and the later one takes over just past it.
    if (a.position <= p && p <= b.position) {
      const std::int64_t e = static_cast<std::int64_t>(b.position) - a.position;
      if (e == 0) return a.colour;
      return Mix(a.colour, b.colour, static_cast<std::int64_t>(p) - a.position, e, between_[static_cast<std::size_t>(i)]);
    }
  }
  return GradientColor{};
}

GradientColor RepeatColor(const StopTable& stops, double d, const RepeatSpan& c, std::int32_t cycle,
                          bool blend) noexcept {
  if (!(c.c > 0.0)) return stops.ColorAt(StopTable::kOne, false, true, true);
  std::int32_t m = 0, p = 0;
  RepeatPosition(d, c, &m, &p);
  // The first repeat has nothing before it to blend from and the last nothing after it, so they
  // hold the end colours there. With cycle 1 both flags are set and the wrap is not mixed at all.
  return stops.ColorAt(p, blend, m == 0, m == cycle - 1);
}
