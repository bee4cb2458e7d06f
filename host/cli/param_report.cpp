// Parameter descriptions for korvath info.
#include "host/cli/param_report.h"

#include <cstdio>
#include <sstream>

#include "host/cli/module_text.h"
#include "host/format_hex.h"

namespace korvath {
namespace {

// PF_Fixed is 16.16 fixed point, so 98304 / 65536.0 prints as "1.5". %g keeps six significant
// digits and drops trailing zeros, which makes the text a rounded form; DescribeParam gives the
// raw integer instead.
std::string Fixed(PF_Fixed v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v / 65536.0);
  return buf;
}

// A slider number written as the stream writes it.
constexpr auto AsIs = [](auto v) { return v; };

// The channels go in as JSON numbers, 0 to 255 for these 8-bit pixels.
nlohmann::json Colour(const PF_Pixel& p) {
  return {{"alpha", p.alpha}, {"red", p.red}, {"green", p.green}, {"blue", p.blue}};
}

// The fields the three slider kinds (sd, fd, fs_d) have in common, in their own units.
template <typename Slider>
void AddSliderFields(const Slider& sd, nlohmann::json& j) {
  // Values are copied without conversion, so a fixed slider's limits stay raw 16.16 integers in
  // the JSON: 1.5 appears as 98304. The template compiles for any struct with these six field
  // names.
  j["dephault"] = sd.dephault;
  j["value"] = sd.value;
  j["valid_min"] = sd.valid_min;
  j["valid_max"] = sd.valid_max;
  j["slider_min"] = sd.slider_min;
  j["slider_max"] = sd.slider_max;
}

// "  default D  valid A..B  slider C..D", each number written by show.
template <typename Slider, typename Show>
void AddSliderText(const Slider& sd, Show show, std::ostringstream& s) {
  // show decides the units: AsIs passes integer and float sliders through, while Fixed turns 16.16
  // values into decimals. The current value is left out of the text.
  s << "  default " << show(sd.dephault) << "  valid " << show(sd.valid_min) << ".." << show(sd.valid_max)
    << "  slider " << show(sd.slider_min) << ".." << show(sd.slider_max);
}

}  // namespace

nlohmann::json DescribeParam(int position, const host::ParamDefinition& pd) {
  const PF_ParamDef& d = pd.Def();
  // Each inner pair starts with a string, so nlohmann::json builds an object here, not an array.
  // Position 0 is the input layer, whose id is reported as 0 whatever uu.id holds.
  nlohmann::json j = {{"position", position},
                      {"id", position == 0 ? 0 : d.uu.id},
                      {"kind", host::ParamKindName(d.param_type)},
                      {"param_type", d.param_type},
                      {"name", ModuleText(pd.Name())},
                      {"flags", d.flags},
                      {"ui_flags", d.ui_flags},
                      {"ui_width", d.ui_width},
                      {"ui_height", d.ui_height}};
  // The key exists only when the name was cut, so a reader of the JSON must take its absence as
  // false.
  if (pd.NameWasCut()) j["name_was_cut"] = true;
  // d.u is a union: param_type tells which member is valid, and each case may read only the member
  // of its own kind.
  switch (d.param_type) {
    case PF_Param_LAYER: j["dephault"] = d.u.ld.dephault; break;
    case PF_Param_SLIDER: AddSliderFields(d.u.sd, j); break;
    case PF_Param_FIX_SLIDER:
      AddSliderFields(d.u.fd, j);
      j["precision"] = d.u.fd.precision;
      j["display_flags"] = d.u.fd.display_flags;
      break;
    case PF_Param_FLOAT_SLIDER:
      AddSliderFields(d.u.fs_d, j);
      j["precision"] = d.u.fs_d.precision;
      j["display_flags"] = d.u.fs_d.display_flags;
      j["fs_flags"] = d.u.fs_d.fs_flags;
      j["curve_tolerance"] = d.u.fs_d.curve_tolerance;
      break;
    // Angles stay in raw 16.16 here: 45 degrees appears as 2949120, where ParamLine prints 45.
    case PF_Param_ANGLE:
      j["dephault"] = d.u.ad.dephault;
      j["value"] = d.u.ad.value;
      break;
    case PF_Param_CHECKBOX:
      j["dephault"] = d.u.bd.dephault;
      j["value"] = d.u.bd.value;
      j["label"] = ModuleText(pd.Label());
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
      j["names"] = ModuleText(pd.PopupNames());
      j["items"] = ModuleText(pd.PopupItems());
      break;
    case PF_Param_PATH: j["dephault"] = d.u.path_d.dephault; break;
    case PF_Param_ARBITRARY_DATA:
      j["arb_id"] = d.u.arb_d.id;
      // JSON has no pointer type, so the address is written as an integer. It has meaning only
      // within this process and can differ from run to run.
      j["refcon"] = reinterpret_cast<std::uintptr_t>(d.u.arb_d.refconPV);
      // Only the presence of a default is told; the data behind the handle has a layout known to
      // the module alone.
      j["has_default"] = d.u.arb_d.dephault != nullptr;
      break;
    case PF_Param_BUTTON: j["label"] = ModuleText(pd.Label()); break;
    // Other kinds keep just the common fields set above.
    default: break;
  }
  return j;
}

