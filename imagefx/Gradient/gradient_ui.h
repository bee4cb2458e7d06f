// Gradient's parameter panel: by "Type", "Center", "Radius", "Use Radius" and "Corner to
// Corner" are greyed out where the shape does not use them.
#pragma once

#include "hostapi/pf_effect.h"

// UPDATE_PARAMS_UI: the four updates through "PF Param Utils Suite" v1. Without a basic
// suite only PF_OutFlag_REFRESH_UI is set; a host without the suite gets nothing.
PF_Err GradientUpdateParamsUI(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[]);
// USER_CHANGED_PARAM: "Type" updates the panel as above; anything else asks for a refresh.
PF_Err GradientUserChangedParam(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                                const PF_UserChangedParamExtra* extra);
