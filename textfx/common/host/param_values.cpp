/*
 * Reads the host's parameter array and turns its raw entries into plain floats, integers, colours,
 * points and path ids. Each reader goes through ParamAt, which maps a full-list position to an
 * array index with the effect's table, and falls back to zero when that gives null. The reader
 * picks the union field itself and never looks at param_type, so the caller must name a position
 * whose parameter is of the matching kind.
 */
#include "textfx/common/host/param_values.h"

#include <numbers>

namespace Qor {

const PF_ParamDef* ParamAt(const PF_InData* in_data, ParamIndexTable table, PF_ParamDef* params[], A_long position) {
  if (params == nullptr) return nullptr;
  const A_long index = RemapParamIndex(in_data, position, table);
  // A negative index counts as no parameter. The array carries no length, so table and position
  // must belong to the effect that params was passed to.
  if (index < 0) return nullptr;
  return params[index];
}

float FixedParam(const PF_InData* in_data, ParamIndexTable table, PF_ParamDef* params[], A_long position) {
  const PF_ParamDef* def = ParamAt(in_data, table, params, position);
  // Divides in double before narrowing to float: a raw 98304 gives 1.5.
  return def != nullptr ? static_cast<float>(def->u.fd.value / 65536.0) : 0.0f;
}

A_long IntParam(const PF_InData* in_data, ParamIndexTable table, PF_ParamDef* params[], A_long position) {
  const PF_ParamDef* def = ParamAt(in_data, table, params, position);
  return def != nullptr ? def->u.sd.value : 0;
}

float AngleParamDegrees(const PF_InData* in_data, ParamIndexTable table, PF_ParamDef* params[], A_long position) {
  const PF_ParamDef* def = ParamAt(in_data, table, params, position);
  return def != nullptr ? static_cast<float>(def->u.ad.value / 65536.0) : 0.0f;
}

float AngleParamRadians(const PF_InData* in_data, ParamIndexTable table, PF_ParamDef* params[], A_long position) {
  const PF_ParamDef* def = ParamAt(in_data, table, params, position);
  return def != nullptr ? static_cast<float>(def->u.ad.value / 65536.0 * std::numbers::pi / 180.0) : 0.0f;
}

PF_Pixel ColorParam(const PF_InData* in_data, ParamIndexTable table, PF_ParamDef* params[], A_long position) {
  const PF_ParamDef* def = ParamAt(in_data, table, params, position);
  return def != nullptr ? def->u.cd.value : PF_Pixel{0, 0, 0, 0};
}

void PointParam(const PF_InData* in_data, ParamIndexTable table, PF_ParamDef* params[], A_long position, float* x,
                float* y) {
  const PF_ParamDef* def = ParamAt(in_data, table, params, position);
  float px = def != nullptr ? static_cast<float>(def->u.td.x_value / 65536.0) : 0.0f;
  float py = def != nullptr ? static_cast<float>(def->u.td.y_value / 65536.0) : 0.0f;
  // Without a parameter the point is already 0, 0 and scaling leaves it there. On a fraction host,
  // a raw 32768 is 0.5, which becomes 200 on a layer 400 wide.
  if (HostGivesPointsAsLayerFractions(in_data) && params != nullptr && params[0] != nullptr) {
    px *= static_cast<float>(params[0]->u.ld.width);
    py *= static_cast<float>(params[0]->u.ld.height);
  }
  *x = px;
  *y = py;
}

PF_PathID PathIdParam(const PF_InData* in_data, ParamIndexTable table, PF_ParamDef* params[], A_long position) {
  const PF_ParamDef* def = ParamAt(in_data, table, params, position);
  return def != nullptr ? def->u.path_d.path_id : 0;
}

}  // namespace Qor
