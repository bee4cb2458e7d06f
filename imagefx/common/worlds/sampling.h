// Point and area sampling through the host at 16.16 coordinates (x, y) whose pixel centres
// lie at half-integers: the host's samplers take integer centres, so each call is shifted
// by −0x8000 (half a pixel). A non-zero host result throws AEException.
#pragma once

#include "hostapi/pf_effect.h"

void PointSample8(PF_InData* in_data, PF_Fixed x, PF_Fixed y, const PF_SampPB* params, PF_Pixel* out);
void PointSample16(PF_InData* in_data, PF_Fixed x, PF_Fixed y, const PF_SampPB* params, PF_Pixel16* out);
void AreaSample8(PF_InData* in_data, PF_Fixed x, PF_Fixed y, const PF_SampPB* params, PF_Pixel* out);
void AreaSample16(PF_InData* in_data, PF_Fixed x, PF_Fixed y, const PF_SampPB* params, PF_Pixel16* out);
