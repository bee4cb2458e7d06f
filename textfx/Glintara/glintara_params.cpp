/*
 * Declares the parameter list to the host and keeps the table and the flag through which the
 * render finds each parameter again. ParamsSetup adds the parameters in the order of the Position
 * enum, leaving out group markers, the kerning block or the path parameter where the host lacks
 * support; kIndexTable and PathTailPosition make up for what was left out. Setup writes the flag
 * and renders read it, so setup has to run first. A change to the list has to be carried through
 * the enum, the table and the id counter alike.
 */
#include "textfx/Glintara/glintara_params.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "textfx/common/kerning/kerning_params.h"
#include "textfx/common/host/param_declaration.h"
#include "textfx/common/paths/path_suites.h"

namespace Glintara {

// After the leading kerning entries come the start and end of each group; slot s has 41 + 14 s and
// 54 + 14 s, which is 97 and 110 for slot 4. Inserting a parameter shifts each later position.
const A_long kIndexTable[] = {-2, 34, 39, 1, 20, 21, 33, 34, 39, 41, 54, 55, 68, 69, 82, 83, 96, 97, 110, 115, 122, -1};

namespace {

// Read by renders on any host thread; written by parameter setup.
std::atomic<bool> g_path_parameter_present{false};

// "Effect  " with the digit over its last character: "Effect 1".
struct SlotName {
  char text[64];
  // Cuts the literal to 63 characters; the digit comes out right only for slots 0 to 9.
  SlotName(const char* literal, int slot) {
    const size_t n = std::min(std::strlen(literal), sizeof text - 1);
    std::memcpy(text, literal, n);
    text[n] = '\0';
    if (n > 0) text[n - 1] = static_cast<char>('0' + slot);
  }
  // The pointer goes into the object itself, so a temporary SlotName serves only until the end of
  // the call it is passed to.
  operator const char*() const { return text; }
};

// The id of Smooth Effects, so that the first slot's group start gets 41, the same as kFirstSlot.
constexpr A_long kSlotsBeforeCounter = 40;
constexpr A_long kKerningParams = 4;  // Show Kerning Pair .. Kerning Amount
// This id and the next stand outside the counter, which goes on from Hinting's 112 to 113 for Path
// Controls, although that group sits at position 115.
constexpr A_long kForceFixedWidthId = 139;
constexpr A_long kCompositeOnOriginalId = 129;

// Takes exactly kSlotSize = 14 numbers from the counter, in the order of SlotOffset, because the
// comma expressions count the group markers even when none is added.
void AddEffectSlot(Qor::ParamDeclaration& list, int k, A_long& counter, bool groups) {
  if (++counter, groups) list.GroupStart(SlotName("Effect  ", k), counter);
  // The choices follow EffectType, whose values start at 1 as popup values do.
  list.Popup(SlotName("Type of Effect ", k), ++counter, 8, "None|Scale|Rotate|Color|Opacity|Blur|Scale X|Scale Y", 1);
  list.Slider(SlotName("Position ", k), ++counter, -1000, 1000, -100, 100, 1);
  list.Slider(SlotName("Width ", k), ++counter, 1, 1000, 1, 100, 1);
  list.FixSlider(SlotName("Amount ", k), ++counter, -25000, 25000, -400, 400, 100);
  list.Color(SlotName("Color ", k), ++counter, 255, 192, 192, 192);
  list.FixSlider(SlotName("Time ", k), ++counter, 0, 1000, 0, 100, 90);
  list.FixSlider(SlotName("Time to Return to Original Position ", k), ++counter, 0, 1000, 0, 100, 90);
  list.Popup(SlotName("Rotation Axis ", k), ++counter, 3, "X|Y|Z", 3);
  list.FixSlider(SlotName("Baseline for Effect ", k), ++counter, -1000, 1000, -100, 100, 0);
  list.Checkbox(SlotName("Don't Return to Original Position ", k), ++counter, false);
  list.Checkbox(SlotName("Affect All ", k), ++counter, false);
  list.Checkbox(SlotName("Affected Letters Only ", k), ++counter, false);
  if (++counter, groups) list.GroupEnd(counter);
}

}  // namespace

bool PathParameterPresent() { return g_path_parameter_present.load(); }

// Path sits at 118, so without it Start/End Point moves from 119 to 118. The index table has no
// entry for this, so the shift is made before the index mapping.
A_long PathTailPosition(A_long position) { return PathParameterPresent() ? position : position - 1; }

PF_Err ParamsSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*) {
  // Cleared first, so that a setup that fails early does not leave the answer of an earlier one.
  g_path_parameter_present.store(false);
  const bool groups = Qor::HostSupportsParamGroups(in_data);
  const bool utils = Qor::HostSupportsParamUtils(in_data);
  Qor::ParamDeclaration list(in_data);
  A_long kerning_added = 0;  // list does not count the kerning block

  if (groups) list.GroupStart("Main Setup", kMainSetupStart);
  list.Point("Text Position", kTextPosition, 50, 50);
  list.FixSlider("Font Size", kFontSize, 1, 10000, 1, 1000, 16);
  list.FixSlider("Font Size Randomness", kFontSizeRandomness, 0, 5000, 0, 400, 0);
  list.FixSlider("FS Rate of Change", kFsRateOfChange, 0, 1000, 0, 100, 0);
  list.FixSlider("FS ROC Randomness", kFsRocRandomness, 0, 5000, 0, 400, 0);
  list.Popup("Font Size Groups", kFontSizeGroups, 3, "Lines|Words|Characters", 1);
  list.FixSlider("Font Rate of Change", kFontRateOfChange, 0, 1000, 0, 100, 0);
  list.FixSlider("Font ROC Randomness", kFontRocRandomness, 0, 5000, 0, 400, 0);
  list.Checkbox("Randomize Font", kRandomizeFont, false);
  list.Slider("Font Selector", kFontSelector, 1, 5, 1, 5, 1);
  list.Color("Color", kColor, 255, 192, 192, 192);
  list.Color("Alt Color", kAltColor, 255, 192, 192, 192);
  list.FixSlider("Alt Color Tolerance", kAltColorTolerance, 0, 1, 0, 1, 0, true);
  list.FixSlider("Alt Color ROC", kAltColorRoc, 0, 1000, 0, 100, 0);
  list.FixSlider("Alt Color ROC Randomness", kAltColorRocRandomness, 0, 5000, 0, 400, 0);
  list.Angle("Character Rotation", kCharacterRotation, 0);
  list.FixSlider("Rotation Randomness", kRotationRandomness, 0, 5000, 0, 400, 0);
  list.Checkbox("Vertical Writing", kVerticalWriting, false);
  if (groups) list.GroupEnd(kMainSetupEnd);

  if (groups) list.GroupStart("Spacing", kSpacingStart);
  list.FixSlider("Tracking", kTracking, -1000, 1000, -100, 100, 1);
  list.FixSlider("Exponential Tracking", kExponentialTracking, -1000, 1000, -100, 100, 0);
  list.Slider("ET Position Point", kEtPositionPoint, -1000, 1000, -100, 100, 1);
  list.FixSlider("Leading", kLeading, -1000, 1000, -100, 100, 1);
  list.Popup("Alignment", kAlignment, 4, "Left|Center|Right|Justified", 1);
  list.Popup("Length of Lines Set By", kLineLengthSetBy, 3, "Off|Pixels|Characters", 1);
  list.FixSlider("Length of Lines", kLineLength, -1000, 1000, -1000, 1000, 500);
  list.FixSlider("Baseline Shift", kBaselineShift, -1000, 1000, -100, 100, 0);
  list.FixSlider("Baseline Shift Randomness", kBaselineShiftRandomness, 0, 5000, 0, 400, 0);
  list.FixSlider("BS Rate of Change", kBsRateOfChange, 0, 1000, 0, 100, 0);
  list.FixSlider("BS ROC Randomness", kBsRocRandomness, 0, 5000, 0, 400, 0);
  if (groups) list.GroupEnd(kSpacingEnd);

  if (utils) {
    if (PF_Err err = Qor::AddKerningGroup(in_data, list, groups, kKerningStart, kShowKerningPair, kKerningEnd))
      return err;
    // Counts positions 35 to 38 only; the group markers are not part of this number.
    kerning_added = kKerningParams;
  }

  list.Checkbox("Smooth Effects", kSmoothEffects, true);

  // Slot ids come from a counter that also counts the group markers a host without groups does
  // not get, so they are the same on every host.
  A_long counter = kSlotsBeforeCounter;
  for (int k = 1; k <= kEffectSlots; ++k) AddEffectSlot(list, k, counter, groups);

  // The minimum is written as a difference because 2147483648 does not fit an int before the minus
  // is applied.
  list.Slider("Randomness Seed", ++counter, -2147483647 - 1, 2147483647, -2147483647 - 1, 2147483647, 0);
  list.Checkbox("Hinting", ++counter, false);
  list.Checkbox("Force Fixed Width", kForceFixedWidthId, false);
  list.Checkbox("Composite On Original", kCompositeOnOriginalId, false);

  if (list.result() == PF_Err_NONE && groups && QorSuites::PathSuites::HostOffers()) g_path_parameter_present.store(true);
  const bool path = g_path_parameter_present.load();

  if (++counter, groups) list.GroupStart("Path Controls", counter);
  list.Popup("Preset Path", ++counter, 9,
             "None|Spiral|Circle|Wave|Double Wave|Square Spiral|Square Wave|Triangle|Infinity", 1);
  list.FixSlider("Path Size", ++counter, 0, 10000, 0, 1000, 100);
  if (path) list.Path("Path", ++counter);
  list.Angle("Start/End Point", ++counter, 0);
  list.Checkbox("Characters Perpendicular to Path", ++counter, true);
  list.Checkbox("Reverse Direction", ++counter, false);
  if (++counter, groups) list.GroupEnd(counter);

  // The list calls above are not checked one by one; a failure among them surfaces here, before
  // num_params is written.
  if (list.result() != PF_Err_NONE) return list.result();
  // The input layer and every parameter added. (The full-list count through the index
  // mapping would be one too many on hosts without groups: the last group end is not below
  // its own position.)
  out_data->num_params = list.added() + kerning_added + 1;
  return PF_Err_NONE;
}

}  // namespace Glintara
