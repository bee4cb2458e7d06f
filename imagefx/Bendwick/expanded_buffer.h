// The expanded output buffer: the pixel bounds of the band of half-width h (the warped
// layer's height after its rotation × stretch / 2, the band the engines draw) around the
// path, joined with the input layer when combining. Frame set-up moves the output's origin by
// them and the render offsets its output view by the same numbers.
#pragma once

#include "hostapi/pf_effect.h"
#include "imagefx/common/paths/bezier_path.h"
#include "imagefx/common/geometry/geometry.h"

// The bounds are held so that the origin fits its 16-bit fields and no side exceeds 32767
// pixels: left and top within ±16383, right − left and bottom − top below 32767.
constexpr std::int32_t kMaxOriginShift = 16383;
constexpr std::int32_t kMaxBufferSide = 32767;

// path must have at least one segment. rotated_height: the height of the warped layer's
// rotated view (RotateWorld), pixels. input: the input layer (parameter 0).
PixelRect ExpandedBufferRect(BezierPath& path, double rotated_height, double stretch, bool combine,
                             const PF_EffectWorld& input);
