/*
 * Declares Wranglet's parameters to the host and reports how many there are. ParamsSetup hands a
 * declaration object to AddParams, which adds the controls in display order, and then checks the
 * object's collected result once. Group markers are added only where the host supports them, so
 * parameter positions differ between hosts, and kIndexTable is what the shared lookups use to
 * translate them.
 */
#include "textfx/Wranglet/wranglet_params.h"

#include <cstdint>

#include "textfx/common/host/host_adaptation.h"
#include "textfx/common/host/param_declaration.h"

namespace Wranglet {

// Holds the start and end positions of the three groups, closed by -1. These are exactly the
// entries AddParams leaves out on a host without groups, so a new group must be listed here too.
const A_long kIndexTable[] = {kMainGroup, kMainEnd, kTransitionGroup, kTransitionEnd, kPresetGroup, kPresetEnd, -1};

namespace {

// Rates of change: frames, 0..1000 (slider 0..100).
void AddRate(Qor::ParamDeclaration& d, A_long id, const char* name, double dflt) {
  d.FixSlider(name, id, 0, 1000, 0, 100, dflt);
}

// Randomness sliders: per cent, 0..5000 (slider 0..400).
void AddRandomness(Qor::ParamDeclaration& d, A_long id, const char* name) { d.FixSlider(name, id, 0, 5000, 0, 400, 0); }

// Adds the list; once the host refuses an add, nothing more is added.
void AddParams(PF_InData* in_data, Qor::ParamDeclaration& d) {
  // Asked once and used by both helpers, so that group starts and ends always stay paired.
  const bool groups = Qor::HostSupportsParamGroups(in_data);
  auto group_start = [&](A_long id, const char* name) {
    if (groups) d.GroupStart(name, id);
  };
  auto group_end = [&](A_long id) {
    if (groups) d.GroupEnd(id);
  };

  group_start(1, "Main Setup");
  d.Point("Text Position", 2, 50, 50);
  d.FixSlider("Tracking", 3, -1000, 1000, -100, 100, 1);
  d.Checkbox("Vertical Writing", 4, false);
  d.FixSlider("Font Size", 5, 1, 10000, 1, 1000, 16);
  AddRandomness(d, 6, "Font Size Randomness");
  AddRate(d, 7, "FS Rate of Change", 0);
  AddRandomness(d, 8, "FS ROC Randomness");
  d.Color("Color", 9, 255, 192, 192, 192);
  d.Color("Alt Color", 10, 255, 192, 192, 192);
  d.FixSlider("Alt Color Tolerance", 11, 0, 1, 0, 1, 0, true);
  AddRate(d, 12, "Alt Color ROC", 0);
  AddRandomness(d, 13, "Alt Color ROC Randomness");
  group_end(14);

  group_start(15, "Transition Setup");
  // Popup values count from 1 in the order of the labels, so this order must match the ChangeStyle
  // enumeration, just as the alignment labels further down must match ChangeAlignment.
  d.Popup("Change Style", 16, 3, "Random => Target|Source => Target|Source => Random => Target", 1);
  AddRate(d, 17, "Lead Time", 0);
  AddRate(d, 18, "Time Between Targets", 90);
  AddRandomness(d, 19, "TBT Randomness");
  AddRate(d, 20, "Hold Time", 0);
  AddRate(d, 21, "Rate of Change", 1);
  AddRandomness(d, 22, "ROC Randomness");
  d.Popup("Change Alignment", 23, 4, "Left to Right|Center|Right to Left|Random", 1);
  d.Checkbox("Fade In/Out EC", 24, false);
  AddRate(d, 25, "Fade Time", 0);
  d.Checkbox("Fade Together", 26, false);
  // On by default, so the extra characters' own rate, whose default of 0 means never, has no
  // effect until this is switched off.
  d.Checkbox("Lock EC ROC to ROC", 27, true);
  AddRate(d, 28, "Extra Characters ROC", 0);
  AddRandomness(d, 29, "EC ROC Randomness");
  d.Checkbox("Reverse When Completed", 30, false);
  group_end(31);

  group_start(32, "Preset Characters");
  // The number after the name is an identifier, not a position: this control has 55 but sits
  // between 32 and 33. When controls are added or moved, existing identifiers should stay as they
  // are, while the position constants must follow the order of these calls.
  d.Popup("Character Limits", 55, 3, "Off|Characters|Symbols", 1);
  d.Slider("Lower Character Limit", 33, 1, 65535, 1, 255, 33);
  // The default limits, 33 to 126, span the printable ASCII characters without the space.
  d.Slider("Upper Character Limit", 34, 1, 65535, 1, 255, 126);
  d.Checkbox("Hexadecimal Only", 35, false);
  d.Checkbox("Binary Only", 36, false);
  d.Checkbox("Letters Only", 37, false);
  d.Checkbox("Lowercase Only", 38, false);
  d.Checkbox("Capitals Only", 39, false);
  d.Checkbox("Numbers Only", 40, false);
  group_end(41);

  d.Slider("Randomness Seed", 42, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, 0);
  d.Checkbox("Hinting", 43, false);
  d.Checkbox("Force Fixed Width", 56, false);
  d.Checkbox("Composite On Original", 45, false);
}

}  // namespace

PF_Err ParamsSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*) {
  Qor::ParamDeclaration declaration(in_data);
  AddParams(in_data, declaration);
  if (declaration.result() != PF_Err_NONE) return declaration.result();
  // The count is converted like a position, so it leaves out the group markers on hosts that did
  // not get them. It is set only once every add has succeeded.
  out_data->num_params = Qor::RemapParamIndex(in_data, kParamCount, kIndexTable);
  return PF_Err_NONE;
}

}  // namespace Wranglet
