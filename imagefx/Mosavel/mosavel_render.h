// Mosavel's PF_Cmd_RENDER: the tile made from "Tiled Layer" (scaled, cropped, bordered),
// the seamless pattern over the output (optionally rotated), and the composite with the
// layer the effect is applied to; or, in "Crop Preview Mode", the part of the layer that the
// crop keeps. 8 and 16 bits by the output world's depth.
#pragma once

#include "hostapi/pf_effect.h"

// Errors are mapped as the image tools' renders map them (code and message in return_msg).
PF_Err MosavelRender(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output) noexcept;
