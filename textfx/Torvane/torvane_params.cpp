#include "textfx/Torvane/torvane_params.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#include "textfx/common/host/param_declaration.h"
#include "textfx/common/paths/path_suites.h"

namespace Torvane {
namespace {

// Read by renders on any host thread.
std::atomic<bool> g_path_parameter{false};

// The attribute set as declared: names end in a space that the set's digit replaces, but for
// "Baseline Shift Randomness", which both sets show alike (the host tells them apart by id).
struct SetEntry {
  PF_ParamType type;
  const char* name;
  double valid_min, valid_max, slider_min, slider_max, dflt;
  bool percent;
  bool numbered;
};

constexpr SetEntry kSet[kSetSize] = {
    {PF_Param_FIX_SLIDER, "Font Size ", 1, 10000, 1, 1000, 16, false, true},
    {PF_Param_FIX_SLIDER, "Font Size Randomness ", 0, 5000, 0, 400, 0, false, true},
    {PF_Param_COLOR, "Color ", 0, 0, 0, 0, 0, false, true},
    {PF_Param_COLOR, "Alt Color ", 0, 0, 0, 0, 0, false, true},
    {PF_Param_FIX_SLIDER, "Alt Color Tolerance ", 0, 1, 0, 1, 0, true, true},
    {PF_Param_FIX_SLIDER, "Opacity ", 0, 1, 0, 1, 1, true, true},
    {PF_Param_FIX_SLIDER, "Opacity Randomness ", 0, 5000, 0, 400, 0, false, true},
    {PF_Param_FIX_SLIDER, "Tracking ", -1000, 1000, -100, 100, 1, false, true},
    {PF_Param_FIX_SLIDER, "Leading ", -1000, 1000, -100, 100, 1, false, true},
    {PF_Param_FIX_SLIDER, "Baseline Shift ", -1000, 1000, -100, 100, 0, false, true},
    {PF_Param_FIX_SLIDER, "Baseline Shift Randomness", 0, 5000, 0, 400, 0, false, false},
    {PF_Param_ANGLE, "Character Rotation ", 0, 0, 0, 0, 0, false, true},
    {PF_Param_FIX_SLIDER, "Rotation Randomness ", 0, 5000, 0, 400, 0, false, true},
};

constexpr const char* kPresetItems = "None|Spiral|Circle|Wave|Double Wave|Square Spiral|Square Wave|Triangle|Infinity";

void AddSet(Qor::ParamDeclaration& add, int pass, A_long& counter) {
  for (const SetEntry& e : kSet) {
    char name[PF_MAX_EFFECT_PARAM_NAME_LEN + 1] = {};
    std::strncpy(name, e.name, sizeof(name) - 1);
    const size_t len = std::strlen(name);
    if (e.numbered && len > 0) name[len - 1] = static_cast<char>('1' + pass);
    const A_long id = ++counter;
    if (e.type == PF_Param_COLOR) add.Color(name, id, 255, 192, 192, 192);
    else if (e.type == PF_Param_ANGLE) add.Angle(name, id, e.dflt);
    else add.FixSlider(name, id, e.valid_min, e.valid_max, e.slider_min, e.slider_max, e.dflt, e.percent);
  }
}

}  // namespace

const A_long kIndexTable[] = {kMainSetupStart, kMainSetupEnd,      kBeginningStart,    kBeginningEnd, kEndingStart,
                              kEndingEnd,      kPathControlsStart, kPathControlsEnd, -1};

bool PathParameterPresent() { return g_path_parameter.load(); }
void SetPathParameterPresent(bool present) { g_path_parameter.store(present); }

A_long PathTailPosition(A_long position) {
  return position > kPath && !PathParameterPresent() ? position - 1 : position;
}

PF_Err ParamsSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*) {
  Qor::ParamDeclaration add(in_data);
  const bool groups = Qor::HostSupportsParamGroups(in_data);

  if (in_data->version.major >= 12 && in_data->appl_id != PF_FourCC("PrMr")) add.GroupStart("Main Setup", 1);
  add.Point("Text Position", 2, 50, 50);
  add.FixSlider("FS Rate of Change", 3, 0, 1000, 0, 100, 0);
  add.FixSlider("FS ROC Randomness", 4, 0, 5000, 0, 400, 0);
  add.Popup("Font Size Groups", 5, 3, "Lines|Words|Characters", 1);
  add.FixSlider("Font Rate of Change", 6, 0, 1000, 0, 100, 0);
  add.FixSlider("Font ROC Randomness", 7, 0, 5000, 0, 400, 0);
  add.Checkbox("Randomize Font", 8, false);
  add.Slider("Font Selector", 9, 1, 5, 1, 5, 1);
  add.FixSlider("BS Rate of Change", 10, 0, 1000, 0, 100, 0);
  add.FixSlider("BS ROC Randomness", 11, 0, 5000, 0, 400, 0);
  add.FixSlider("Alt Color ROC", 12, 0, 1000, 0, 100, 0);
  add.FixSlider("Alt Color ROC Randomness", 13, 0, 5000, 0, 400, 0);
  if (groups) add.GroupEnd(14);

  // From here ids come from a counter that group entries move whether added or not, so a
  // project's ids are the same on every host.
  A_long counter = 15;
  add.Checkbox("Begin = End", counter, false);
  for (int pass = 0; pass < 2; ++pass) {
    ++counter;
    if (groups) add.GroupStart(pass == 0 ? "Beginning Parameters" : "Ending Parameters", counter);
    AddSet(add, pass, counter);
    ++counter;
    if (groups) add.GroupEnd(counter);
  }
  add.Checkbox("Vertical Writing", ++counter, false);
  add.Checkbox("Wrap Text", ++counter, true);
  add.Slider("Randomness Seed", ++counter, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, 0);
  add.Checkbox("Hinting", ++counter, false);
  add.Checkbox("Composite On Original", 129, false);

  bool path = false;
  if (groups) path = QorSuites::PathSuites::HostOffers();
  g_path_parameter.store(path);
  ++counter;
  if (groups) add.GroupStart("Path Controls", counter);
  add.Popup("Preset Path", ++counter, 9, kPresetItems, 1);
  add.FixSlider("Path Size", ++counter, 0, 10000, 0, 1000, 100);
  if (path) add.Path("Path", ++counter);
  add.Angle("Start/End Point", ++counter, 0);
  add.Checkbox("Characters Perpendicular to Path", ++counter, true);
  add.Checkbox("Reverse Direction", ++counter, false);
  ++counter;
  if (groups) add.GroupEnd(counter);

  if (add.result() != PF_Err_NONE) return add.result();
  // The count through the index table, whose Path Controls end is at its place with "Path":
  // without it the list is one shorter on every host.
  out_data->num_params = Qor::RemapParamIndex(in_data, kFullCount, kIndexTable) - (path ? 0 : 1);
  return PF_Err_NONE;
}

}  // namespace Torvane
