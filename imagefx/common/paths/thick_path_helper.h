// ThickPathHelper: the band of half-width h (pixels) around a BezierPath, as far as the warp
// engines and the path shader need it: a pixel box per segment, the box of a path that is a
// single point, the end caps of an open path (lines across the band at its ends, and their
// boxes), the cells that fill the outer side of each bend between segments, and the band's
// overall pixel bounds.
#pragma once

#include <cstdint>

#include "imagefx/common/paths/bezier_path.h"
#include "imagefx/common/geometry/geometry.h"
#include "imagefx/common/memory/array1d.h"

class ThickPathHelper {
 public:
  // The fan at the junction q0 of segment k and k + 1: on the left side LA (end of k), XL
  // (where the two left edges meet) and LB (start of k + 1); the same on the right side.
  struct ConnectSquare {
    Vec2d q0, LA, XL, LB, RA, XR, RB;
    bool valid = false;
    double position = 0;  // the junction's length along the path / total length
    Vec2d tangent;        // unit tangent of segment k at its end
    // In one of the triangles (q0, LA, XL), (q0, XL, LB), (q0, RA, XR), (q0, XR, RB), boundary
    // included; valid is not looked at.
    bool Contains(double x, double y) const;
  };

  // build: make the caps and the junction cells; capsOnlyOpen: make none of them on a closed
  // path. A path without any vertex gives no boxes and empty bounds.
  ThickPathHelper(BezierPath& path, double h, bool build, bool capsOnlyOpen);
  ThickPathHelper(const ThickPathHelper&) = delete;
  ThickPathHelper& operator=(const ThickPathHelper&) = delete;
  virtual ~ThickPathHelper() = default;

  // The union of every box (plus the cap boxes), widened by one pixel on every side; cached.
  BBox Bounds();
  // (x, y) in a cap's box (inclusive) and the pixel centre (x + 0.5, y + 0.5) closer than 2.0
  // to that cap's line. False without caps.
  bool NearCap(double x, double y) const;

  double HalfWidth() const { return h_; }
  std::int32_t RoundedHalfWidth() const { return hr_; }  // (int)(h + 0.5)
  std::int32_t NumSegments() const { return segments_; }
  bool SinglePoint() const { return singlePoint_; }
  Vec2d StartPoint() const { return start_; }
  Vec2d EndPoint() const { return end_; }
  // One box per segment, or the one box of a single point.
  std::int32_t NumBoxes() const { return boxes_.Count(); }
  const BBox& Box(std::int32_t i) const { return boxes_.At(i); }
  bool HasCaps() const { return hasCaps_; }
  const Vec2d& StartCapA() const { return startCapA_; }  // start point − h·n
  const Vec2d& StartCapB() const { return startCapB_; }  // start point + h·n
  const Vec2d& EndCapA() const { return endCapA_; }
  const Vec2d& EndCapB() const { return endCapB_; }
  const BBox& StartCapBox() const { return startCapBox_; }
  const BBox& EndCapBox() const { return endCapBox_; }
  // Junction k joins segment k and k + 1 (none for the closing junction of a closed path).
  std::int32_t NumConnectSquares() const { return squares_.Count(); }
  const ConnectSquare& Square(std::int32_t k) const { return squares_.At(k); }

 private:
  void BuildCaps();
  void BuildJunctions();

  BezierPath& path_;
  std::int32_t segments_ = 0;
  double h_ = 0;
  std::int32_t hr_ = 0;
  bool singlePoint_ = false;
  Vec2d start_, end_;
  bool hasCaps_ = false;
  Vec2d startCapA_, startCapB_, endCapA_, endCapB_;
  BBox startCapBox_, endCapBox_;
  Array1D<BBox> boxes_;
  Array1D<ConnectSquare> squares_;
  bool boundsCached_ = false;
  BBox bounds_;
};
