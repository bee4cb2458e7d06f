#include "textfx/Wranglet/wranglet_params.h"

#include <cstdint>

#include "textfx/common/host_adaptation.h"
#include "textfx/common/param_list_builder.h"

namespace Wranglet {

const A_long kIndexTable[] = {kMainGroup, kMainEnd, kTransitionGroup, kTransitionEnd, kPresetGroup, kPresetEnd, -1};

namespace {

constexpr PF_Pixel kGrey = {255, 192, 192, 192};  // alpha, red, green, blue

// Rates of change: frames, 0..1000 (slider 0..100).
bool AddRate(Qor::ParamListBuilder& b, A_long id, const char* name, double dflt) {
  return b.AddFixedSlider(id, name, 0, 1000, 0, 100, dflt);
}

// Randomness sliders: per cent, 0..5000 (slider 0..400).
bool AddRandomness(Qor::ParamListBuilder& b, A_long id, const char* name) {
  return b.AddFixedSlider(id, name, 0, 5000, 0, 400, 0);
}

// Adds the list; false at the first add the host refuses.
bool AddParams(PF_InData* in_data, Qor::ParamListBuilder& b) {
  const bool groups = Qor::HostSupportsParamGroups(in_data);
  auto group_start = [&](A_long id, const char* name) { return !groups || b.AddGroupStart(id, name); };
  auto group_end = [&](A_long id) { return !groups || b.AddGroupEnd(id); };

  if (!group_start(1, "Main Setup")) return false;
  if (!b.AddPoint(2, "Text Position", 50, 50)) return false;
  if (!b.AddFixedSlider(3, "Tracking", -1000, 1000, -100, 100, 1)) return false;
  if (!b.AddCheckbox(4, "Vertical Writing", false)) return false;
  if (!b.AddFixedSlider(5, "Font Size", 1, 10000, 1, 1000, 16)) return false;
  if (!AddRandomness(b, 6, "Font Size Randomness")) return false;
  if (!AddRate(b, 7, "FS Rate of Change", 0)) return false;
  if (!AddRandomness(b, 8, "FS ROC Randomness")) return false;
  if (!b.AddColor(9, "Color", kGrey)) return false;
  if (!b.AddColor(10, "Alt Color", kGrey)) return false;
  if (!b.AddFixedSlider(11, "Alt Color Tolerance", 0, 1, 0, 1, 0, PF_ValueDisplayFlag_PERCENT)) return false;
  if (!AddRate(b, 12, "Alt Color ROC", 0)) return false;
  if (!AddRandomness(b, 13, "Alt Color ROC Randomness")) return false;
  if (!group_end(14)) return false;

  if (!group_start(15, "Transition Setup")) return false;
  if (!b.AddPopup(16, "Change Style", 3, 1, "Random => Target|Source => Target|Source => Random => Target")) return false;
  if (!AddRate(b, 17, "Lead Time", 0)) return false;
  if (!AddRate(b, 18, "Time Between Targets", 90)) return false;
  if (!AddRandomness(b, 19, "TBT Randomness")) return false;
  if (!AddRate(b, 20, "Hold Time", 0)) return false;
  if (!AddRate(b, 21, "Rate of Change", 1)) return false;
  if (!AddRandomness(b, 22, "ROC Randomness")) return false;
  if (!b.AddPopup(23, "Change Alignment", 4, 1, "Left to Right|Center|Right to Left|Random")) return false;
  if (!b.AddCheckbox(24, "Fade In/Out EC", false)) return false;
  if (!AddRate(b, 25, "Fade Time", 0)) return false;
  if (!b.AddCheckbox(26, "Fade Together", false)) return false;
  if (!b.AddCheckbox(27, "Lock EC ROC to ROC", true)) return false;
  if (!AddRate(b, 28, "Extra Characters ROC", 0)) return false;
  if (!AddRandomness(b, 29, "EC ROC Randomness")) return false;
  if (!b.AddCheckbox(30, "Reverse When Completed", false)) return false;
  if (!group_end(31)) return false;

  if (!group_start(32, "Preset Characters")) return false;
  if (!b.AddPopup(55, "Character Limits", 3, 1, "Off|Characters|Symbols")) return false;
  if (!b.AddSlider(33, "Lower Character Limit", 1, 65535, 1, 255, 33)) return false;
  if (!b.AddSlider(34, "Upper Character Limit", 1, 65535, 1, 255, 126)) return false;
  if (!b.AddCheckbox(35, "Hexadecimal Only", false)) return false;
  if (!b.AddCheckbox(36, "Binary Only", false)) return false;
  if (!b.AddCheckbox(37, "Letters Only", false)) return false;
  if (!b.AddCheckbox(38, "Lowercase Only", false)) return false;
  if (!b.AddCheckbox(39, "Capitals Only", false)) return false;
  if (!b.AddCheckbox(40, "Numbers Only", false)) return false;
  if (!group_end(41)) return false;

  if (!b.AddSlider(42, "Randomness Seed", INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, 0)) return false;
  if (!b.AddCheckbox(43, "Hinting", false)) return false;
  if (!b.AddCheckbox(56, "Force Fixed Width", false)) return false;
  if (!b.AddCheckbox(45, "Composite On Original", false)) return false;
  return true;
}

}  // namespace

PF_Err ParamsSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*) {
  Qor::ParamListBuilder builder(in_data);
  if (!AddParams(in_data, builder)) return builder.Error();
  out_data->num_params = Qor::RemapParamIndex(in_data, kParamCount, kIndexTable);
  return PF_Err_NONE;
}

}  // namespace Wranglet
