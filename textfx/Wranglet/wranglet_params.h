// Wranglet's parameter list: the full-list positions the render reads, the index table of
// its group positions and the parameter setup.
#pragma once

#include "hostapi/pf_effect.h"

namespace Wranglet {

// Full-list positions on a host with groups; 0 is the input layer. Disk ids equal the
// positions except where noted.
enum Position : A_long {
  kMainGroup = 1,
  kTextPosition = 2,
  kTracking = 3,
  kVerticalWriting = 4,
  kFontSize = 5,
  kFontSizeRandomness = 6,
  kSizeRateOfChange = 7,
  kSizeRocRandomness = 8,
  kColor = 9,
  kAltColor = 10,
  kAltColorTolerance = 11,
  kAltColorRoc = 12,
  kAltColorRocRandomness = 13,
  kMainEnd = 14,
  kTransitionGroup = 15,
  kChangeStyle = 16,
  kLeadTime = 17,
  kTimeBetweenTargets = 18,
  kTbtRandomness = 19,
  kHoldTime = 20,
  kRateOfChange = 21,
  kRocRandomness = 22,
  kChangeAlignment = 23,
  kFadeExtraCharacters = 24,
  kFadeTime = 25,
  kFadeTogether = 26,
  kLockExtraRocToRoc = 27,
  kExtraCharactersRoc = 28,
  kExtraRocRandomness = 29,
  kReverseWhenCompleted = 30,
  kTransitionEnd = 31,
  kPresetGroup = 32,
  kCharacterLimits = 33,  // disk id 55
  kLowerLimit = 34,       // disk id 33; the ids below run one behind their positions
  kUpperLimit = 35,
  kHexadecimalOnly = 36,
  kBinaryOnly = 37,
  kLettersOnly = 38,
  kLowercaseOnly = 39,
  kCapitalsOnly = 40,
  kNumbersOnly = 41,
  kPresetEnd = 42,
  kRandomnessSeed = 43,   // disk id 42
  kHinting = 44,          // disk id 43
  kForceFixedWidth = 45,  // disk id 56 (44 is not used)
  kCompositeOnOriginal = 46,  // disk id 45
  kParamCount = 47,       // the input layer and the 46 above
};

// Group starts and ends of the full list, ended by -1 (no host-absent blocks).
extern const A_long kIndexTable[];

// PF_Cmd_PARAMS_SETUP: appends the list in order; the first host error is returned unchanged
// and leaves num_params as it was. Group starts and ends only on hosts with groups.
PF_Err ParamsSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output);

}  // namespace Wranglet
