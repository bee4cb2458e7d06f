/*
 * Answers what the host can do from its application id and API version, and uses the answers to
 * turn full-list parameter positions into the host's own. RemapParamIndex first takes off the
 * group markers the host does not show, then the blocks it never received. CheckboxValue goes
 * through that mapping before it indexes the parameter array.
 */
#include "textfx/common/host/host_adaptation.h"

#include <cassert>

namespace Qor {
namespace {

constexpr A_long kMarkBlock = -2;

bool IsHost(const PF_InData* in_data, const char (&id)[5]) { return in_data->appl_id == PF_FourCC(id); }

bool WithoutParamUtils(const PF_InData* in_data) {
  return IsHost(in_data, "AVX1") || IsHost(in_data, "AVX2") || IsHost(in_data, "FXMO") || IsHost(in_data, "FXPG");
}

}  // namespace

bool HostSupportsParamGroups(const PF_InData* in_data) {
  return in_data->version.major >= 12 && !IsHost(in_data, "PrMr");
}

bool HostSupportsParamUtils(const PF_InData* in_data) {
  return in_data->version.major > 11 && !WithoutParamUtils(in_data);
}

bool HostGivesPointsAsLayerFractions(const PF_InData* in_data) {
  if (IsHost(in_data, "PrMr")) return false;
  return in_data->version.major < 12 || (in_data->version.major == 12 && in_data->version.minor == 0);
}

A_long RemoveGroupMarkers(const PF_InData* in_data, A_long position, const A_long* group_list) {
  if (group_list == nullptr || HostSupportsParamGroups(in_data)) return position;
  A_long below = 0;
  // The ascending order lets the count stop at the first marker not below position, and the
  // closing -1 ends it too. With {3, 6, -1}, position 5 has one marker below it and becomes 4.
  for (const A_long* p = group_list; *p >= 0 && *p < position; ++p) ++below;
  return position - below;
}

A_long RemapParamIndex(const PF_InData* in_data, A_long position, ParamIndexTable table) {
  if (table == nullptr) return position;
  const A_long* groups = table;
  while (*groups == kMarkBlock) groups += 3;
  A_long result = RemoveGroupMarkers(in_data, position, groups);
  // The marker count is the whole answer when the host received the blocks or the table names
  // none.
  if (HostSupportsParamUtils(in_data) || table[0] != kMarkBlock) return result;
  const bool groups_shown = HostSupportsParamGroups(in_data);
  // Example with {-2, 3, 6, 3, 6, -1} and position 8: a host with groups but no param utilities
  // gets 8 - 4 = 4. Without groups the markers at 3 and 6 give 6 first, then 6 - 4 + 2 is again 4.
  for (const A_long* block = table; block[0] == kMarkBlock; block += 3) {
    const A_long first = block[1];
    const A_long last = block[2];
    if (position >= first) {
      result -= last - first + 1;
      // Without groups the block's own group start and end were already taken off above.
      if (!groups_shown) result += 2;
    }
  }
  return result;
}

void GetDownsampleFactors(const PF_InData* in_data, float* x, float* y) {
  if (in_data->downsample_x.den == 0 || in_data->downsample_y.den == 0) {
    *x = 1.0f;
    *y = 1.0f;
    return;
  }
  *x = static_cast<float>(in_data->downsample_x.num) / static_cast<float>(in_data->downsample_x.den);
  *y = static_cast<float>(in_data->downsample_y.num) / static_cast<float>(in_data->downsample_y.den);
}

bool CheckboxValue(const PF_InData* in_data, ParamIndexTable table, PF_ParamDef* params[], A_long position) {
  const A_long index = RemapParamIndex(in_data, position, table);
  // Positions inside a block the host lacks are never read: callers test the host first.
  assert(index >= 0 && (in_data->num_params <= 0 || index < in_data->num_params));
  return params[index]->u.bd.value != 0;
}

}  // namespace Qor
