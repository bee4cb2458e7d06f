/*
 * Turns the band around the path into a pixel rectangle, joins it with the input layer when
 * combining, then limits the origin first and the size from it.
 */
#include "imagefx/Bendwick/expanded_buffer.h"

#include <algorithm>

#include "imagefx/common/paths/thick_path_helper.h"

PixelRect ExpandedBufferRect(BezierPath& path, double rotated_height, double stretch, bool combine,
                             const PF_EffectWorld& input) {
  ThickPathHelper band(path, rotated_height * 0.5 * stretch, true, true);
  PixelRect r = band.Bounds();
  if (r.Empty()) r = PixelRect{0, input.width - 1, 0, input.height - 1};
  if (combine) {
    r.left = std::min(r.left, 0);
    r.top = std::min(r.top, 0);
    r.right = std::max(r.right, input.width - 1);
    r.bottom = std::max(r.bottom, input.height - 1);
  }
  r.left = std::clamp(r.left, -kMaxOriginShift, kMaxOriginShift);
  r.top = std::clamp(r.top, -kMaxOriginShift, kMaxOriginShift);
  // Needs the clamped left: with left at −16383, right can reach 16383, a width of 32767.
  r.right = std::clamp(r.right, r.left, r.left + kMaxBufferSide - 1);
  r.bottom = std::clamp(r.bottom, r.top, r.top + kMaxBufferSide - 1);
  return r;
}
