// Morphel's parameter list: the full-list positions the render reads (every optional
// parameter present: groups and param utilities), the index table that maps them to the
// host's positions, and the parameter setup that declares the list.
#pragma once

#include "hostapi/pf_effect.h"
#include "textfx/common/entry/effect_descriptor.h"

namespace Morphel {

// Full-list positions (position 0 is the input layer). Disk ids equal the positions except
// "Force Fixed Width" (139) and "Composite On Original" (129).
enum Position : A_long {
  kMainSetupStart = 1,
  kTextPosition = 2,              // layer pixels
  kFontSize = 3,                  // pixels
  kFontSizeRandomness = 4,        // percent
  kFsRateOfChange = 5,            // frames between size changes
  kFsRocRandomness = 6,           // percent
  kFontSizeGroups = 7,            // 1 Lines, 2 Words, 3 Characters
  kFontRateOfChange = 8,          // frames between font changes
  kFontRocRandomness = 9,         // percent
  kRandomizeFont = 10,
  kFontSelector = 11,             // 1..5
  kColor = 12,
  kCharacterRotation = 13,        // degrees, 16.16
  kRotationRandomness = 14,       // percent
  kVerticalWriting = 15,
  kMainSetupEnd = 16,
  kSpacingStart = 17,
  kTracking = 18,                 // pixels
  kLeading = 19,                  // pixels
  kAlignment = 20,                // 1 Left, 2 Center, 3 Right, 4 Justified
  kBaselineShift = 21,            // pixels
  kBaselineShiftRandomness = 22,  // percent
  kBsRateOfChange = 23,           // frames between baseline changes
  kBsRocRandomness = 24,          // percent
  kSpacingEnd = 25,
  kKerningStart = 26,
  kShowKerningPair = 27,
  kKerningData = 28,
  kKerningPair = 29,
  kKerningAmount = 30,
  kKerningEnd = 31,
  kRandomnessSeed = 32,
  kHinting = 33,
  kForceFixedWidth = 34,
  kCompositeOnOriginal = 35,
  kParamCount = 36,               // with the input layer
};

enum Alignment : A_long { kAlignLeft = 1, kAlignCenter = 2, kAlignRight = 3, kAlignJustified = 4 };
enum SizeGroups : A_long { kGroupLines = 1, kGroupWords = 2, kGroupCharacters = 3 };

inline constexpr Qor::KerningPositions kKerningPositions = {
    .show_pair = kShowKerningPair, .data = kKerningData, .pair = kKerningPair, .amount = kKerningAmount};

// Morphel's ParamIndexTable.
extern const A_long kIndexTable[];

// PF_Cmd_PARAMS_SETUP: appends the list (the first host error ends it and is returned) and
// sets num_params.
PF_Err ParamsSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output);

}  // namespace Morphel
