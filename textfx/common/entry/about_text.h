// The about box text: copied into return_msg, cut to the buffer; on the host 'KeyG' the bytes
// 0xA9 and 0xAA are spelled "(C)" and "(R)".
#pragma once

#include "hostapi/pf_effect.h"

namespace Qor {

void CopyAboutText(const PF_InData* in_data, PF_OutData* out_data, const char* text);

}  // namespace Qor
