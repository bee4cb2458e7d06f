// The expanded output buffer: the pixel bounds of the band of half-width h (the warped
// layer's height × stretch / 2, before any rotation) around the path, joined with the input
// layer when combining. Frame set-up moves the output's origin by them and the render offsets
// its output view by the same numbers.
#pragma once

#include "hostapi/pf_effect.h"
#include "imagefx/common/paths/bezier_path.h"
#include "imagefx/common/geometry/geometry.h"

// The bounds are held so that the origin fits its 16-bit fields and no side exceeds 32767
// pixels: left and top within ±16383, right − left and bottom − top below 32767.
constexpr std::int32_t kMaxOriginShift = 16383;
constexpr std::int32_t kMaxBufferSide = 32767;

// path must have at least one segment. input: the input layer (parameter 0).
PixelRect ExpandedBufferRect(BezierPath& path, double source_height, double stretch, bool combine,
                             const PF_EffectWorld& input);
