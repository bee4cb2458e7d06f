// The one way text reaches the host's message buffer: cut to 255 characters and a NUL.
#pragma once

#include <cstdarg>
#include <string_view>

#include "hostapi/pf_effect.h"

namespace Qor {

// Copies text into out_data->return_msg, cut to the buffer.
void SetReturnMsg(PF_OutData* out_data, std::string_view text);
// printf-style, cut to the buffer.
void FormatReturnMsg(PF_OutData* out_data, const char* format, ...) __attribute__((format(printf, 2, 3)));
// As SetReturnMsg, and ORs PF_OutFlag_DISPLAY_ERROR_MESSAGE into the out-flags.
void ReportMessage(PF_OutData* out_data, std::string_view text);

}  // namespace Qor
