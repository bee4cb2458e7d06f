// One parameter as the module declared it at PARAMS_SETUP. The host copies the definition
// and every string it points to (name, check-box label, popup names) at add_param, because
// modules reuse their buffers and literals.
#pragma once

#include <string>
#include <vector>

#include "hostapi/pf_params.h"

namespace host {

class ParamDefinition {
 public:
  ParamDefinition();
  // Copies def and its strings. The name is kept to 31 characters and a NUL, read with a
  // bound of the field's 32 bytes (a module may fill the field without a NUL).
  explicit ParamDefinition(const PF_ParamDef& def);
  ParamDefinition(const ParamDefinition& other);
  ParamDefinition& operator=(const ParamDefinition& other);

  // The input layer at position 0 (never added by the module).
  static ParamDefinition InputLayer();

  // The stored definition; its string pointers point into this object.
  const PF_ParamDef& Def() const { return def_; }
  PF_ParamType Type() const { return def_.param_type; }
  std::string Name() const { return def_.name; }
  A_long DiskId() const { return def_.uu.id; }
  A_long Flags() const { return def_.flags; }
  // True when the module's name did not fit and was cut.
  bool NameWasCut() const { return name_cut_; }
  const std::string& Label() const { return label_; }            // check box
  const std::string& PopupNames() const { return popup_names_; }  // "a|b|c"
  std::vector<std::string> PopupItems() const;

  // UI state that PF_UpdateParamUI changes per instance.
  void SetName(const char* name);  // bounded copy, 31 characters
  void SetUiFlags(A_long ui_flags) { def_.ui_flags = ui_flags; }
  void SetSliderMax(const PF_ParamDef& from);
  // The host disposed the arbitrary default.
  void ClearArbDefault() { def_.u.arb_d.dephault = nullptr; }

 private:
  void Repoint();
  PF_ParamDef def_;
  std::string label_;
  std::string popup_names_;
  bool name_cut_ = false;
};

// "slider", "popup", ... as korvath info shows them.
const char* ParamKindName(PF_ParamType type);

// True for the kinds that hold a value (everything but groups, custom controls and buttons).
bool KindHasValue(PF_ParamType type);

}  // namespace host
