// Progress and abort from the long loops of the image tools: a non-zero answer of the
// host's abort or progress callback throws AEException with that code (517 for a user
// abort, which reaches the host without text).
#pragma once

#include "hostapi/pf_effect.h"

// inter.abort, then inter.progress (current of total) when abort says go on.
void UIPing(PF_InData* in_data, A_long current, A_long total);
// inter.abort alone.
void UIAbortCheck(PF_InData* in_data);
