#include "textfx/Glintara/glintara_params.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "textfx/common/kerning_data.h"
#include "textfx/common/path_suites.h"

namespace Glintara {

const A_long kIndexTable[] = {-2, 34, 39, 1, 20, 21, 33, 34, 39, 41, 54, 55, 68, 69, 82, 83, 96, 97, 110, 115, 122, -1};

namespace {

// Read by renders on any host thread; written by parameter setup.
std::atomic<bool> g_path_parameter_present{false};

constexpr PF_Fixed Fix(A_long v) { return static_cast<PF_Fixed>(v * 65536); }

// Appends definitions until the host refuses one; counts what was added.
class ParamList {
 public:
  explicit ParamList(PF_InData* in_data) : in_data_(in_data) {}

  PF_Err error() const { return err_; }
  A_long added() const { return added_; }

  // The name is cut to the field (31 characters and a NUL) as the host keeps it.
  void Add(PF_ParamDef& def, const char* name, A_long id) {
    if (err_ != PF_Err_NONE) return;
    const size_t n = std::min(std::strlen(name), sizeof def.name - 1);
    std::memcpy(def.name, name, n);
    def.name[n] = '\0';
    def.uu.id = id;
    if (in_data_->inter.add_param == nullptr) {
      err_ = PF_Err_BAD_CALLBACK_PARAM;
      return;
    }
    err_ = in_data_->inter.add_param(in_data_->effect_ref, -1, &def);
    if (err_ == PF_Err_NONE) ++added_;
  }

  void GroupStart(const char* name, A_long id) {
    PF_ParamDef def{};
    def.param_type = PF_Param_GROUP_START;
    Add(def, name, id);
  }
  void GroupEnd(A_long id) {
    PF_ParamDef def{};
    def.param_type = PF_Param_GROUP_END;
    Add(def, "", id);
  }
  void Point(const char* name, A_long id, A_long x_percent, A_long y_percent) {
    PF_ParamDef def{};
    def.param_type = PF_Param_POINT;
    def.u.td.x_value = def.u.td.x_dephault = Fix(x_percent);
    def.u.td.y_value = def.u.td.y_dephault = Fix(y_percent);
    def.u.td.restrict_bounds = 0;
    Add(def, name, id);
  }
  // Ranges and default in whole units; 16.16 in the definition, precision 1.
  void FixSlider(const char* name, A_long id, A_long valid_min, A_long valid_max, A_long slider_min,
                 A_long slider_max, A_long dflt, bool percent = false, A_long flags = 0, A_long ui_flags = 0) {
    PF_ParamDef def{};
    def.param_type = PF_Param_FIX_SLIDER;
    def.flags = flags;
    def.ui_flags = ui_flags;
    def.u.fd.valid_min = Fix(valid_min);
    def.u.fd.valid_max = Fix(valid_max);
    def.u.fd.slider_min = Fix(slider_min);
    def.u.fd.slider_max = Fix(slider_max);
    def.u.fd.value = def.u.fd.dephault = Fix(dflt);
    def.u.fd.precision = 1;
    def.u.fd.display_flags = percent ? PF_ValueDisplayFlag_PERCENT : 0;
    Add(def, name, id);
  }
  void Slider(const char* name, A_long id, A_long valid_min, A_long valid_max, A_long slider_min, A_long slider_max,
              A_long dflt, A_long flags = 0, A_long ui_flags = 0) {
    PF_ParamDef def{};
    def.param_type = PF_Param_SLIDER;
    def.flags = flags;
    def.ui_flags = ui_flags;
    def.u.sd.valid_min = valid_min;
    def.u.sd.valid_max = valid_max;
    def.u.sd.slider_min = slider_min;
    def.u.sd.slider_max = slider_max;
    def.u.sd.value = def.u.sd.dephault = dflt;
    Add(def, name, id);
  }
  void Popup(const char* name, A_long id, const char* items, A_short count, A_short dflt) {
    PF_ParamDef def{};
    def.param_type = PF_Param_POPUP;
    def.u.pd.num_choices = count;
    def.u.pd.value = def.u.pd.dephault = dflt;
    def.u.pd.u.namesptr = items;
    Add(def, name, id);
  }
  // Check boxes have no name: their text is the label beside the box.
  void Checkbox(const char* label, A_long id, bool on) {
    PF_ParamDef def{};
    def.param_type = PF_Param_CHECKBOX;
    def.u.bd.value = def.u.bd.dephault = on ? 1 : 0;
    def.u.bd.u.nameptr = label;
    Add(def, "", id);
  }
  void Color(const char* name, A_long id, A_u_char red, A_u_char green, A_u_char blue) {
    PF_ParamDef def{};
    def.param_type = PF_Param_COLOR;
    def.u.cd.value = def.u.cd.dephault = PF_Pixel{255, red, green, blue};
    Add(def, name, id);
  }
  void Angle(const char* name, A_long id) {
    PF_ParamDef def{};
    def.param_type = PF_Param_ANGLE;
    Add(def, name, id);
  }
  void Path(const char* name, A_long id) {
    PF_ParamDef def{};
    def.param_type = PF_Param_PATH;
    def.u.path_d.path_id = 0;
    def.u.path_d.dephault = 0;
    Add(def, name, id);
  }
  void KerningData(const char* name, A_long id) {
    if (err_ != PF_Err_NONE) return;
    PF_ParamDef def{};
    def.param_type = PF_Param_ARBITRARY_DATA;
    def.flags = PF_ParamFlag_COLLAPSE_TWIRLY;
    def.ui_flags = PF_PUI_NO_ECW_UI;
    def.u.arb_d.id = static_cast<A_short>(id);
    def.u.arb_d.refconPV = reinterpret_cast<void*>(Qor::kKerningRefcon);
    err_ = Qor::KerningData::NewDefault(in_data_, &def.u.arb_d.dephault);
    if (err_ != PF_Err_NONE) return;
    Add(def, name, id);
    // A definition the host refused is not the host's to dispose.
    if (err_ != PF_Err_NONE && def.u.arb_d.dephault != nullptr && in_data_->utils != nullptr)
      in_data_->utils->host_dispose_handle(def.u.arb_d.dephault);
  }

