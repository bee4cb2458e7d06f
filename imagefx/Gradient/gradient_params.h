// Gradient's parameter list as stored in projects: positions (the disk id of every
// parameter equals its position), the parameter set-up, and the "Transfer Mode" popup's
// mapping to the host's transfer modes.
#pragma once

#include "hostapi/pf_effect.h"

enum GradientParam : A_long {
  kGradInput = 0,
  kGradColorGroup = 1,
  kGradFirstStop = 2,  // stop s (0..5): use check box 2 + 4s, then position, colour, transparency
  kGradGroupEnd = 26,
  kGradBlend = 27,
  kGradType = 28,
  kGradDirection = 29,
  kGradCenter = 30,
  kGradCycle = 31,
  kGradBrightness = 32,
  kGradContrast = 33,
  kGradComposite = 34,
  kGradTransferMode = 35,
  kGradCornerToCorner = 36,
  kGradRadius = 37,
  kGradUseRadius = 38,
  kGradParamCount = 39,
};

constexpr int kGradStopCount = 6;
constexpr A_long GradStopUse(int s) { return kGradFirstStop + 4 * s; }
constexpr A_long GradStopPosition(int s) { return GradStopUse(s) + 1; }
constexpr A_long GradStopColor(int s) { return GradStopUse(s) + 2; }
constexpr A_long GradStopTransparency(int s) { return GradStopUse(s) + 3; }

// "Type" values.
enum GradientType : A_long { kGradLinear = 1, kGradCircular = 2, kGradWrapped = 3, kGradSquare = 4 };
// A "Type" value outside 1..4 (a damaged project) reads as Linear.
GradientType GradientTypeOf(A_long popup_value) noexcept;

// The "Transfer Mode" popup: 25 items, one per host mode 1..25, default 6.
inline constexpr const char* kGradTransferModeNames =
    "Behind|In Front|Dissolve|Add|Multiply|Normal|Overlay|Soft Light|Hard Light|Darken|Lighten|Difference|Hue|"
    "Saturation|Color|Luminosity|Multiply Alpha|Multiply Alpha Luma|Multiply Not Alpha|Multiply Not Alpha Luma|"
    "Additive Premul|Alpha Add|Color Dodge|Color Burn|Exclusion";
constexpr A_short kGradTransferModeCount = 25;
constexpr A_short kGradTransferModeDefault = 6;  // "Normal"
// Item n names host mode n, except item 6 "Normal", which composites the gradient plainly
// over the layer (PF_Xfer_IN_FRONT); a value outside 1..25 reads as "Normal".
PF_TransferMode GradientTransferMode(A_long popup_value) noexcept;

// PARAMS_SETUP: adds the 38 parameters; the first failing add is returned unchanged.
PF_Err GradientParamsSetup(PF_InData* in_data, PF_OutData* out_data);
