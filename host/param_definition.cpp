// Parameter definitions copied at add_param.
#include "host/param_definition.h"

#include <cstring>

namespace host {
namespace {

// Copies a NUL-terminated string that the module owns, with a generous bound so that a
// missing terminator cannot run away.
std::string CopyModuleString(const char* s) {
  if (!s) return {};
  return std::string(s, strnlen(s, 1 << 16));
}

}  // namespace

ParamDefinition::ParamDefinition() { std::memset(&def_, 0, sizeof def_); }

ParamDefinition::ParamDefinition(const PF_ParamDef& def) : def_(def) {
  std::size_t n = strnlen(def.name, sizeof def.name);
  name_cut_ = n > PF_MAX_EFFECT_PARAM_NAME_LEN;
  if (n > PF_MAX_EFFECT_PARAM_NAME_LEN) n = PF_MAX_EFFECT_PARAM_NAME_LEN;
  std::memset(def_.name, 0, sizeof def_.name);
  std::memcpy(def_.name, def.name, n);
  if (def.param_type == PF_Param_CHECKBOX) label_ = CopyModuleString(def.u.bd.u.nameptr);
  if (def.param_type == PF_Param_POPUP) popup_names_ = CopyModuleString(def.u.pd.u.namesptr);
  if (def.param_type == PF_Param_BUTTON) label_ = CopyModuleString(def.u.button_d.u.namesptr);
  Repoint();
}

ParamDefinition::ParamDefinition(const ParamDefinition& o)
    : def_(o.def_), label_(o.label_), popup_names_(o.popup_names_), name_cut_(o.name_cut_) {
  Repoint();
}

ParamDefinition& ParamDefinition::operator=(const ParamDefinition& o) {
  def_ = o.def_;
  label_ = o.label_;
  popup_names_ = o.popup_names_;
  name_cut_ = o.name_cut_;
  Repoint();
  return *this;
}

void ParamDefinition::Repoint() {
  if (def_.param_type == PF_Param_CHECKBOX) def_.u.bd.u.nameptr = label_.c_str();
  if (def_.param_type == PF_Param_POPUP) def_.u.pd.u.namesptr = popup_names_.c_str();
  if (def_.param_type == PF_Param_BUTTON) def_.u.button_d.u.namesptr = label_.c_str();
}

ParamDefinition ParamDefinition::InputLayer() {
  ParamDefinition d;
  d.def_.param_type = PF_Param_LAYER;
  d.def_.u.ld.dephault = PF_LayerDefault_MYSELF;
  return d;
}

std::vector<std::string> ParamDefinition::PopupItems() const {
  std::vector<std::string> items;
  if (def_.param_type != PF_Param_POPUP) return items;
  std::string item;
  for (char c : popup_names_) {
    if (c == '|') {
      items.push_back(item);
      item.clear();
    } else {
      item += c;
    }
  }
  items.push_back(item);
  return items;
}

void ParamDefinition::SetName(const char* name) {
  std::size_t n = name ? strnlen(name, sizeof def_.name) : 0;
  if (n > PF_MAX_EFFECT_PARAM_NAME_LEN) n = PF_MAX_EFFECT_PARAM_NAME_LEN;
  std::memset(def_.name, 0, sizeof def_.name);
  if (n) std::memcpy(def_.name, name, n);
}

void ParamDefinition::SetSliderMax(const PF_ParamDef& from) {
  switch (def_.param_type) {
    case PF_Param_SLIDER: def_.u.sd.slider_max = from.u.sd.slider_max; break;
    case PF_Param_FIX_SLIDER: def_.u.fd.slider_max = from.u.fd.slider_max; break;
    case PF_Param_FLOAT_SLIDER: def_.u.fs_d.slider_max = from.u.fs_d.slider_max; break;
    default: break;
  }
}

const char* ParamKindName(PF_ParamType type) {
  switch (type) {
    case PF_Param_LAYER: return "layer";
    case PF_Param_SLIDER: return "slider";
    case PF_Param_FIX_SLIDER: return "fixed slider";
    case PF_Param_ANGLE: return "angle";
    case PF_Param_CHECKBOX: return "checkbox";
    case PF_Param_COLOR: return "color";
    case PF_Param_POINT: return "point";
    case PF_Param_POPUP: return "popup";
    case PF_Param_CUSTOM: return "custom";
    case PF_Param_NO_DATA: return "no data";
    case PF_Param_FLOAT_SLIDER: return "float slider";
    case PF_Param_ARBITRARY_DATA: return "arbitrary";
    case PF_Param_PATH: return "path";
    case PF_Param_GROUP_START: return "group start";
    case PF_Param_GROUP_END: return "group end";
    case PF_Param_BUTTON: return "button";
    default: return "unknown";
  }
}

bool KindHasValue(PF_ParamType type) {
  switch (type) {
    case PF_Param_LAYER:
    case PF_Param_SLIDER:
    case PF_Param_FIX_SLIDER:
    case PF_Param_ANGLE:
    case PF_Param_CHECKBOX:
    case PF_Param_COLOR:
    case PF_Param_POINT:
    case PF_Param_POPUP:
    case PF_Param_FLOAT_SLIDER:
    case PF_Param_ARBITRARY_DATA:
    case PF_Param_PATH:
      return true;
    default:
      return false;
  }
}

}  // namespace host
