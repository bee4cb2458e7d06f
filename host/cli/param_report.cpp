// Parameter descriptions for korvath info.
#include "host/cli/param_report.h"

#include <cstdio>
#include <sstream>

namespace korvath {
namespace {

std::string Fixed(PF_Fixed v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v / 65536.0);
  return buf;
}

std::string Hex(A_long v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%X", static_cast<A_u_long>(v));
  return buf;
}

nlohmann::json Colour(const PF_Pixel& p) {
  return {{"alpha", p.alpha}, {"red", p.red}, {"green", p.green}, {"blue", p.blue}};
}

}  // namespace

nlohmann::json DescribeParam(int position, const host::ParamDefinition& pd) {
  const PF_ParamDef& d = pd.Def();
  nlohmann::json j = {{"position", position},
                      {"id", position == 0 ? 0 : d.uu.id},
                      {"kind", host::ParamKindName(d.param_type)},
                      {"param_type", d.param_type},
                      {"name", pd.Name()},
                      {"flags", d.flags},
                      {"ui_flags", d.ui_flags},
                      {"ui_width", d.ui_width},
                      {"ui_height", d.ui_height}};
  if (pd.NameWasCut()) j["name_was_cut"] = true;
  switch (d.param_type) {
    case PF_Param_LAYER: j["dephault"] = d.u.ld.dephault; break;
    case PF_Param_SLIDER:
      j["dephault"] = d.u.sd.dephault;
      j["value"] = d.u.sd.value;
      j["valid_min"] = d.u.sd.valid_min;
      j["valid_max"] = d.u.sd.valid_max;
      j["slider_min"] = d.u.sd.slider_min;
      j["slider_max"] = d.u.sd.slider_max;
      break;
    case PF_Param_FIX_SLIDER:
      j["dephault"] = d.u.fd.dephault;
      j["value"] = d.u.fd.value;
      j["valid_min"] = d.u.fd.valid_min;
      j["valid_max"] = d.u.fd.valid_max;
      j["slider_min"] = d.u.fd.slider_min;
      j["slider_max"] = d.u.fd.slider_max;
      j["precision"] = d.u.fd.precision;
      j["display_flags"] = d.u.fd.display_flags;
      break;
    case PF_Param_FLOAT_SLIDER:
      j["dephault"] = d.u.fs_d.dephault;
      j["value"] = d.u.fs_d.value;
      j["valid_min"] = d.u.fs_d.valid_min;
      j["valid_max"] = d.u.fs_d.valid_max;
      j["slider_min"] = d.u.fs_d.slider_min;
      j["slider_max"] = d.u.fs_d.slider_max;
      j["precision"] = d.u.fs_d.precision;
      j["display_flags"] = d.u.fs_d.display_flags;
      j["fs_flags"] = d.u.fs_d.fs_flags;
      j["curve_tolerance"] = d.u.fs_d.curve_tolerance;
      break;
    case PF_Param_ANGLE:
      j["dephault"] = d.u.ad.dephault;
      j["value"] = d.u.ad.value;
      break;
    case PF_Param_CHECKBOX:
      j["dephault"] = d.u.bd.dephault;
      j["value"] = d.u.bd.value;
      j["label"] = pd.Label();
      break;
    case PF_Param_COLOR:
      j["dephault"] = Colour(d.u.cd.dephault);
      j["value"] = Colour(d.u.cd.value);
      break;
    case PF_Param_POINT:
      j["x_dephault"] = d.u.td.x_dephault;
      j["y_dephault"] = d.u.td.y_dephault;
      j["restrict_bounds"] = d.u.td.restrict_bounds;
      break;
    case PF_Param_POPUP:
      j["dephault"] = d.u.pd.dephault;
      j["value"] = d.u.pd.value;
      j["num_choices"] = d.u.pd.num_choices;
      j["names"] = pd.PopupNames();
      j["items"] = pd.PopupItems();
      break;
    case PF_Param_PATH: j["dephault"] = d.u.path_d.dephault; break;
    case PF_Param_ARBITRARY_DATA:
      j["arb_id"] = d.u.arb_d.id;
      j["refcon"] = reinterpret_cast<std::uintptr_t>(d.u.arb_d.refconPV);
      j["has_default"] = d.u.arb_d.dephault != nullptr;
      break;
    case PF_Param_BUTTON: j["label"] = pd.Label(); break;
    default: break;
  }
  return j;
}

std::string ParamLine(int position, const host::ParamDefinition& pd) {
  const PF_ParamDef& d = pd.Def();
  std::ostringstream s;
  s << position << "  #" << (position == 0 ? 0 : d.uu.id) << "  " << host::ParamKindName(d.param_type) << "  \""
    << (position == 0 ? std::string("(input layer)") : pd.Name()) << "\"";
  if (d.flags) s << "  flags " << Hex(d.flags);
  if (d.ui_flags) s << "  ui " << Hex(d.ui_flags);
  switch (d.param_type) {
    case PF_Param_SLIDER:
      s << "  default " << d.u.sd.dephault << "  valid " << d.u.sd.valid_min << ".." << d.u.sd.valid_max << "  slider "
        << d.u.sd.slider_min << ".." << d.u.sd.slider_max;
      break;
    case PF_Param_FIX_SLIDER:
      s << "  default " << Fixed(d.u.fd.dephault) << "  valid " << Fixed(d.u.fd.valid_min) << ".."
        << Fixed(d.u.fd.valid_max) << "  slider " << Fixed(d.u.fd.slider_min) << ".." << Fixed(d.u.fd.slider_max);
      break;
    case PF_Param_FLOAT_SLIDER:
      s << "  default " << d.u.fs_d.dephault << "  valid " << d.u.fs_d.valid_min << ".." << d.u.fs_d.valid_max
        << "  slider " << d.u.fs_d.slider_min << ".." << d.u.fs_d.slider_max;
      break;
    case PF_Param_ANGLE: s << "  default " << Fixed(d.u.ad.dephault) << " degrees"; break;
    case PF_Param_CHECKBOX:
      s << "  default " << (d.u.bd.dephault ? "on" : "off") << "  label \"" << pd.Label() << "\"";
      break;
    case PF_Param_COLOR: {
      const PF_Pixel& c = d.u.cd.dephault;
      s << "  default rgba(" << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ", " << int(c.alpha) << ")";
      break;
    }
    case PF_Param_POINT:
      s << "  default " << Fixed(d.u.td.x_dephault) << "%, " << Fixed(d.u.td.y_dephault) << "% of the layer";
      break;
    case PF_Param_POPUP: {
      s << "  default " << d.u.pd.dephault << "  items:";
      int k = 1;
      for (const std::string& item : pd.PopupItems()) s << " " << k++ << "=\"" << item << "\"";
      break;
    }
    case PF_Param_LAYER: s << "  default " << (d.u.ld.dephault == PF_LayerDefault_MYSELF ? "this layer" : "none"); break;
    default: break;
  }
  return s.str();
}

}  // namespace korvath