std::string ParamLine(int position, const host::ParamDefinition& pd) {
  const PF_ParamDef& d = pd.Def();
  std::ostringstream s;
  // The id follows the same rule as in DescribeParam, and position 0 gets a fixed caption in place
  // of its declared name.
  s << position << "  #" << (position == 0 ? 0 : d.uu.id) << "  " << host::ParamKindName(d.param_type) << "  \""
    << (position == 0 ? std::string("(input layer)") : ModuleText(pd.Name())) << "\"";
  // Both flag words are left out when zero, which keeps the usual line short.
  if (d.flags) s << "  flags " << host::FormatHex(static_cast<A_u_long>(d.flags));
  if (d.ui_flags) s << "  ui " << host::FormatHex(static_cast<A_u_long>(d.ui_flags));
  switch (d.param_type) {
    case PF_Param_SLIDER: AddSliderText(d.u.sd, AsIs, s); break;
    case PF_Param_FIX_SLIDER: AddSliderText(d.u.fd, Fixed, s); break;
    case PF_Param_FLOAT_SLIDER: AddSliderText(d.u.fs_d, AsIs, s); break;
    case PF_Param_ANGLE: s << "  default " << Fixed(d.u.ad.dephault) << " degrees"; break;
    case PF_Param_CHECKBOX:
      s << "  default " << (d.u.bd.dephault ? "on" : "off") << "  label \"" << ModuleText(pd.Label()) << "\"";
      break;
    case PF_Param_COLOR: {
      const PF_Pixel& c = d.u.cd.dephault;
      // The channels are bytes, which a stream would write as characters (65 as "A"); int() makes
      // them print as numbers. Alpha goes last here.
      s << "  default rgba(" << int(c.red) << ", " << int(c.green) << ", " << int(c.blue) << ", " << int(c.alpha) << ")";
      break;
    }
    case PF_Param_POINT:
      // Point defaults are 16.16 percentages of the layer size, so 3276800 prints as 50%.
      s << "  default " << Fixed(d.u.td.x_dephault) << "%, " << Fixed(d.u.td.y_dephault) << "% of the layer";
      break;
    case PF_Param_POPUP: {
      s << "  default " << d.u.pd.dephault << "  items:";
      // Popup values count from 1, so numbering the items the same way lets the default be looked
      // up in the list: default 2 is the item after "2=".
      int k = 1;
      for (const std::string& item : pd.PopupItems()) s << " " << k++ << "=\"" << ModuleText(item) << "\"";
      break;
    }
    // Any default other than PF_LayerDefault_MYSELF reads as "none"; the JSON keeps the number.
    case PF_Param_LAYER: s << "  default " << (d.u.ld.dephault == PF_LayerDefault_MYSELF ? "this layer" : "none"); break;
    default: break;
  }
  return s.str();
}

}  // namespace korvath
