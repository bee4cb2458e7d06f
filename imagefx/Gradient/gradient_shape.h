// The geometry of Gradient's four shapes, prepared once per render, and the colour of one
// output pixel: the pixel's place along the shape gives a distance, the distance falls into
// one of the "Cycle" repeats, and the fraction inside that repeat picks the colour from the
// stops. Read-only once prepared, so the pixel calls may run on several threads.
#pragma once

#include <vector>

#include "imagefx/Gradient/gradient_settings.h"

class GradientShape {
 public:
  // Prepares the shape of settings.type and adjusts the stops to the repeat length (which
  // may switch the blend off), so it takes its own copy of the settings. hypot is the
  // host's (null: the C library's).
  GradientShape(const GradientSettings& settings, double (*hypot)(double, double));

  // The straight colour of pixel (x, y) before brightness and contrast.
  GradientColor ColorAt(A_long x, A_long y) const noexcept;

  const GradientSettings& Settings() const noexcept { return s_; }
  // The repeat length in pixels (Linear, Circular, Square) and the shape's full length.
  double RepeatLength() const noexcept { return repeat_; }
  double Length() const noexcept { return length_; }

 private:
  void SetUpLinear();
  void SetUpRound();
  void SetUpWrapped();
  void AdjustStops();

  GradientColor LinearAt(double x, double y) const noexcept;
  GradientColor CircularAt(double x, double y) const noexcept;
  GradientColor SquareAt(double x, double y) const noexcept;
  GradientColor WrappedAt(double x, double y, bool blend) const noexcept;
  bool MeetsSeam(double x, double y) const noexcept;
  double Hypot(double a, double b) const noexcept;

  GradientSettings s_;
  double (*hypot_)(double, double);
  double cos_ = 1, sin_ = 0;  // of minus the direction
  double length_ = 0;         // Linear L; Circular and Square R
  double repeat_ = 0;         // c
  RepeatSpan repeat_span_;  // c with its reciprocal
  double offset_ = 0;         // Linear o
  double repeat_angle_ = 0;   // Wrapped A, radians
  bool supersample_seams_ = false;
  std::vector<double> seam_slopes_;
};
