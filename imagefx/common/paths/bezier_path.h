// BezierPath: a PathObject read as a chain of cubic BezierCurves (one per segment: a
// vertex's position and outgoing tangent point, the next vertex's incoming tangent point and
// position), with its total length and lookups by length along the path. Curves and lengths
// are built on first use and kept: the path must not change while a BezierPath lives.
#pragma once

#include <cstdint>

#include "imagefx/common/paths/bezier_curve.h"
#include "imagefx/common/paths/path_object.h"
#include "imagefx/common/memory/array1d.h"

// A length along the path: the segment that holds it and the length left inside it.
struct PathLocation {
  std::int32_t segment = -1;
  double remaining = 0;
};

// The same place as a segment and the curve parameter at the length inside it.
struct PathParameter {
  std::int32_t segment = -1;
  double t = kBezierTMin;
};

class BezierPath {
 public:
  // path is not owned and may be null (CheckInitialized throws); nothing is read yet.
  explicit BezierPath(PathObject* path);
  BezierPath(const BezierPath&) = delete;
  BezierPath& operator=(const BezierPath&) = delete;
  virtual ~BezierPath() = default;

  // AEException (1, "BezierPath : Path not initialized") without a path object.
  void CheckInitialized() const;
  // Reads the vertices into curves (once); the path must be checked out.
  void Build();

  PathObject& Path() const;
  // The number of curves (segments); builds first.
  std::int32_t NumCurves();
  // Curve i; outside 0..NumCurves − 1 throws std::out_of_range.
  BezierCurve& Curve(std::int32_t i);
  // Sum of the curves' lengths (pixels), cached.
  double Length();
  // The first segment whose length is not less than what is left of d, with that rest;
  // past the end, the last segment with its whole length. Without segments: segment −1.
  PathLocation LocateLength(double d);
  // LocateLength with t the curve parameter at the rest's arc length into the segment,
  // clamped (t = kBezierTMin on a segment of no length).
  PathParameter ParameterAtLength(double d);
  // The curve's point at ParameterAtLength (d); throws std::out_of_range without segments.
  Vec2d PointAtLength(double d);
  // (length of segments 0..i − 1 + arc length of segment i up to t) / Length(); 0 on a path
  // of no length; i outside the curves throws std::out_of_range.
  double FractionAt(std::int32_t i, double t);

 private:
  PathObject* path_;
  bool built_ = false;
  bool lengthCached_ = false;
  double length_ = 0;
  Array1D<BezierCurve> curves_;
  Array1D<double> before_;  // length of the segments before each one
};
