// Dravix's parameter list: the full-list positions the render reads, the index table of its
// group positions, the parameter setup, and the module-wide flag that tells whether the host
// got the "Text Path" parameter.
#pragma once

#include "hostapi/pf_effect.h"
#include "textfx/common/host/host_adaptation.h"

namespace Dravix {

// Full-list positions: a host with groups and path suites; 0 is the input layer.
enum Position : A_long {
  kRandomCharacters = 1,
  kCharactersGroup = 2,
  kFontSize = 3,
  kFontSizeRandomness = 4,
  kRateOfChange = 5,
  kRocRandomness = 6,
  kCharacterRotation = 7,
  kRotationRandomness = 8,
  kCharacterSpin = 9,
  kSpinRandomness = 10,
  kColor = 11,
  kLeadingColor = 12,
  kColorBlending = 13,
  kCharacterLimits = 14,
  kLowerLimit = 15,
  kUpperLimit = 16,
  kCharactersEnd = 17,
  kStreamsGroup = 18,
  kCenter = 19,
  kCenterRandomness = 20,
  kNumberOfStreams = 21,
  kLengthOfStreams = 22,
  kLengthRandomness = 23,
  kSpeed = 24,
  kSpeedRandomness = 25,
  kTimeBetweenStreams = 26,
  kTbsRandomness = 27,
  kDirection = 28,
  kDirectionRandomness = 29,
  kSnapToGrid = 30,
  kNewStreamsOvertakeOld = 31,
  kNoNewStreams = 32,
  kAutoPointSize = 33,
  kStreamsEnd = 34,
  kSpacingGroup = 35,
  kSpaceBetweenCharacters = 36,
  kSbcRandomness = 37,
  kSpaceBetweenStreams = 38,
  kSbsRandomness = 39,
  kFadeIn = 40,
  kFadeOut = 41,
  kOpacity = 42,
  kOpacityRandomness = 43,
  kSpacingEnd = 44,
  kTimeOffset = 45,
  kRandomnessSeed = 46,
  kHinting = 47,
  kCompositeOnOriginal = 48,
  kPathGroup = 49,
  kPresetPath = 50,
  kPathSize = 51,
  kTextPath = 52,
  kOrientToPath = 53,
  kReverseDirection = 54,
  kPathStartEnd = 55,
  kPathEnd = 56,
};

// "Character Limits" popup values.
enum CharacterLimits : A_long { kLimitsOff = 1, kLimitsCharacters = 2, kLimitsSymbols = 3 };

// Group starts and ends of the full list, ended by -1 (no host-absent blocks).
extern const A_long kIndexTable[];

// PF_Cmd_PARAMS_SETUP: appends the list in order; the first host error is returned unchanged
// and leaves num_params as it was.
PF_Err ParamsSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output);

// Set by the last parameter setup when the host got "Text Path" (groups and both path
// suites). The module's one copy is shared by every instance and thread.
bool HasTextPath();

// The position of a full-list parameter in this host's list before group mapping: the
// positions behind "Text Path" move down by one when it is absent. "Text Path" itself must
// not be asked for then.
A_long PathShifted(A_long position);

// The host's index of a full-list position: PathShifted, then RemapParamIndex.
A_long HostIndex(const PF_InData* in_data, A_long position);

}  // namespace Dravix
