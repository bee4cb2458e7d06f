// Huetrail's parameter UI update (USER_CHANGED_PARAM and UPDATE_PARAMS_UI): in point mode a
// point group's "Point" and "Handle" are enabled exactly while its "Activate" is on. With
// path support there is nothing to update.
#pragma once

#include "hostapi/pf_effect.h"

// changed: the host position of the changed parameter, or −1 for every group. Always
// returns 0: a missing "PF Param Utils Suite", a host failure or any other error leaves the
// controls as they were.
PF_Err UpdateHuetrailParamsUI(PF_InData* in_data, PF_ParamDef* params[], A_long changed) noexcept;
