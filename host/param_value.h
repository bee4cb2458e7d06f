// Values of parameters as the host stores them per instance: a static value or keyframes,
// interpolated at any time. Points are stored as pixels of the full-resolution layer and
// converted to what the host delivers at each call (see PointDelivery).
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/param_definition.h"

namespace host {

struct ParamValue {
  A_long i = 0;         // slider, check box, popup (1-based), path id, layer choice (-1 this, 0 none),
                        // 16.16 for fixed slider and angle
  double f = 0;         // float slider
  double x = 0, y = 0;  // point: full-resolution layer pixels
  PF_Pixel colour = {0, 0, 0, 0};
  PF_Handle arb = nullptr;  // arbitrary data: a handle the instance owns
  std::string flat;         // arbitrary data read from a project, before UNFLATTEN
};

struct ParamKey {
  A_long time = 0;  // comp ticks
  ParamValue value;
};

// A parameter's timeline: its static value, or keyframes (sorted by time) when any exist.
struct ParamTrack {
  ParamValue value;
  std::vector<ParamKey> keys;
};

// How point values reach the module: 16.16 pixels of the downsampled layer (API 12.1 and
// later, and 'PrMr'), or 16.16 fractions of the layer (older hosts).
struct PointDelivery {
  bool fractions = false;
  double scale_x = 1, scale_y = 1;      // downsample factors
  double layer_width = 0, layer_height = 0;  // full resolution, pixels
};
PointDelivery PointDeliveryFor(A_long appl_id, A_short major, A_short minor, const PF_RationalScale& dsx,
                               const PF_RationalScale& dsy, A_long layer_width, A_long layer_height);
void DeliverPoint(const PointDelivery& d, double x, double y, PF_Fixed* fx, PF_Fixed* fy);
void ReceivePoint(const PointDelivery& d, PF_Fixed fx, PF_Fixed fy, double* x, double* y);

// The value a new instance takes: dephault (point percentages become layer pixels).
ParamValue DefaultValue(const ParamDefinition& def, A_long layer_width, A_long layer_height);

// The value at time for every kind but arbitrary data: linear for numbers, points, angles
// and colours; held for popups, check boxes, paths, layers and CANNOT_INTERP parameters.
// For arbitrary data it returns the key at or before time, and sets *interp_t and *right
// when the value lies strictly between two keys (the caller runs INTERP).
ParamValue ValueAt(const ParamDefinition& def, const ParamTrack& track, A_long time, double* interp_t = nullptr,
                   const ParamValue** left = nullptr, const ParamValue** right = nullptr);

// Writes the value into the value fields of a definition (not for layers and arbitrary data).
void StoreInDef(const ParamValue& v, const PointDelivery& d, PF_ParamDef* def);
// Reads the value fields of a definition back (CHANGED_VALUE, PF_UpdateParamUI).
ParamValue ReadFromDef(const PF_ParamDef& def, const PointDelivery& d);

// Project-file values. Slider: integer; fixed and float slider: number; angle: degrees;
// check box: bool; popup: 1-based number or item text; colour: [r, g, b] or [r, g, b, a]
// (0..255) or "#rrggbb[aa]"; point: [x, y] in layer pixels; layer: "this" or "none";
// path: mask id; arbitrary data: {"flat": base64}. False with *why on a bad value.
bool ParseValue(const ParamDefinition& def, const nlohmann::json& j, ParamValue* out, std::string* why);
// The project-file form (arbitrary data: the caller adds the flat bytes).
nlohmann::json ValueToJson(const ParamDefinition& def, const ParamValue& v);

}  // namespace host
