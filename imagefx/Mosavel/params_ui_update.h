// Mosavel's parameter panel follows its switches: "Use Rotate?", "Use Crop?", "Border Type"
// and "Uniform Blend Amount" grey out or name the parameters that depend on them, through
// PF_UpdateParamUI of "PF Param Utils Suite".
#pragma once

#include "hostapi/pf_effect.h"

// changed: the host position of the changed parameter, or −1 for all. The first host
// failure ends the update and is returned. A host without the suite gets no update (0).
PF_Err UpdateMosavelParamsUI(PF_InData* in_data, PF_ParamDef* params[], A_long changed);
