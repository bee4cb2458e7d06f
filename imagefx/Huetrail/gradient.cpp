/*
 * Turns the colour dots into gradient colours and maps distances from the path onto them. AddDot
 * collects the dots, the first lookup sorts them, and ColorAt blends the pair around a position.
 * That sort writes to the shared array, so a caller with several threads sorts beforehand through
 * SortedDots. The settings are read through a pointer and must outlive the gradient.
 */
#include "imagefx/Huetrail/gradient.h"

#include <algorithm>
#include <cmath>

#include "imagefx/Huetrail/hsl_conversion.h"
#include "imagefx/Huetrail/huetrail_params.h"
#include "imagefx/common/pixels/pixel_blend.h"
#include "imagefx/common/pixels/pixel_conversion.h"

namespace {

constexpr double kFull = 32768.0;

// A channel value in 0..32768, truncated toward zero; NaN gives 0.
A_u_short Channel(double v) {
  // The negated test also catches NaN, whose conversion to an integer would be undefined.
  if (!(v > 0)) return 0;
  if (v >= kFull) return static_cast<A_u_short>(kFull);
  return static_cast<A_u_short>(v);
}

double Length3(double r, double g, double b) { return std::sqrt(r * r + g * g + b * b); }

}  // namespace

ColorDot ReadColorDot(PF_ParamDef* params[], A_long p) {
  ColorDot dot;
  dot.active = params[p + kDotActivate]->u.bd.value != 0;
  dot.colour = Convert8To16(params[p + kDotColor]->u.cd.value);
  // 16.16 percent to a channel value: 50 % is stored as 3276800 and gives 0.5 × 32768 = 16384.
  dot.colour.alpha = Channel(params[p + kDotOpacity]->u.fd.value / 65536.0 * 0.01 * kFull);
  dot.position = params[p + kDotPosition]->u.fd.value / 65536.0 * 0.01;
  return dot;
}

Gradient::Gradient(const RenderSettings* settings) : settings_(settings) {}

void Gradient::AddDot(const ColorDot& dot) {
  if (!dot.active) return;
  ColorDot d = dot;
  // clamp would let NaN through, and a NaN position would break the order that Sort and ColorAt
  // rely on.
  d.position = std::isnan(d.position) ? 0.0 : std::clamp(d.position, 0.0, 1.0);
  if (count_ == dots_.Count()) {
    Array1D<ColorDot> grown(count_ == 0 ? 10 : count_ * 2, ColorDot{});
    for (std::int32_t i = 0; i < count_; ++i) grown.At(i) = dots_.At(i);
    dots_ = std::move(grown);
  }
  dots_.At(count_++) = d;
  sorted_ = false;
}

void Gradient::Sort() {
  if (sorted_) return;
  // Insertion sort on the position (at most ten dots); equal positions keep their order.
  for (std::int32_t i = 1; i < count_; ++i) {
    const ColorDot d = dots_.At(i);
    std::int32_t j = i;
    for (; j > 0 && d.position < dots_.At(j - 1).position; --j) dots_.At(j) = dots_.At(j - 1);
    dots_.At(j) = d;
  }
  sorted_ = true;
}

const Array1D<ColorDot>& Gradient::SortedDots() {
  Sort();
  return dots_;
}

