// Bendwick's parameter list: host positions, disk ids (stored in projects, so fixed; they
// differ from the positions) and the registration at PARAMS_SETUP; and the values a render
// reads from them.
#pragma once

#include "hostapi/pf_effect.h"

enum BendwickParam : A_long {
  kInputLayer = 0,
  kWarpedLayer = 1,       // id 11
  kPath = 2,              // id 1
  kWarpingMethod = 3,     // id 10: 1 linear, 2 Bézier
  kOutputView = 4,        // id 2: 1 low, 2 high, 3 wireframe, 4 wireframe with image
  kExpandBuffer = 5,      // id 9
  kCombine = 6,           // id 12
  kStretch = 7,           // id 3: percent of the warped layer's height, 16.16
  kPercentageOfPath = 8,  // id 4: percent, 16.16
  kPositionOnPath = 9,    // id 5: percent, 16.16
  kRotation = 10,         // id 6: 1..4 quarter turns + 1
  kHorizontalSub = 11,    // id 7: grid points along the path, 16.16 (integer part)
  kVerticalSub = 12,      // id 8: grid points across, 16.16 (integer part)
  kBendwickParamCount = 13,
};

// The twelve adds in order; the first host failure ends it and is returned unchanged. On
// success out_data->num_params = 13.
PF_Err BendwickParamsSetup(PF_InData* in_data, PF_OutData* out_data);

// The values of one render, each held to its valid range.
struct BendwickSettings {
  int method = 2;        // 1 linear, else Bézier
  int view = 2;          // 0 low, 1 high, 2 wireframe, 3 wireframe with image
  bool expand = true;
  bool combine = false;
  double stretch = 0.5;  // fraction of the warped layer's height
  double share = 1;      // "Percentage of Path" / 100
  double place = 1;      // "Position on Path" / 100
  int rotation = 0;      // quarter turns clockwise, 0..3
  A_long columns = 10;   // grid points along
  A_long rows = 10;      // grid points across
};

BendwickSettings ReadBendwickSettings(PF_ParamDef* params[]);