 private:
  PF_InData* in_data_;
  PF_Err err_ = PF_Err_NONE;
  A_long added_ = 0;
};

// "Effect  " with the digit over its last character: "Effect 1".
struct SlotName {
  char text[64];
  SlotName(const char* literal, int slot) {
    const size_t n = std::min(std::strlen(literal), sizeof text - 1);
    std::memcpy(text, literal, n);
    text[n] = '\0';
    if (n > 0) text[n - 1] = static_cast<char>('0' + slot);
  }
  operator const char*() const { return text; }
};

constexpr A_long kSlotsBeforeCounter = 40;
constexpr A_long kForceFixedWidthId = 139;
constexpr A_long kCompositeOnOriginalId = 129;

void AddEffectSlot(ParamList& list, int k, A_long& counter, bool groups) {
  if (++counter, groups) list.GroupStart(SlotName("Effect  ", k), counter);
  list.Popup(SlotName("Type of Effect ", k), ++counter, "None|Scale|Rotate|Color|Opacity|Blur|Scale X|Scale Y", 8, 1);
  list.Slider(SlotName("Position ", k), ++counter, -1000, 1000, -100, 100, 1);
  list.Slider(SlotName("Width ", k), ++counter, 1, 1000, 1, 100, 1);
  list.FixSlider(SlotName("Amount ", k), ++counter, -25000, 25000, -400, 400, 100);
  list.Color(SlotName("Color ", k), ++counter, 192, 192, 192);
  list.FixSlider(SlotName("Time ", k), ++counter, 0, 1000, 0, 100, 90);
  list.FixSlider(SlotName("Time to Return to Original Position ", k), ++counter, 0, 1000, 0, 100, 90);
  list.Popup(SlotName("Rotation Axis ", k), ++counter, "X|Y|Z", 3, 3);
  list.FixSlider(SlotName("Baseline for Effect ", k), ++counter, -1000, 1000, -100, 100, 0);
  list.Checkbox(SlotName("Don't Return to Original Position ", k), ++counter, false);
  list.Checkbox(SlotName("Affect All ", k), ++counter, false);
  list.Checkbox(SlotName("Affected Letters Only ", k), ++counter, false);
  if (++counter, groups) list.GroupEnd(counter);
}

}  // namespace

bool PathParameterPresent() { return g_path_parameter_present.load(); }

A_long PathTailPosition(A_long position) { return PathParameterPresent() ? position : position - 1; }

PF_Err ParamsSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*) {
  g_path_parameter_present.store(false);
  const bool groups = Qor::HostSupportsParamGroups(in_data);
  const bool utils = Qor::HostSupportsParamUtils(in_data);
  ParamList list(in_data);

  if (groups) list.GroupStart("Main Setup", kMainSetupStart);
  list.Point("Text Position", kTextPosition, 50, 50);
  list.FixSlider("Font Size", kFontSize, 1, 10000, 1, 1000, 16);
  list.FixSlider("Font Size Randomness", kFontSizeRandomness, 0, 5000, 0, 400, 0);
  list.FixSlider("FS Rate of Change", kFsRateOfChange, 0, 1000, 0, 100, 0);
  list.FixSlider("FS ROC Randomness", kFsRocRandomness, 0, 5000, 0, 400, 0);
  list.Popup("Font Size Groups", kFontSizeGroups, "Lines|Words|Characters", 3, 1);
  list.FixSlider("Font Rate of Change", kFontRateOfChange, 0, 1000, 0, 100, 0);
  list.FixSlider("Font ROC Randomness", kFontRocRandomness, 0, 5000, 0, 400, 0);
  list.Checkbox("Randomize Font", kRandomizeFont, false);
  list.Slider("Font Selector", kFontSelector, 1, 5, 1, 5, 1);
  list.Color("Color", kColor, 192, 192, 192);
  list.Color("Alt Color", kAltColor, 192, 192, 192);
  list.FixSlider("Alt Color Tolerance", kAltColorTolerance, 0, 1, 0, 1, 0, true);
  list.FixSlider("Alt Color ROC", kAltColorRoc, 0, 1000, 0, 100, 0);
  list.FixSlider("Alt Color ROC Randomness", kAltColorRocRandomness, 0, 5000, 0, 400, 0);
  list.Angle("Character Rotation", kCharacterRotation);
  list.FixSlider("Rotation Randomness", kRotationRandomness, 0, 5000, 0, 400, 0);
  list.Checkbox("Vertical Writing", kVerticalWriting, false);
  if (groups) list.GroupEnd(kMainSetupEnd);

  if (groups) list.GroupStart("Spacing", kSpacingStart);
  list.FixSlider("Tracking", kTracking, -1000, 1000, -100, 100, 1);
  list.FixSlider("Exponential Tracking", kExponentialTracking, -1000, 1000, -100, 100, 0);
  list.Slider("ET Position Point", kEtPositionPoint, -1000, 1000, -100, 100, 1);
  list.FixSlider("Leading", kLeading, -1000, 1000, -100, 100, 1);
  list.Popup("Alignment", kAlignment, "Left|Center|Right|Justified", 4, 1);
  list.Popup("Length of Lines Set By", kLineLengthSetBy, "Off|Pixels|Characters", 3, 1);
  list.FixSlider("Length of Lines", kLineLength, -1000, 1000, -1000, 1000, 500);
  list.FixSlider("Baseline Shift", kBaselineShift, -1000, 1000, -100, 100, 0);
  list.FixSlider("Baseline Shift Randomness", kBaselineShiftRandomness, 0, 5000, 0, 400, 0);
  list.FixSlider("BS Rate of Change", kBsRateOfChange, 0, 1000, 0, 100, 0);
  list.FixSlider("BS ROC Randomness", kBsRocRandomness, 0, 5000, 0, 400, 0);
  if (groups) list.GroupEnd(kSpacingEnd);

  if (utils) {
    constexpr A_long kSupervisedFlags =
        PF_ParamFlag_SUPERVISE | PF_ParamFlag_COLLAPSE_TWIRLY | PF_ParamFlag_CANNOT_TIME_VARY;
    if (groups) list.GroupStart("Kerning", kKerningStart);
    list.Checkbox("Show Kerning Pair", kShowKerningPair, false);
    list.KerningData("Kerning Data", kKerningData);
    list.Slider("Kerning Pair", kKerningPair, 1, 100, 1, 100, 1, kSupervisedFlags, PF_PUI_STD_CONTROL_ONLY);
    list.FixSlider("Kerning Amount", kKerningAmount, -1000, 1000, -100, 100, 0, false, kSupervisedFlags,
                   PF_PUI_STD_CONTROL_ONLY);
    if (groups) list.GroupEnd(kKerningEnd);
  }

  list.Checkbox("Smooth Effects", kSmoothEffects, true);

  // Slot ids come from a counter that also counts the group markers a host without groups does
  // not get, so they are the same on every host.
  A_long counter = kSlotsBeforeCounter;
  for (int k = 1; k <= kEffectSlots; ++k) AddEffectSlot(list, k, counter, groups);

  list.Slider("Randomness Seed", ++counter, -2147483647 - 1, 2147483647, -2147483647 - 1, 2147483647, 0);
  list.Checkbox("Hinting", ++counter, false);
  list.Checkbox("Force Fixed Width", kForceFixedWidthId, false);
  list.Checkbox("Composite On Original", kCompositeOnOriginalId, false);

  if (list.error() == PF_Err_NONE && groups && QorSuites::PathSuites::HostOffers()) g_path_parameter_present.store(true);
  const bool path = g_path_parameter_present.load();

  if (++counter, groups) list.GroupStart("Path Controls", counter);
  list.Popup("Preset Path", ++counter,
             "None|Spiral|Circle|Wave|Double Wave|Square Spiral|Square Wave|Triangle|Infinity", 9, 1);
  list.FixSlider("Path Size", ++counter, 0, 10000, 0, 1000, 100);
  if (path) list.Path("Path", ++counter);
  list.Angle("Start/End Point", ++counter);
  list.Checkbox("Characters Perpendicular to Path", ++counter, true);
  list.Checkbox("Reverse Direction", ++counter, false);
  if (++counter, groups) list.GroupEnd(counter);

  if (list.error() != PF_Err_NONE) return list.error();
  // The input layer and every parameter added. (The full-list count through the index
  // mapping would be one too many on hosts without groups: the last group end is not below
  // its own position.)
  out_data->num_params = list.added() + 1;
  return PF_Err_NONE;
}

}  // namespace Glintara
