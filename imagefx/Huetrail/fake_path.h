// FakePath: the path of point mode, built from the six point groups ("Point" with its
// mirrored "Handle" as the tangents), open or closed by "Close Path?", and its drawing into
// the output (the curve, handle lines and squares at the points and handles).
#pragma once

#include <cstdint>

#include "hostapi/pf_effect.h"
#include "imagefx/common/pixels/ae_color.h"
#include "imagefx/common/paths/path_object.h"
#include "imagefx/common/memory/array1d.h"

// One point group as a path vertex, layer pixels: in is the "Handle", out the handle mirrored
// through the point.
struct PointVertex {
  A_long param = 0;  // the group's host position
  bool active = false;
  double x = 0, y = 0;
  double in_x = 0, in_y = 0;
  double out_x = 0, out_y = 0;
};

// The point group starting at params[g]. A handle on its point is moved by half a pixel, so
// that the vertex keeps a direction.
PointVertex ReadPointVertex(PF_ParamDef* params[], A_long g);

class FakePath : public PathObject {
 public:
  // Active vertices in order; closed and more than one: the first is repeated at the end.
  FakePath(Array1D<PointVertex> vertices, bool close);

  bool CheckOut() override { return count_ != 0; }
  bool IsOpen() override { return open_; }
  std::int32_t NumSegments() override { return count_ - 1; }
  std::int32_t NumPoints() override { return count_; }
  // Out of range: std::out_of_range "invalid vector<T> subscript".
  PF_PathVertex GetVertex(std::int32_t index) override;

  // The curve, then per vertex (the repeated one aside) the handle line, filled squares at
  // the point and the in-handle and an outlined square at the out-handle; side in pixels.
  void Draw(PF_EffectWorld* world, const AEColor& colour, std::int32_t side);

 private:
  Array1D<PointVertex> vertices_;
  std::int32_t count_ = 0;
  bool open_ = true;
  bool repeated_ = false;
};
