// Parameter values: defaults, interpolation, delivery to the module and project-file forms.
#include "host/param_value.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/base64.h"
#include "host/fixed_point.h"

namespace host {
namespace {

double Factor(const PF_RationalScale& s) { return s.den ? double(s.num) / double(s.den) : 1.0; }

A_long LerpLong(A_long a, A_long b, double t) { return SaturateLong(a + (double(b) - double(a)) * t); }

A_u_char LerpChannel(A_u_char a, A_u_char b, double t) {
  double v = a + (double(b) - double(a)) * t;
  return static_cast<A_u_char>(std::clamp(std::lround(v), 0L, 255L));
}

bool Interpolates(const ParamDefinition& def) {
  if (def.Flags() & PF_ParamFlag_CANNOT_INTERP) return false;
  switch (def.Type()) {
    case PF_Param_SLIDER:
    case PF_Param_FIX_SLIDER:
    case PF_Param_FLOAT_SLIDER:
    case PF_Param_ANGLE:
    case PF_Param_COLOR:
    case PF_Param_POINT:
    case PF_Param_ARBITRARY_DATA:
      return true;
    default:
      return false;
  }
}

ParamValue Lerp(const ParamDefinition& def, const ParamValue& a, const ParamValue& b, double t) {
  ParamValue v = a;
  switch (def.Type()) {
    case PF_Param_SLIDER:
    case PF_Param_FIX_SLIDER:
    case PF_Param_ANGLE:
      v.i = LerpLong(a.i, b.i, t);
      break;
    case PF_Param_FLOAT_SLIDER:
      v.f = a.f + (b.f - a.f) * t;
      break;
    case PF_Param_POINT:
      v.x = a.x + (b.x - a.x) * t;
      v.y = a.y + (b.y - a.y) * t;
      break;
    case PF_Param_COLOR:
      v.colour = {LerpChannel(a.colour.alpha, b.colour.alpha, t), LerpChannel(a.colour.red, b.colour.red, t),
                  LerpChannel(a.colour.green, b.colour.green, t), LerpChannel(a.colour.blue, b.colour.blue, t)};
      break;
    default:
      break;
  }
  return v;
}

std::string Describe(const nlohmann::json& j) {
  std::string s = j.dump();
  return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

bool ParseColourText(const std::string& s, PF_Pixel* c) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  unsigned v[4] = {0, 0, 0, 255};
  for (std::size_t k = 0; k < (s.size() - 1) / 2; ++k) {
    unsigned byte = 0;
    for (int d = 0; d < 2; ++d) {
      char ch = s[1 + 2 * k + d];
      int n = (ch >= '0' && ch <= '9') ? ch - '0' : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10 : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10 : -1;
      if (n < 0) return false;
      byte = byte * 16 + unsigned(n);
    }
    v[k] = byte;
  }
  *c = {A_u_char(v[3]), A_u_char(v[0]), A_u_char(v[1]), A_u_char(v[2])};
  return true;
}

bool NumberIn(const nlohmann::json& j, double* v) {
  if (!j.is_number()) return false;
  *v = j.get<double>();
  return std::isfinite(*v);
}

std::string Range(double lo, double hi) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%g..%g", lo, hi);
  return buf;
}

}  // namespace

PointDelivery PointDeliveryFor(A_long appl_id, A_short major, A_short minor, const PF_RationalScale& dsx,
                               const PF_RationalScale& dsy, A_long layer_width, A_long layer_height) {
  PointDelivery d;
  bool below_12_1 = major < 12 || (major == 12 && minor < 1);
  d.fractions = below_12_1 && appl_id != PF_FourCC("PrMr");
  d.scale_x = Factor(dsx);
  d.scale_y = Factor(dsy);
  d.layer_width = layer_width;
  d.layer_height = layer_height;
  return d;
}

void DeliverPoint(const PointDelivery& d, double x, double y, PF_Fixed* fx, PF_Fixed* fy) {
  if (d.fractions) {
    *fx = FixedFromDouble(d.layer_width > 0 ? x / d.layer_width : 0);
    *fy = FixedFromDouble(d.layer_height > 0 ? y / d.layer_height : 0);
  } else {
    *fx = FixedFromDouble(x * d.scale_x);
    *fy = FixedFromDouble(y * d.scale_y);
  }
}

void ReceivePoint(const PointDelivery& d, PF_Fixed fx, PF_Fixed fy, double* x, double* y) {
  if (d.fractions) {
    *x = DoubleFromFixed(fx) * d.layer_width;
    *y = DoubleFromFixed(fy) * d.layer_height;
  } else {
    *x = d.scale_x != 0 ? DoubleFromFixed(fx) / d.scale_x : 0;
    *y = d.scale_y != 0 ? DoubleFromFixed(fy) / d.scale_y : 0;
  }
}

