// Mosavel's parameter list: host positions, disk ids (stored in projects, so fixed), and the
// registration at PARAMS_SETUP. Positions 10 and 11 carry ids 11 and 10, and positions 27 to
// 29 ids 30, 31 and 27: both orders belong to the stored form.
#pragma once

#include "hostapi/pf_effect.h"

enum MosavelParam : A_long {
  kInputLayer = 0,
  kTiledLayer = 1,
  kUniformBlend = 2,
  kBlendAmount = 3,     // "Blend Amount" or "Top / Bottom Blend", percent 16.16
  kBlendAmountLR = 4,   // unnamed or "Left / Right Blend"
  kTileArrangement = 5,
  kTileTransfer = 6,
  kFadingFunction = 7,
  kAntialiasing = 8,
  kCropGroup = 9,
  kUseCrop = 10,
  kPreviewMode = 11,
  kTopLeft = 12,
  kBottomRight = 13,
  kCropGroupEnd = 14,
  kBorderGroup = 15,
  kBorderType = 16,
  kBorderWidth = 17,   // pixels 16.16
  kBorderHeight = 18,
  kBorderColor = 19,
  kBorderLayer = 20,
  kBorderGroupEnd = 21,
  kTransformGroup = 22,
  kXScale = 23,        // percent 16.16
  kYScale = 24,
  kXOffset = 25,       // pixels 16.16
  kYOffset = 26,
  kUseRotate = 27,
  kRotation = 28,      // degrees 16.16
  kTransformGroupEnd = 29,
  kOriginalTransfer = 30,
  kCompositeOriginal = 31,  // percent 16.16
  kMosavelParamCount = 32,
};

// Adds positions 1 to 31 in order; the first host failure ends it and is returned. On
// success out_data->num_params = 32.
PF_Err MosavelParamsSetup(PF_InData* in_data, PF_OutData* out_data);
