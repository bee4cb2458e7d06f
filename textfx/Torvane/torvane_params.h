// Torvane's parameter list: the full-list positions the render reads (host with groups and
// the path suites), the attribute set declared twice (beginning and ending values), the index
// table and the parameter setup.
#pragma once

#include "hostapi/pf_effect.h"
#include "textfx/common/host/host_adaptation.h"

namespace Torvane {

// Full-list positions (position 0 is the input layer).
enum Position : A_long {
  kMainSetupStart = 1,
  kTextPosition = 2,
  kFsRateOfChange = 3,       // frames
  kFsRocRandomness = 4,      // percent
  kFontSizeGroups = 5,       // declared, not read
  kFontRateOfChange = 6,     // frames
  kFontRocRandomness = 7,    // percent
  kRandomizeFont = 8,
  kFontSelector = 9,         // 1..5
  kBsRateOfChange = 10,      // frames
  kBsRocRandomness = 11,     // percent
  kAltColorRoc = 12,         // frames
  kAltColorRocRandomness = 13,  // percent
  kMainSetupEnd = 14,
  kBeginEqualsEnd = 15,
  kBeginningStart = 16,
  kBeginningSet = 17,        // the attribute set, 13 parameters
  kBeginningEnd = 30,
  kEndingStart = 31,
  kEndingSet = 32,
  kEndingEnd = 45,
  kVerticalWriting = 46,
  kWrapText = 47,
  kRandomnessSeed = 48,
  kHinting = 49,
  kCompositeOnOriginal = 50,
  kPathControlsStart = 51,
  kPresetPath = 52,          // 1 None, then PresetPathKind + 1
  kPathSize = 53,            // pixels
  kPath = 54,                // only with the path suites
  kStartEndPoint = 55,       // degrees
  kPerpendicular = 56,
  kReverseDirection = 57,
  kPathControlsEnd = 58,
};

// Offsets inside an attribute set.
enum SetOffset : A_long {
  kFontSize = 0,             // pixels
  kFontSizeRandomness = 1,   // percent
  kColor = 2,
  kAltColor = 3,
  kAltColorTolerance = 4,    // 0..1
  kOpacity = 5,              // 0..1
  kOpacityRandomness = 6,    // percent
  kTracking = 7,             // pixels
  kLeading = 8,              // pixels
  kBaselineShift = 9,        // pixels
  kBaselineShiftRandomness = 10,  // percent
  kCharacterRotation = 11,   // degrees
  kRotationRandomness = 12,  // percent
  kSetSize = 13,
};

// The full-list position of a parameter of set 0 (beginning) or 1 (ending).
constexpr A_long SetParam(int set, SetOffset offset) {
  return static_cast<A_long>(set == 0 ? kBeginningSet : kEndingSet) + static_cast<A_long>(offset);
}

// Parameters with the path suites, the input layer included; one fewer without them.
inline constexpr A_long kFullCount = 59;

extern const A_long kIndexTable[];

// Set by the last parameter setup when the host has groups and both path suites.
bool PathParameterPresent();
// For tests: the flag as a parameter setup on another host would leave it.
void SetPathParameterPresent(bool present);

// Start/End Point, Characters Perpendicular to Path and Reverse Direction stand one place
// earlier when "Path" is absent.
A_long PathTailPosition(A_long position);

PF_Err ParamsSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output);

}  // namespace Torvane
