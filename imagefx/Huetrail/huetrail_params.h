// Huetrail's parameter list: host positions, disk ids (stored in projects, so fixed), the
// point-mode defaults and the registration at PARAMS_SETUP. Position 1 is the mask path on a
// host with path parameters and the "Show Path?" check box in point mode, where positions 79
// to 112 (the path's colour, closing and six point groups) are added.
#pragma once

#include "hostapi/pf_effect.h"

enum HuetrailParam : A_long {
  kInputLayer = 0,
  kPath = 1,          // path, or "Show Path?" in point mode
  kShowPath = 1,
  kOutputView = 2,
  kRenderingStyle = 3,
  kLineGroup = 4,
  kLineWidth = 5,     // pixels 16.16
  kEndPointStyle = 6,
  kFalloff = 7,       // percent 16.16
  kRepeatStyle = 8,
  kRepeats = 9,       // whole number 16.16
  kGradientOffset = 10,  // percent 16.16
  kInterpolation = 11,
  kWrapGradient = 12,
  kGradientMode = 13,
  kLineGroupEnd = 14,
  kDotsGroup = 15,
  kFirstDot = 16,     // dot k's group starts at 16 + 6 (k − 1)
  kDotsGroupEnd = 76,
  kOriginalTransfer = 77,
  kCompositeOriginal = 78,  // percent 16.16
  kPathPointsGroup = 79,
  kPathColor = 80,
  kClosePath = 81,
  kFirstPointGroup = 82,    // point group k starts at 82 + 5 (k − 1)
  kPathPointsGroupEnd = 112,
  kParamCountWithPaths = 79,
  kParamCountPointMode = 113,
};

constexpr int kColorDots = 10;
constexpr int kPointGroups = 6;

// Offsets inside a colour dot group and a point group.
enum : A_long { kDotActivate = 1, kDotColor = 2, kDotPosition = 3, kDotOpacity = 4 };
enum : A_long { kPointActivate = 1, kPointPoint = 2, kPointHandle = 3 };

constexpr A_long DotGroupPosition(int k) { return kFirstDot + 6 * (k - 1); }      // k = 1..10
constexpr A_long PointGroupPosition(int k) { return kFirstPointGroup + 5 * (k - 1); }  // k = 1..6

// Default "Point" and "Handle" of point group k (1..6), whole percent of the layer: a hexagon
// of radius 25 % about the centre.
struct PointGroupDefault {
  A_long point_x, point_y, handle_x, handle_y;
};
PointGroupDefault PointGroupDefaultPercent(int k);

// Adds the list in order (79 entries with path support, 113 in point mode); the first host
// failure ends it and is returned, else out_data->num_params is set.
PF_Err HuetrailParamsSetup(PF_InData* in_data, PF_OutData* out_data);
