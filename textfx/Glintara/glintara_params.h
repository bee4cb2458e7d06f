// Glintara's parameter list: the full-list positions the render reads (every optional
// parameter present: groups, param utilities and the path suites), the index table that maps
// them to the host's positions, and the parameter setup that declares the list.
#pragma once

#include "hostapi/pf_effect.h"
#include "textfx/common/host/host_adaptation.h"

namespace Glintara {

// Full-list positions (position 0 is the input layer).
enum Position : A_long {
  kMainSetupStart = 1,
  kTextPosition = 2,
  kFontSize = 3,             // pixels
  kFontSizeRandomness = 4,   // percent
  kFsRateOfChange = 5,       // frames
  kFsRocRandomness = 6,      // percent
  kFontSizeGroups = 7,       // 1 Lines, 2 Words, 3 Characters
  kFontRateOfChange = 8,
  kFontRocRandomness = 9,
  kRandomizeFont = 10,
  kFontSelector = 11,        // 1..5
  kColor = 12,
  kAltColor = 13,
  kAltColorTolerance = 14,   // 0..1
  kAltColorRoc = 15,
  kAltColorRocRandomness = 16,
  kCharacterRotation = 17,   // degrees, 16.16
  kRotationRandomness = 18,  // percent
  kVerticalWriting = 19,
  kMainSetupEnd = 20,
  kSpacingStart = 21,
  kTracking = 22,             // pixels
  kExponentialTracking = 23,  // pixels
  kEtPositionPoint = 24,      // 1-based character index
  kLeading = 25,              // pixels
  kAlignment = 26,            // 1 Left, 2 Center, 3 Right, 4 Justified
  kLineLengthSetBy = 27,      // 1 Off, 2 Pixels, 3 Characters
  kLineLength = 28,
  kBaselineShift = 29,        // pixels
  kBaselineShiftRandomness = 30,
  kBsRateOfChange = 31,
  kBsRocRandomness = 32,
  kSpacingEnd = 33,
  kKerningStart = 34,
  kShowKerningPair = 35,
  kKerningData = 36,
  kKerningPair = 37,
  kKerningAmount = 38,
  kKerningEnd = 39,
  kSmoothEffects = 40,
  kFirstSlot = 41,            // five effect slots of kSlotSize parameters each
  kRandomnessSeed = 111,
  kHinting = 112,
  kForceFixedWidth = 113,
  kCompositeOnOriginal = 114,
  kPathControlsStart = 115,
  kPresetPath = 116,          // 1 None, then PresetPathKind + 1
  kPathSize = 117,            // pixels
  kPath = 118,                // only with the path suites
  kStartEndPoint = 119,       // degrees, 16.16
  kPerpendicular = 120,
  kReverseDirection = 121,
  kPathControlsEnd = 122,
};

inline constexpr int kEffectSlots = 5;
inline constexpr A_long kSlotSize = 14;

// Offsets inside an effect slot.
enum SlotOffset : A_long {
  kSlotGroupStart = 0,
  kSlotType = 1,             // EffectType
  kSlotPosition = 2,         // 1-based text index (line separators count)
  kSlotWidth = 3,            // characters
  kSlotAmount = 4,           // percent
  kSlotColor = 5,
  kSlotTime = 6,             // frames of the attack
  kSlotReturnTime = 7,       // frames of the return
  kSlotRotationAxis = 8,     // 1 X, 2 Y, 3 Z
  kSlotBaseline = 9,         // pixels
  kSlotDontReturn = 10,
  kSlotAffectAll = 11,
  kSlotAffectedOnly = 12,
  kSlotGroupEnd = 13,
};

// The full-list position of a parameter of slot (0..4).
constexpr A_long SlotParam(int slot, SlotOffset offset) { return kFirstSlot + kSlotSize * slot + offset; }

// Glintara's ParamIndexTable: the kerning block that hosts without param utilities never get,
// then every group start and end.
extern const A_long kIndexTable[];

// Set by the last parameter setup when the host has groups and both path suites; the render
// reads it to know whether "Path" is in the list.
bool PathParameterPresent();

// The full-list position of a Path Controls parameter behind "Path" (Start/End Point,
// Characters Perpendicular to Path, Reverse Direction): one earlier when "Path" is absent.
A_long PathTailPosition(A_long position);

// PF_Cmd_PARAMS_SETUP: appends the whole list (the first host error ends it and is returned)
// and sets num_params.
PF_Err ParamsSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output);

}  // namespace Glintara

namespace Glintara {

// The values of the parameter array (the host's values at the render time), by full-list
// position through the index table.
class ParamValues {
 public:
  ParamValues(PF_InData* in_data, PF_ParamDef* params[]) : in_data_(in_data), params_(params) {}

  const PF_ParamDef& Def(A_long position) const {
    return *params_[Qor::RemapParamIndex(in_data_, position, kIndexTable)];
  }
  // A fixed slider's 16.16 value in units.
  double Fixed(A_long position) const { return Def(position).u.fd.value / 65536.0; }
  // A slider's or popup's value.
  A_long Int(A_long position) const { return Def(position).u.sd.value; }
  bool Checkbox(A_long position) const { return Def(position).u.bd.value != 0; }
  PF_Pixel Color(A_long position) const { return Def(position).u.cd.value; }
  // An angle in degrees.
  double Angle(A_long position) const { return Def(position).u.ad.value / 65536.0; }

 private:
  PF_InData* in_data_;
  PF_ParamDef** params_;
};

}  // namespace Glintara
