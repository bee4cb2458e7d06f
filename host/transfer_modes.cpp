// Transfer modes after the usual compositing algebra: for a blend function B,
//   αo = αs + αb (1 − αs)
//   Co = ((1 − αb) αs Cs + αs αb B(Cb, Cs) + (1 − αs) αb Cb) / αo
// with straight colours 0..1. The "classic" dodge and burn (23, 24) differ from the newer
// ones (27, 28) only at the ends: the newer keep black (dodge) and white (burn) unchanged.
#include "host/transfer_modes.h"

#include <algorithm>
#include <cmath>

namespace host {
namespace {

// A NaN comes out as 0, because fmax returns its other operand.
double Clamp01(double v) { return std::fmin(1.0, std::fmax(0.0, v)); }

double Screen(double b, double s) { return b + s - b * s; }
double Multiply(double b, double s) { return b * s; }
// The halves meet at s = 0.5, where Multiply(b, 1) and Screen(b, 0) both give b, so mid grey is
// neutral and there is no jump.
double HardLight(double b, double s) { return s <= 0.5 ? Multiply(b, 2 * s) : Screen(b, 2 * s - 1); }
double SoftLight(double b, double s) {
  if (s <= 0.5) return b - (1 - 2 * s) * b * (1 - b);
  // The polynomial and the square root meet at b = 0.25, where both give 0.5.
  double d = b <= 0.25 ? ((16 * b - 12) * b + 4) * b : std::sqrt(b);
  return b + (2 * s - 1) * (d - b);
}
// The test on s also keeps the division away from zero. With b = 0.25 and s = 0.5 the result is
// 0.5; b = 0 with s = 1 gives 1 here but 0 in Dodge.
double DodgeClassic(double b, double s) { return s >= 1 ? 1 : std::fmin(1, b / (1 - s)); }
double BurnClassic(double b, double s) { return s <= 0 ? 0 : 1 - std::fmin(1, (1 - b) / s); }
double Dodge(double b, double s) { return b <= 0 ? 0 : DodgeClassic(b, s); }
double Burn(double b, double s) { return b >= 1 ? 1 : BurnClassic(b, s); }

// Separable blend functions; false for modes that are not separable blends.
bool Blend(PF_TransferMode mode, double b, double s, double* out) {
  switch (mode) {
    case PF_Xfer_ADD:
    case PF_Xfer_LINEAR_DODGE: *out = std::fmin(1, b + s); return true;
    case PF_Xfer_MULTIPLY: *out = Multiply(b, s); return true;
    case PF_Xfer_SCREEN: *out = Screen(b, s); return true;
    // Overlay is hard light with the arguments swapped, so the backdrop chooses between multiply
    // and screen.
    case PF_Xfer_OVERLAY: *out = HardLight(s, b); return true;
    case PF_Xfer_SOFT_LIGHT: *out = SoftLight(b, s); return true;
    case PF_Xfer_HARD_LIGHT: *out = HardLight(b, s); return true;
    case PF_Xfer_DARKEN: *out = std::fmin(b, s); return true;
    case PF_Xfer_LIGHTEN: *out = std::fmax(b, s); return true;
    case PF_Xfer_DIFFERENCE:
    case PF_Xfer_DIFFERENCE2: *out = std::fabs(b - s); return true;
    case PF_Xfer_COLOR_DODGE: *out = DodgeClassic(b, s); return true;
    case PF_Xfer_COLOR_BURN: *out = BurnClassic(b, s); return true;
    case PF_Xfer_COLOR_DODGE2: *out = Dodge(b, s); return true;
    case PF_Xfer_COLOR_BURN2: *out = Burn(b, s); return true;
    case PF_Xfer_EXCLUSION: *out = b + s - 2 * b * s; return true;
    case PF_Xfer_LINEAR_BURN: *out = std::fmax(0, b + s - 1); return true;
    case PF_Xfer_LINEAR_LIGHT: *out = Clamp01(b + 2 * s - 1); return true;
    // Both halves are neutral at s = 0.5: Burn(b, 1) and Dodge(b, 0) return b.
    case PF_Xfer_VIVID_LIGHT: *out = s <= 0.5 ? Burn(b, 2 * s) : Dodge(b, 2 * s - 1); return true;
    case PF_Xfer_PIN_LIGHT: *out = s <= 0.5 ? std::fmin(b, 2 * s) : std::fmax(b, 2 * s - 1); return true;
    default: return false;
  }
}

// Non-separable modes (hue, saturation, colour, luminosity).
struct Rgb {
  double r, g, b;
};
// The weights sum to 1, so adding d to all three channels raises the result by exactly d; SetLum
// relies on this.
double Lum(const Rgb& c) { return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b; }
// Pulls out-of-range channels towards the luminosity, which stays the same. For {2, 0, 0}, l is
// 0.6 and the factor 0.4 / 1.4, giving about {1, 0.43, 0.43}, still 0.6. The l - n and x - l tests
// prevent division by zero.
Rgb ClipColor(Rgb c) {
  double l = Lum(c);
  double n = std::fmin(c.r, std::fmin(c.g, c.b)), x = std::fmax(c.r, std::fmax(c.g, c.b));
  auto fix = [&](double& v) {
    if (n < 0 && l - n > 0) v = l + (v - l) * l / (l - n);
    if (x > 1 && x - l > 0) v = l + (v - l) * (1 - l) / (x - l);
  };
  fix(c.r);
  fix(c.g);
  fix(c.b);
  return c;
}
Rgb SetLum(Rgb c, double l) {
  double d = l - Lum(c);
  return ClipColor({c.r + d, c.g + d, c.b + d});
}
double Sat(const Rgb& c) { return std::fmax(c.r, std::fmax(c.g, c.b)) - std::fmin(c.r, std::fmin(c.g, c.b)); }
Rgb SetSat(Rgb c, double s) {
  double* ch[3] = {&c.r, &c.g, &c.b};
  // Sorts pointers rather than values, so the writes below land in the right channels of c. With s
  // = 0.8, {0.2, 0.6, 0.4} becomes {0, 0.8, 0.4}.
  std::sort(ch, ch + 3, [](double* a, double* b) { return *a < *b; });
  double& lo = *ch[0];
  double& mid = *ch[1];
  double& hi = *ch[2];
  if (hi > lo) {
    // mid needs the old hi and lo, so it is computed before either is overwritten.
    mid = (mid - lo) * s / (hi - lo);
    hi = s;
  } else {
    mid = hi = 0;
  }
  lo = 0;
  return c;
}

bool BlendNonSeparable(PF_TransferMode mode, const Rgb& b, const Rgb& s, Rgb* out) {
  switch (mode) {
    // SetSat changes the luminosity, so SetLum has to come last.
    case PF_Xfer_HUE: *out = SetLum(SetSat(s, Sat(b)), Lum(b)); return true;
    case PF_Xfer_SATURATION: *out = SetLum(SetSat(b, Sat(s)), Lum(b)); return true;
    case PF_Xfer_COLOR: *out = SetLum(s, Lum(b)); return true;
    case PF_Xfer_LUMINOSITY: *out = SetLum(b, Lum(s)); return true;
    default: return false;
  }
}

Rgba Over(const Rgba& s, const Rgba& d) {
  Rgba o;
  o.a = s.a + d.a * (1 - s.a);
  if (o.a <= 0) return Rgba{};
  o.r = (s.r * s.a + d.r * d.a * (1 - s.a)) / o.a;
  o.g = (s.g * s.a + d.g * d.a * (1 - s.a)) / o.a;
  o.b = (s.b * s.a + d.b * d.a * (1 - s.a)) / o.a;
  return o;
}

// The three weights are source alone, overlap and backdrop alone, and they sum to o.a. With both
// alphas 0.5 each is 0.25, and o.a is 0.75, so each colour counts one third.
Rgba WithBlend(const Rgba& s, const Rgba& d, const Rgb& blended) {
  Rgba o;
  o.a = s.a + d.a * (1 - s.a);
  if (o.a <= 0) return Rgba{};
  auto mix = [&](double cs, double cb, double bl) {
    return Clamp01(((1 - d.a) * s.a * cs + s.a * d.a * bl + (1 - s.a) * d.a * cb) / o.a);
  };
  o.r = mix(s.r, d.r, blended.r);
  o.g = mix(s.g, d.g, blended.g);
  o.b = mix(s.b, d.b, blended.b);
  return o;
}

// Alpha-only modes: the destination colour stays, its alpha is scaled.
Rgba ScaleAlpha(const Rgba& d, double factor) {
  Rgba o = d;
  o.a = Clamp01(d.a * factor);
  return o;
}

}  // namespace

// A range test, so it depends on the numeric order of the enum: a mode valued outside these two
// ends counts as unknown.
bool TransferModeKnown(PF_TransferMode mode) { return mode >= PF_Xfer_COPY && mode <= PF_Xfer_PIN_LIGHT; }

// False does not imply that the pixel changes: PF_Xfer_MULTIPLY_NOT_ALPHA with source alpha 0
// scales by 1. Unknown modes also give false.
bool ClearSourceKeepsDestination(PF_TransferMode mode) {
  switch (mode) {
    // The source replaces the destination, picks whole pixels, or scales only its alpha.
    case PF_Xfer_COPY:
    case PF_Xfer_DISSOLVE:
    case PF_Xfer_MULTIPLY_ALPHA:
    case PF_Xfer_MULTIPLY_ALPHA_LUMA:
    case PF_Xfer_MULTIPLY_NOT_ALPHA:
    case PF_Xfer_MULTIPLY_NOT_ALPHA_LUMA: return false;
    // Over, behind, the premultiplied adds and every blend: (d.c × d.a) / d.a.
    default: return TransferModeKnown(mode);
  }
}

double DissolveValue(A_long seed, A_long x, A_long y) {
  // Depends only on the arguments, so a pixel gets the same value in whatever order pixels are
  // visited. The 32-bit casts stop negative values from sign-extending into the upper half.
  std::uint64_t h = static_cast<std::uint32_t>(seed);
  h = h * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint32_t>(x);
  h = (h ^ (h >> 31)) * 0xBF58476D1CE4E5B9ull ^ static_cast<std::uint32_t>(y);
  h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
  h ^= h >> 31;
  // The 53 bits kept fit a double exactly and the result stays below 1, so in CompositePixel alpha
  // 1 always passes the dissolve test and alpha 0 never does.
  return static_cast<double>(h >> 11) / 9007199254740992.0;  // 2^53
}

Rgba CompositePixel(PF_TransferMode mode, const Rgba& s, const Rgba& d, double dissolve) {
  const Rgb cs{s.r, s.g, s.b}, cb{d.r, d.g, d.b};
  switch (mode) {
    // The source replaces the destination (its alpha scaled by the opacity).
    case PF_Xfer_COPY: return s;
    case PF_Xfer_BEHIND: return Over(d, s);
    case PF_Xfer_IN_FRONT: return Over(s, d);
    case PF_Xfer_DISSOLVE: {
      // Alpha is the first member of Rgba; a chosen pixel becomes fully opaque.
      if (dissolve < s.a) return Rgba{1.0, s.r, s.g, s.b};
      return d;
    }
    case PF_Xfer_MULTIPLY_ALPHA: return ScaleAlpha(d, s.a);
    case PF_Xfer_MULTIPLY_ALPHA_LUMA: return ScaleAlpha(d, s.a * Lum(cs));
    case PF_Xfer_MULTIPLY_NOT_ALPHA: return ScaleAlpha(d, 1 - s.a);
    case PF_Xfer_MULTIPLY_NOT_ALPHA_LUMA: return ScaleAlpha(d, 1 - s.a * Lum(cs));
    case PF_Xfer_ADDITIVE_PREMUL:
    case PF_Xfer_ALPHA_ADD: {
      // Premultiplied colours and alphas add, clamped: seams between abutting edges vanish.
      Rgba o;
      // Two edges of alpha 0.5 add up to 1, where Over would give 0.75.
      o.a = std::fmin(1.0, s.a + d.a);
      if (o.a <= 0) return Rgba{};
      o.r = Clamp01((s.r * s.a + d.r * d.a) / o.a);
      o.g = Clamp01((s.g * s.a + d.g * d.a) / o.a);
      o.b = Clamp01((s.b * s.a + d.b * d.a) / o.a);
      return o;
    }
    default: break;
  }
  Rgb blended;
  if (BlendNonSeparable(mode, cb, cs, &blended)) return WithBlend(s, d, blended);
  // Whether Blend succeeds depends on the mode alone, so the three channels succeed or fail
  // together.
  if (Blend(mode, d.r, s.r, &blended.r) && Blend(mode, d.g, s.g, &blended.g) && Blend(mode, d.b, s.b, &blended.b))
    return WithBlend(s, d, blended);
  // A mode that neither blend function handles leaves the destination as it was.
  return d;
}

}  // namespace host