ParamValue DefaultValue(const ParamDefinition& pd, A_long layer_width, A_long layer_height) {
  const PF_ParamDef& d = pd.Def();
  ParamValue v;
  switch (d.param_type) {
    case PF_Param_LAYER: v.i = d.u.ld.dephault; break;
    case PF_Param_SLIDER: v.i = d.u.sd.dephault; break;
    case PF_Param_FIX_SLIDER: v.i = d.u.fd.dephault; break;
    case PF_Param_FLOAT_SLIDER: v.f = d.u.fs_d.dephault; break;
    case PF_Param_ANGLE: v.i = d.u.ad.dephault; break;
    case PF_Param_CHECKBOX: v.i = d.u.bd.dephault; break;
    case PF_Param_COLOR: v.colour = d.u.cd.dephault; break;
    case PF_Param_POPUP: v.i = d.u.pd.dephault; break;
    case PF_Param_PATH: v.i = d.u.path_d.dephault; break;
    case PF_Param_POINT:
      // Percent of the layer × 65536.
      v.x = DoubleFromFixed(d.u.td.x_dephault) / 100.0 * layer_width;
      v.y = DoubleFromFixed(d.u.td.y_dephault) / 100.0 * layer_height;
      break;
    default: break;
  }
  return v;
}

ParamValue ValueAt(const ParamDefinition& def, const ParamTrack& track, A_long time, double* interp_t,
                   const ParamValue** left, const ParamValue** right) {
  if (interp_t) *interp_t = 0;
  if (left) *left = nullptr;
  if (right) *right = nullptr;
  const auto& keys = track.keys;
  if (keys.empty() || (def.Flags() & PF_ParamFlag_CANNOT_TIME_VARY)) return track.value;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](A_long t, const ParamKey& k) { return t < k.time; });
  const ParamKey& b = *it;
  const ParamKey& a = *(it - 1);
  if (time == a.time || !Interpolates(def)) return a.value;
  double t = double(time - a.time) / double(b.time - a.time);
  if (def.Type() == PF_Param_ARBITRARY_DATA) {
    if (interp_t) *interp_t = t;
    if (left) *left = &a.value;
    if (right) *right = &b.value;
    return a.value;
  }
  return Lerp(def, a.value, b.value, t);
}

void StoreInDef(const ParamValue& v, const PointDelivery& d, PF_ParamDef* def) {
  switch (def->param_type) {
    case PF_Param_SLIDER: def->u.sd.value = v.i; break;
    case PF_Param_FIX_SLIDER: def->u.fd.value = v.i; break;
    case PF_Param_FLOAT_SLIDER: def->u.fs_d.value = v.f; break;
    case PF_Param_ANGLE: def->u.ad.value = v.i; break;
    case PF_Param_CHECKBOX: def->u.bd.value = v.i; break;
    case PF_Param_COLOR: def->u.cd.value = v.colour; break;
    case PF_Param_POPUP: def->u.pd.value = v.i; break;
    case PF_Param_PATH: def->u.path_d.path_id = v.i; break;
    case PF_Param_POINT: DeliverPoint(d, v.x, v.y, &def->u.td.x_value, &def->u.td.y_value); break;
    case PF_Param_ARBITRARY_DATA: def->u.arb_d.value = v.arb; break;
    default: break;
  }
}

ParamValue ReadFromDef(const PF_ParamDef& def, const PointDelivery& d) {
  ParamValue v;
  switch (def.param_type) {
    case PF_Param_SLIDER: v.i = def.u.sd.value; break;
    case PF_Param_FIX_SLIDER: v.i = def.u.fd.value; break;
    case PF_Param_FLOAT_SLIDER: v.f = def.u.fs_d.value; break;
    case PF_Param_ANGLE: v.i = def.u.ad.value; break;
    case PF_Param_CHECKBOX: v.i = def.u.bd.value; break;
    case PF_Param_COLOR: v.colour = def.u.cd.value; break;
    case PF_Param_POPUP: v.i = def.u.pd.value; break;
    case PF_Param_PATH: v.i = def.u.path_d.path_id; break;
    case PF_Param_POINT: ReceivePoint(d, def.u.td.x_value, def.u.td.y_value, &v.x, &v.y); break;
    case PF_Param_ARBITRARY_DATA: v.arb = def.u.arb_d.value; break;
    default: break;
  }
  return v;
}

