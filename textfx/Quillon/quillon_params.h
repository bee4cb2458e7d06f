// Quillon's parameter list: the full-list positions the render reads (every optional
// parameter present: groups and param utilities), the index table that maps them to the
// host's positions, and the parameter setup that declares the list.
#pragma once

#include "hostapi/pf_effect.h"
#include "textfx/common/entry/effect_descriptor.h"

namespace Quillon {

// Full-list positions (position 0 is the input layer). Disk ids equal the positions except
// "Composite On Original" (id 41; id 40 is not used).
enum Position : A_long {
  kCharacterAttributesStart = 1,
  kFontSize = 2,              // pixels
  kFontSizeRandomness = 3,    // percent
  kCharacterAttributesEnd = 4,
  kMainSetupStart = 5,
  kPosition = 6,              // layer pixels
  kColor = 7,
  kColor2 = 8,
  kColorBlend = 9,            // 0..1
  kRandomColor = 10,
  kAlignment = 11,            // 1 Left, 2 Center, 3 Right
  kMainSetupEnd = 12,
  kLineSpacingStart = 13,
  kTracking = 14,             // pixels
  kTrackingRandomness = 15,   // percent
  kLeading = 16,              // pixels
  kLeadingRandomness = 17,    // percent
  kLineSpacingEnd = 18,
  kTypeCursorStart = 19,
  kCompletion = 20,           // 0..1
  kCompletionRandomness = 21, // percent
  kOrder = 22,                // the "Quillon" popup: 1 Normal, 2 Random, 3 Lefty
  kOverwrite = 23,
  kDontScroll = 24,
  kTextBlinkSpeed = 25,       // frames a phase
  kInvert = 26,
  kCursor = 27,               // Qor::CursorKind
  kUseCursorColor = 28,
  kCursorColor = 29,
  kCursorBlinkSpeed = 30,     // frames a phase
  kTypeCursorEnd = 31,
  kKerningStart = 32,
  kShowKerningPair = 33,
  kKerningData = 34,
  kKerningPair = 35,
  kKerningAmount = 36,
  kKerningEnd = 37,
  kRandomnessSeed = 38,
  kHinting = 39,
  kCompositeOnOriginal = 40,
  kParamCount = 41,           // with the input layer
};

enum Alignment : A_long { kAlignLeft = 1, kAlignCenter = 2, kAlignRight = 3 };
enum Order : A_long { kOrderNormal = 1, kOrderRandom = 2, kOrderLefty = 3 };

inline constexpr Qor::KerningPositions kKerningPositions = {
    .show_pair = kShowKerningPair, .data = kKerningData, .pair = kKerningPair, .amount = kKerningAmount};

// Quillon's ParamIndexTable.
extern const A_long kIndexTable[];

// PF_Cmd_PARAMS_SETUP: appends the list (the first host error ends it and is returned) and
// sets num_params.
PF_Err ParamsSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output);

}  // namespace Quillon
