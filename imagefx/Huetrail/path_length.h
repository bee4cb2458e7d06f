// The arc length of a path segment as Huetrail measures it (the flattening step of its
// inside/outside polygon): Romberg integration of the speed |B′(t)| over [1e-10, 1 − 1e-10],
// ten rows, read at row 10 column 4 (pixels).
#pragma once

#include "imagefx/common/paths/bezier_curve.h"

double HuetrailSegmentLength(const BezierCurve& curve);
