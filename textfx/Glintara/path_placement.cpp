/*
 * Turns each character's pen into a distance along the path and an offset across it, asks the
 * caller's function for the point and direction there, and writes back a new pen and rotation.
 * Results are collected first and stored in a second pass, which keeps the records unchanged if
 * the function throws.
 */
#include "textfx/Glintara/path_placement.h"

#include <cmath>
#include <vector>

#include "textfx/common/render/fixed_conversion.h"

namespace Glintara {
namespace {

// The host's math function is preferred, with the standard library as fallback.
double Sqrt(PF_InData* in_data, double v) {
  return in_data != nullptr && in_data->utils != nullptr && in_data->utils->ansi.sqrt != nullptr
             ? in_data->utils->ansi.sqrt(v)
             : std::sqrt(v);
}
double Atan2(PF_InData* in_data, double y, double x) {
  return in_data != nullptr && in_data->utils != nullptr && in_data->utils->ansi.atan2 != nullptr
             ? in_data->utils->ansi.atan2(y, x)
             : std::atan2(y, x);
}

struct Placed {
  double pen_x, pen_y;  // 26.6
  double angle;         // radians about Z
};

}  // namespace

void PlaceAlongPath(PF_InData* in_data, const PathWalk& w, const PathPointAt& point_at, Qor::CharRecord* records,
                    const double* half_advance, int64_t count) {
  std::vector<Placed> placed(count > 0 ? static_cast<size_t>(count) : 0);
  for (int64_t i = 0; i < count; ++i) {
    const Qor::CharRecord& r = records[i];
    const double h = half_advance[i];
    // The centre, not the pen, is what lands on the path. Vertical pens run negative, hence the
    // sign.
    const double c = h + (w.vertical ? -static_cast<double>(r.pen_y) : static_cast<double>(r.pen_x));
    const double along = c * w.distance_scale / 64.0;
    const double distance = w.reverse ? w.start - along : w.start + along;
    double px = 0, py = 0, tx = 0, ty = 0;
    point_at(distance, px, py, tx, ty);
    if (w.reverse) {
      tx = -tx;
      ty = -ty;
    }
    const double length = Sqrt(in_data, tx * tx + ty * ty);
    // A zero derivative is left as it is, which avoids dividing by zero.
    if (length > 0) {
      tx /= length;
      ty /= length;
    }
    // The character's offset across the line, pixels.
    const double o = w.vertical ? r.pen_x / 64.0 : -r.pen_y / 64.0;
    Placed& p = placed[static_cast<size_t>(i)];
    // The half advance comes off again because the pen marks the character's start.
    p.pen_x = (px - (o * ty * w.sx + w.x0)) / w.sx * 64.0 - h;
    p.pen_y = -(o * tx * w.sy - w.y0 + py) / w.sy * 64.0;
    p.angle = w.vertical ? Atan2(in_data, -tx, ty) : Atan2(in_data, ty, tx);
  }
  for (int64_t i = 0; i < count; ++i) {
    Qor::CharRecord& r = records[i];
    const Placed& p = placed[static_cast<size_t>(i)];
    r.pen_x = Qor::SaturateToInt32(p.pen_x, r.pen_x);
    r.pen_y = Qor::SaturateToInt32(p.pen_y, r.pen_y);
    // A character whose angle is not finite is moved but not turned.
    if (w.perpendicular && std::isfinite(p.angle)) {
      float cx = 0, cy = 0;
      r.transform.ProjectPoint(static_cast<float>(half_advance[i] / 64.0), 0.0f, cx, cy);
      r.transform.TransformAbout(cx, cy, 1, 1, 1, static_cast<float>(p.angle), 2, 0, 0, 0);
    }
  }
}

}  // namespace Glintara
