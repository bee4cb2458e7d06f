// Phosvel's parameter list: the full-list positions the render reads (every optional
// parameter present: groups and param utilities), the index table that maps them to the
// host's positions, and the parameter setup. The disk ids do not follow the positions.
#pragma once

#include "hostapi/pf_effect.h"
#include "textfx/common/entry/effect_descriptor.h"

namespace Phosvel {

// Full-list positions (position 0 is the input layer).
enum Position : A_long {
  kRandomCharacters = 1,
  kCharacterAttributesStart = 2,
  kFontSize = 3,                 // pixels
  kFontSizeRandomness = 4,       // percent
  kRateOfChange = 5,             // frames a character keeps its code
  kRocRandomness = 6,            // percent
  kCharacterAttributesEnd = 7,
  kMainSetupStart = 8,
  kStartingPoint = 9,            // layer pixels
  kLengthOfLines = 10,           // characters
  kLengthRandomness = 11,        // percent
  kScrollSpeed = 12,             // pixels a frame
  kColor = 13,
  kRandomColor = 14,
  kRandomColorFrequency = 15,    // 0..1
  kVerticalAlignment = 16,
  kLockToGrid = 17,
  kMainSetupEnd = 18,
  kLineSpacingStart = 19,
  kSpaceBetweenLines = 20,       // pixels
  kSblRandomness = 21,           // percent
  kSpaceBetweenCharacters = 22,  // pixels
  kSbcRandomness = 23,           // percent
  kOverwriteFrequency = 24,      // frames a line stays
  kDirectionOfLines = 25,        // degrees, 16.16
  kDisplaySpeed = 26,            // characters a frame (0: whole lines)
  kDsControlsScrollSpeed = 27,
  kLineSpacingEnd = 28,
  kTypeCursorStart = 29,
  kTextBlinkSpeed = 30,          // frames a phase
  kInvert = 31,
  kCursor = 32,                  // Qor::CursorKind
  kUseCursorColor = 33,
  kCursorColor = 34,
  kCursorBlinkSpeed = 35,        // frames a phase
  kTypeCursorEnd = 36,
  kTimeOffset = 37,              // an angle: its whole degrees are frames
  kRandomnessSeed = 38,
  kHinting = 39,
  kCompositeOnOriginal = 40,
  kPresetCharactersStart = 41,
  kCharacterLimits = 42,         // 1 Off, 2 Characters, 3 Symbols
  kLowerCharacterLimit = 43,
  kUpperCharacterLimit = 44,
  kHexadecimalOnly = 45,
  kBinaryOnly = 46,
  kCharactersOnly = 47,
  kLowercaseOnly = 48,
  kCapitalsOnly = 49,
  kNumbersOnly = 50,
  kPresetCharactersEnd = 51,
  kKerningStart = 52,
  kShowKerningPair = 53,
  kKerningData = 54,
  kKerningPair = 55,
  kKerningAmount = 56,
  kKerningEnd = 57,
  kParamCount = 58,              // with the input layer
};

// Option bits of the text dialog.
enum OptionBit : int {
  kWholeLines = 0,
  kSequentialLines = 1,
  kRepeatText = 2,
  kLockFontSize = 3,
  kLockStartingPoint = 4,
  kLockColors = 5,
  kAlignmentLow = 6,  // bits 6-7: 0 Left, 1 Right, 2 Center
};

inline constexpr Qor::KerningPositions kKerningPositions = {
    .show_pair = kShowKerningPair, .data = kKerningData, .pair = kKerningPair, .amount = kKerningAmount};

// Phosvel's ParamIndexTable.
extern const A_long kIndexTable[];

// PF_Cmd_PARAMS_SETUP: appends the list (the first host error ends it and is returned) and
// sets num_params.
PF_Err ParamsSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output);

}  // namespace Phosvel
