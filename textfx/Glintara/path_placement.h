// Setting Glintara's characters along a path: a preset curve (PresetPath) or a mask of the
// layer (HostPath), each character's centre at its distance along the path, its offset from the
// line kept across the path, optionally turned to the path's direction.
#pragma once

#include <cstdint>
#include <functional>

#include "hostapi/pf_effect.h"
#include "textfx/common/layout/char_record.h"

namespace Glintara {

// A path's point (px, py) and derivative (tx, ty) at a distance; pixels, y down.
using PathPointAt = std::function<void(double distance, double& px, double& py, double& tx, double& ty)>;

struct PathWalk {
  double start = 0;          // distance of the line's start along the path
  double distance_scale = 1;  // path units per full-resolution pixel (the downsample factor on masks)
  double x0 = 0, y0 = 0;     // the path point that sits at the text position
  double sx = 1, sy = 1;     // downsample factors of the path's pixels
  bool reverse = false;
  bool perpendicular = true;
  bool vertical = false;
};

// Moves the count characters of records (pen 26.6, transform still without its translation)
// onto the path; half_advance[i] is character i's half advance (26.6). Every point is asked
// before any record changes, so a path that throws leaves the records as they were.
void PlaceAlongPath(PF_InData* in_data, const PathWalk& walk, const PathPointAt& point_at, Qor::CharRecord* records,
                    const double* half_advance, int64_t count);

}  // namespace Glintara
