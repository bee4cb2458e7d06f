// The host's ANSI maths as the grid generators call it (sin, cos, exp, atan2, hypot, ceil from
// in_data->utils->ansi), with the C library's functions when a host offers none.
#pragma once

#include "hostapi/pf_effect.h"

namespace gridfx {

double host_sin(const PF_InData* in_data, double radians);
double host_cos(const PF_InData* in_data, double radians);
double host_exp(const PF_InData* in_data, double x);
// Radians in -pi..pi.
double host_atan2(const PF_InData* in_data, double y, double x);
double host_hypot(const PF_InData* in_data, double x, double y);
double host_ceil(const PF_InData* in_data, double x);

}  // namespace gridfx
