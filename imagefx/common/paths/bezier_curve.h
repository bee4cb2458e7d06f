// BezierCurve: one cubic segment of a mask path (control points in pixels) with its
// derivative, its arc length by Romberg integration (cached), its integer bounds (cached)
// and the candidate parameters of the point nearest to a given point.
#pragma once

#include <cstdint>

#include "imagefx/common/geometry/geometry.h"

// Parameters are held in [kBezierTMin, kBezierTMax]: the end points themselves are never
// evaluated.
constexpr double kBezierTMin = 1e-10;
constexpr double kBezierTMax = 0.9999999999;

// Roots of (B(t) − p)·B′(t) in [0, 1]; a cubic has at most five.
struct NearestCandidateList {
  int count = 0;
  double t[5] = {};
};

class BezierCurve {
 public:
  BezierCurve() = default;
  // Sets the control points and prepares.
  BezierCurve(const Vec2d& p0, const Vec2d& p1, const Vec2d& p2, const Vec2d& p3);
  virtual ~BezierCurve() = default;

  // After P0..P3 are set: the derivative's control points; valid from here on.
  void Prepare();

  // The point and the derivative at t, clamped (NaN takes the lower bound). Throws
  // AEException (1, "BezierCurve : Data not initialized") before Prepare.
  Vec2d Evaluate(double t) const;
  Vec2d Derivative(double t) const;
  // Derivative at kBezierTMax, cached.
  Vec2d EndTangent();
  // Arc length over the whole curve (cached) and between two parameters (clamped), pixels.
  double Length();
  double LengthBetween(double t0, double t1) const;
  // Arc length from the start to t (clamped), pixels, consistent with Length() at the end; and
  // its inverse, the parameter at arc length s from the start (s clamped to 0..Length()). The
  // parameter runs evenly along the curve only when its control points lie at thirds of a
  // straight chord; these map lengths along the curve to places on it for any control points.
  double ArcLengthAt(double t);
  double ParameterAtArcLength(double s);
  // Integer bounds (truncated toward zero) of points sampled about four per pixel of length,
  // cached; a curve too long to sample (over 2^20 pixels, or not finite) gets the exact
  // bounds of its extremes. Empty when no point is finite.
  BBox Bounds();
  NearestCandidateList NearestCandidates(const Vec2d& p) const;

  bool valid = false;
  Vec2d P0, P1, P2, P3;
  Vec2d D0, D1, D2;  // P1 − P0, P2 − P1, P3 − P2

 private:
  // The arc length at t = i / kArcSteps, built on first use.
  static constexpr int kArcSteps = 64;
  void BuildArcTable();
  double ArcLengthInStep(int i, double t) const;

  bool lengthCached_ = false;
  double length_ = 0;
  bool arcTableCached_ = false;
  double arcScale_ = 1;  // Length() / the table's own total
  double arcTable_[kArcSteps + 1] = {};
  bool boundsCached_ = false;
  BBox bounds_;
  bool endTangentCached_ = false;
  Vec2d endTangent_;
};
