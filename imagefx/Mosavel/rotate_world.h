// Rotation of a whole world into another by an angle (degrees) about the two worlds'
// centres, each destination pixel a point sample of the source through the host.
#pragma once

#include "hostapi/pf_effect.h"

// 1 when a world or its pixels are missing (the caller throws "Rotate: Rotation error"),
// else 0. Host sampling failures and aborts throw AEException.
PF_Err RotateWorld(PF_InData* in_data, const PF_EffectWorld* source, double degrees, PF_EffectWorld* destination);
