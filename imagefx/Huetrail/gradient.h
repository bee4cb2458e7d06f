// Huetrail's colour model: the colour dots read from the parameters, Gradient (a position in
// 0..1 to a 16-bit colour, by linear RGB, luminance-preserving RGB or HSL interpolation, with
// or without wrapping from the last dot round to the first), and the mapping of a distance
// from the path to a gradient position and a coverage weight.
#pragma once

#include "hostapi/pf_effect.h"
#include "imagefx/Huetrail/render_settings.h"
#include "imagefx/common/memory/array1d.h"

struct ColorDot {
  bool active = false;
  PF_Pixel16 colour{};  // 0..32768; alpha is the dot's opacity
  double position = 0;  // 0..1
};

// The dot group starting at params[p]: "Color" widened to 16 bits, alpha from "Opacity",
// position from "Gradient Position" (percent) as a fraction.
ColorDot ReadColorDot(PF_ParamDef* params[], A_long p);

class Gradient {
 public:
  // settings gives the interpolation, the wrap flag and the stroke profile; not owned.
  explicit Gradient(const RenderSettings* settings);
  virtual ~Gradient() = default;

  // Inactive dots are dropped; the position is held in 0..1. All dots come before the first
  // lookup.
  void AddDot(const ColorDot& dot);
  // No dots: transparent black; one: its colour; else the interpolation between the dots
  // around x (sorted by position on the first lookup).
  PF_Pixel16 ColorAt(double x);
  // The dots, sorted by position.
  const Array1D<ColorDot>& SortedDots();
  std::int32_t Count() const { return count_; }

  // The colour for a sample at distance d (pixels) from the path: false when d lies beyond
  // the half width; else v = d / w × repeats + offset, folded into 0..1 by the repeat style.
  bool ColorAtDistance(double d, PF_Pixel16* colour);

 private:
  void Sort();
  PF_Pixel16 Interpolate(const PF_Pixel16& a, const PF_Pixel16& b, double t) const;

  const RenderSettings* settings_;
  Array1D<ColorDot> dots_;  // capacity grows by doubling; count_ in use
  std::int32_t count_ = 0;
  bool sorted_ = false;
};

// v folded into 0..1 with period 1 (a value already in 0..1 is kept, so 1 stays 1); repeat
// wraps around, reflect runs back and forth.
double FoldCoordinate(double v, RepeatStyle style);
// 1 − (d / w)^(10 (1 − f)³), 0 beyond the half width w; f is the falloff fraction.
double CoverageWeight(double d, double w, double falloff);
