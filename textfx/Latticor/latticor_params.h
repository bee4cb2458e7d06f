// Latticor's parameter list: the full-list positions the render reads (host with groups),
// the index table and the parameter setup. Disk ids are constants.
#pragma once

#include "hostapi/pf_effect.h"
#include "textfx/common/host/host_adaptation.h"

namespace Latticor {

// Full-list positions (position 0 is the input layer).
enum Position : A_long {
  kRandomCharacters = 1,
  kAttributesStart = 2,
  kFontSize = 3,               // pixels
  kFontSizeRandomness = 4,     // percent
  kRateOfChange = 5,           // frames a character lasts
  kRocRandomness = 6,          // percent
  kColor = 7,
  kRandomColor = 8,
  kRandomColorFrequency = 9,   // 0..1
  kAttributesEnd = 10,
  kGridStart = 11,
  kGridPosition = 12,
  kRows = 13,
  kColumns = 14,
  kRowSpace = 15,              // pixels
  kRowSpaceRandomness = 16,    // percent
  kColumnSpace = 17,           // pixels
  kColumnSpaceRandomness = 18, // percent
  kMovingRowsAndColumns = 19,
  kGridEnd = 20,
  kJitterStart = 21,
  kRowJitter = 22,             // percent of the font size
  kColumnJitter = 23,          // percent of the font size
  kJitterFrequency = 24,       // frames
  kJitterFrequencyRandomness = 25,  // percent
  kJitterEnd = 26,
  kFlowStart = 27,
  kFlowSpeed = 28,             // pixels a frame
  kFlowDirection = 29,         // degrees (0 up)
  kChangeDuringFlow = 30,
  kFlowEnd = 31,
  kPresetStart = 32,
  kCharacterLimits = 33,       // CharacterLimits
  kLowerLimit = 34,
  kUpperLimit = 35,
  kHexadecimalOnly = 36,
  kFullByte = 37,
  kBinaryOnly = 38,
  kLettersOnly = 39,
  kLowercaseOnly = 40,
  kCapitalsOnly = 41,
  kNumbersOnly = 42,
  kPresetEnd = 43,
  kMagnify1Start = 44,         // two magnifiers of kMagnifierSize parameters each
  kRandomnessSeed = 60,
  kHinting = 61,
  kCompositeOnOriginal = 62,
};

inline constexpr A_long kMagnifierSize = 8;
// Offsets inside a magnifier.
enum MagnifierOffset : A_long {
  kMagnifyPosition = 1,
  kMagnifyStrength = 2,        // percent
  kMagnifyWidth = 3,           // font sizes
  kMagnifyHeight = 4,          // font sizes
  kMagnifyTaper = 5,           // percent
  kMagnifiedOnly = 6,
};
constexpr A_long MagnifierParam(int magnifier, MagnifierOffset offset) {
  return kMagnify1Start + kMagnifierSize * magnifier + static_cast<A_long>(offset);
}

// Parameters with groups, the input layer included.
inline constexpr A_long kFullCount = 63;

extern const A_long kIndexTable[];

PF_Err ParamsSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output);

}  // namespace Latticor
