// PresetPath: the eight preset curves text can run along (Spiral, Circle, Wave, Double Wave,
// Square Spiral, Square Wave, Triangle, Infinity), scaled by a size in pixels and walked by
// distance, with the arc-length table that makes the smooth waves distance-parametrised.
// All maths goes through the host's ANSI callbacks.
#pragma once

#include "hostapi/pf_effect.h"

namespace Qor {

enum PresetPathKind {
  kPresetSpiral = 1,
  kPresetCircle = 2,
  kPresetWave = 3,
  kPresetDoubleWave = 4,
  kPresetSquareSpiral = 5,
  kPresetSquareWave = 6,
  kPresetTriangle = 7,
  kPresetInfinity = 8,
};

class PresetPath {
 public:
  static constexpr int kSteps = 256;

  // kind is the "Preset Path" popup value - 1 (PresetPathKind; others draw nothing); size is
  // r in pixels. The arc-length table of Wave, Double Wave and Infinity is built here.
  // in_data gives the ANSI callbacks; null (or a record without them) uses the C library.
  PresetPath(PF_InData* in_data, int kind, float size);

  // lengths[i]: arc length of the kind's unit curve (t in 0..1) up to t = i/256; all 0 for
  // kinds without a unit curve.
  void BuildLengths();
  // Unit-curve parameter at distance s (units of r): the integer part counts whole laps.
  // 0 when there is no table.
  double ParamAtLength(double s) const;
  // The point at distance s (pixels) along the shape and its tangent (not normalised). A
  // size of 0 or less gives (0, 0) heading (1, 0); an unknown kind (0, 0) with (0, 0).
  void PositionAt(double s, double& x, double& y, double& tx, double& ty) const;

  int kind() const { return kind_; }
  float size() const { return size_; }
  const double* lengths() const { return lengths_; }

 private:
  double Sin(double v) const;
  double Cos(double v) const;
  double Sqrt(double v) const;
  double Floor(double v) const;
  double Fmod(double a, double b) const;

  const PF_ANSICallbacks* ansi_ = nullptr;
  int kind_;
  float size_;
  double lengths_[kSteps + 1] = {};
};

}  // namespace Qor