PF_Pixel16 Gradient::Interpolate(const PF_Pixel16& a, const PF_Pixel16& b, double t) const {
  t = std::isnan(t) ? 0.0 : std::clamp(t, 0.0, 1.0);
  const Interpolation mode = settings_ != nullptr ? settings_->interpolation : Interpolation::kLinear;
  if (mode == Interpolation::kLinear) return Blend16(a, b, static_cast<std::int64_t>(t * kFull + 0.5));

  PF_Pixel16 out{};
  out.alpha = Channel((1 - t) * a.alpha + t * b.alpha);
  if (mode == Interpolation::kPreserveLum) {
    const double r = (1 - t) * a.red + t * b.red;
    const double g = (1 - t) * a.green + t * b.green;
    const double bl = (1 - t) * a.blue + t * b.blue;
    const double len = Length3(r, g, bl);
    if (!(len > 0)) return out;  // black stays black
    // Scales the mix to the interpolated vector length: red and green at full strength mix to
    // 16384 each at t = 0.5, k is about 1.414, and both channels become 23170.
    const double k = ((1 - t) * Length3(a.red, a.green, a.blue) + t * Length3(b.red, b.green, b.blue)) / len;
    out.red = Channel(r * k);
    out.green = Channel(g * k);
    out.blue = Channel(bl * k);
    return out;
  }
  const Hsl ha = RgbToHsl({a.red / kFull, a.green / kFull, a.blue / kFull});
  const Hsl hb = RgbToHsl({b.red / kFull, b.green / kFull, b.blue / kFull});
  // Hue is blended as a plain number, not along the shorter arc: halfway from pure red (hue 1) to
  // pure green (hue 1/3) lies hue 2/3, blue.
  const Rgb c = HslToRgb({(1 - t) * ha.h + t * hb.h, (1 - t) * ha.s + t * hb.s, (1 - t) * ha.l + t * hb.l});
  out.red = Channel(c.r * kFull);
  out.green = Channel(c.g * kFull);
  out.blue = Channel(c.b * kFull);
  return out;
}

PF_Pixel16 Gradient::ColorAt(double x) {
  if (count_ == 0) return PF_Pixel16{0, 0, 0, 0};
  if (count_ == 1) return dots_.At(0).colour;
  Sort();
  const ColorDot& first = dots_.At(0);
  const ColorDot& last = dots_.At(count_ - 1);
  if (first.position < x && x < last.position) {
    std::int32_t i = 1;
    while (x > dots_.At(i).position) ++i;  // stops at the last dot at the latest
    const ColorDot& lo = dots_.At(i - 1);
    const ColorDot& hi = dots_.At(i);
    // The search leaves lo.position < x <= hi.position, so the divisor is positive even when dots
    // share a position.
    return Interpolate(lo.colour, hi.colour, (x - lo.position) / (hi.position - lo.position));
  }
  const bool wrap = settings_ != nullptr && settings_->wrap;
  const double span = first.position + (1 - last.position);
  // With dots at both 0 and 1 there is nothing to wrap across: the ends keep their colours.
  if (wrap && span > 0) {
    // The gap runs from the last dot through 1 and 0 to the first. With dots at 0.2 and 0.8 the
    // span is 0.4: x = 0.9 gives t = 0.25, x = 0.1 gives 0.75, and both ends give 0.5, so the
    // colours meet.
    const double t = x <= first.position ? (span - (first.position - x)) / span : (x - last.position) / span;
    return Interpolate(last.colour, first.colour, t);
  }
  if (x >= last.position && !(x <= first.position)) return last.colour;
  return first.colour;
}

bool Gradient::ColorAtDistance(double d, PF_Pixel16* colour) {
  const double w = settings_ != nullptr ? settings_->halfWidth : 0;
  // Null settings end here too, as w is then 0; the dereferences below depend on it.
  if (!(w > 0) || !(d <= w)) return false;
  const int repeats = settings_->repeats;
  // With w = 10, d = 4, 3 repeats and no offset, v is 1.2, which repeat folds to 0.2 and reflect
  // to 0.8.
  const double v = d / w * repeats + settings_->offset;
  *colour = ColorAt(FoldCoordinate(v, settings_->repeatStyle));
  return true;
}

double FoldCoordinate(double v, RepeatStyle style) {
  if (v >= 0 && v <= 1) return v;
  if (!std::isfinite(v)) return 0;
  if (style == RepeatStyle::kRepeat) {
    double f = std::fmod(v, 1.0);
    if (f < 0) f += 1;
    return f;
  }
  const double m = std::fmod(std::fabs(v), 2.0);
  return m > 1 ? 2 - m : m;
}

double CoverageWeight(double d, double w, double falloff) {
  if (!(w > 0) || !(d <= w)) return 0;
  // The exponent falls from 10 at falloff 0 to 0 at falloff 1, where the weight is 0 even on the
  // path. At falloff 0.2 it is 5.12, so d = w / 2 gives about 0.97.
  const double k = 1 - falloff;
  return 1 - std::pow(d / w, 10 * k * k * k);
}
