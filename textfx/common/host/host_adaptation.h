// What the text effects adapt to in their host: the identity and API-version tests, the
// mapping of a parameter's full-list position to the host's position, downsample factors and
// the value of a check box in the parameter array.
#pragma once

#include "hostapi/pf_effect.h"

namespace Qor {

// An effect's table of group positions and host-absent blocks (int32 words): zero or more
// triplets {-2, first, last} naming inclusive full-list ranges that hosts without param
// utilities never get, then the full-list positions of every group start and end in
// ascending order, then -1. Position 0 is the input layer.
using ParamIndexTable = const A_long*;

// API 12 or later, and not 'PrMr': the host shows parameter groups.
bool HostSupportsParamGroups(const PF_InData* in_data);
// API above 11, and none of 'AVX1', 'AVX2', 'FXMO', 'FXPG': the host offers "PF Param Utils
// Suite" and gets the kerning block of the parameter list.
bool HostSupportsParamUtils(const PF_InData* in_data);
// Below API 12.1 (major < 12, or 12.0) and not 'PrMr': point values come as fractions of the
// layer, not pixels.
bool HostGivesPointsAsLayerFractions(const PF_InData* in_data);

// On hosts without groups, position minus the number of group markers of group_list (read
// while non-negative) below it; unchanged on hosts with groups or for a null list.
A_long RemoveGroupMarkers(const PF_InData* in_data, A_long position, const A_long* group_list);
// The host's position of a full-list position (a null table maps every position to itself).
A_long RemapParamIndex(const PF_InData* in_data, A_long position, ParamIndexTable table);

// num / den of the downsample ratios; both 1 when either denominator is 0.
void GetDownsampleFactors(const PF_InData* in_data, float* x, float* y);

// The check box (or popup, or slider) at a full-list position is non-zero.
bool CheckboxValue(const PF_InData* in_data, ParamIndexTable table, PF_ParamDef* params[], A_long position);

}  // namespace Qor