bool ParseValue(const ParamDefinition& pd, const nlohmann::json& j, ParamValue* out, std::string* why) {
  const PF_ParamDef& d = pd.Def();
  ParamValue v;
  double n = 0;
  auto bad = [&](const std::string& expected) {
    *why = "expected " + expected + ", got " + Describe(j);
    return false;
  };
  // A parameter's own default is always a value it can hold, even one outside its valid
  // range (a module may declare such a default; the host stores and gives it back).
  auto range = [&](double value, double lo, double hi, double dephault) {
    if ((value < lo || value > hi) && value != dephault) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%g", value);
      *why = std::string(buf) + " is outside the valid range " + Range(lo, hi);
      return false;
    }
    return true;
  };
  switch (d.param_type) {
    case PF_Param_SLIDER:
      if (!NumberIn(j, &n) || n != std::floor(n)) return bad("an integer");
      if (!range(n, d.u.sd.valid_min, d.u.sd.valid_max, d.u.sd.dephault)) return false;
      v.i = SaturateLong(n);
      break;
    case PF_Param_FIX_SLIDER:
      if (!NumberIn(j, &n)) return bad("a number");
      if (!range(n, DoubleFromFixed(d.u.fd.valid_min), DoubleFromFixed(d.u.fd.valid_max), DoubleFromFixed(d.u.fd.dephault)))
        return false;
      v.i = FixedFromDouble(n);
      break;
    case PF_Param_FLOAT_SLIDER:
      if (!NumberIn(j, &n)) return bad("a number");
      if (!range(n, d.u.fs_d.valid_min, d.u.fs_d.valid_max, d.u.fs_d.dephault)) return false;
      v.f = n;
      break;
    case PF_Param_ANGLE:
      if (!NumberIn(j, &n)) return bad("a number of degrees");
      if (d.u.ad.valid_min < d.u.ad.valid_max &&
          !range(n, DoubleFromFixed(d.u.ad.valid_min), DoubleFromFixed(d.u.ad.valid_max), DoubleFromFixed(d.u.ad.dephault)))
        return false;
      v.i = FixedFromDouble(n);
      break;
    case PF_Param_CHECKBOX:
      if (j.is_boolean())
        v.i = j.get<bool>() ? 1 : 0;
      else if (NumberIn(j, &n) && (n == 0 || n == 1))
        v.i = A_long(n);
      else
        return bad("true or false");
      break;
    case PF_Param_POPUP: {
      if (j.is_string()) {
        auto items = pd.PopupItems();
        auto it = std::find(items.begin(), items.end(), j.get<std::string>());
        if (it == items.end()) {
          *why = "\"" + j.get<std::string>() + "\" is not one of the items";
          return false;
        }
        v.i = A_long(it - items.begin()) + 1;
      } else if (NumberIn(j, &n) && n == std::floor(n)) {
        if (!range(n, 1, d.u.pd.num_choices, d.u.pd.dephault)) return false;
        v.i = A_long(n);
      } else {
        return bad("an item number (1-based) or an item's text");
      }
      break;
    }
    case PF_Param_COLOR:
      if (j.is_string()) {
        if (!ParseColourText(j.get<std::string>(), &v.colour)) return bad("\"#rrggbb\" or \"#rrggbbaa\"");
      } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        unsigned c[4] = {0, 0, 0, 255};
        for (std::size_t k = 0; k < j.size(); ++k) {
          if (!NumberIn(j[k], &n) || n < 0 || n > 255 || n != std::floor(n)) return bad("channels 0..255");
          c[k] = unsigned(n);
        }
        v.colour = {A_u_char(c[3]), A_u_char(c[0]), A_u_char(c[1]), A_u_char(c[2])};
      } else {
        return bad("[r, g, b] or [r, g, b, a]");
      }
      break;
    case PF_Param_POINT: {
      double x = 0, y = 0;
      if (!j.is_array() || j.size() != 2 || !NumberIn(j[0], &x) || !NumberIn(j[1], &y)) return bad("[x, y] in layer pixels");
      v.x = x;
      v.y = y;
      break;
    }
    case PF_Param_LAYER:
      if (j == "this")
        v.i = PF_LayerDefault_MYSELF;
      else if (j == "none")
        v.i = PF_LayerDefault_NONE;
      else
        return bad("\"this\" or \"none\"");
      break;
    case PF_Param_PATH:
      if (!NumberIn(j, &n) || n < 0 || n != std::floor(n)) return bad("a mask id (0: none)");
      v.i = SaturateLong(n);
      break;
    case PF_Param_ARBITRARY_DATA:
      if (!j.is_object() || !j.contains("flat") || !j["flat"].is_string()) return bad("{\"flat\": base64}");
      if (!Base64Decode(j["flat"].get<std::string>(), &v.flat)) {
        *why = "flat: not base64";
        return false;
      }
      break;
    default:
      *why = std::string("a ") + ParamKindName(d.param_type) + " parameter holds no value";
      return false;
  }
  *out = v;
  return true;
}

nlohmann::json ValueToJson(const ParamDefinition& pd, const ParamValue& v) {
  switch (pd.Type()) {
    case PF_Param_SLIDER:
    case PF_Param_POPUP:
    case PF_Param_PATH:
      return v.i;
    case PF_Param_FIX_SLIDER:
    case PF_Param_ANGLE:
      return DoubleFromFixed(v.i);
    case PF_Param_FLOAT_SLIDER:
      return v.f;
    case PF_Param_CHECKBOX:
      return v.i != 0;
    case PF_Param_COLOR:
      return nlohmann::json::array({v.colour.red, v.colour.green, v.colour.blue, v.colour.alpha});
    case PF_Param_POINT:
      return nlohmann::json::array({v.x, v.y});
    case PF_Param_LAYER:
      return v.i == PF_LayerDefault_NONE ? "none" : "this";
    case PF_Param_ARBITRARY_DATA:
      return nlohmann::json::object({{"flat", Base64Encode(v.flat)}});
    default:
      return nullptr;
  }
}

}  // namespace host
