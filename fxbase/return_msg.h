// The one way text reaches the host's message buffer: cut to 255 characters and a NUL
// (or fewer, for the lines that keep a shorter message). Every line carries it.
#pragma once

#include <cstdarg>
#include <string_view>

#include "hostapi/pf_effect.h"

namespace Qor {

// Copies text into out_data->return_msg, cut to max_chars (at most the buffer's 255).
void SetReturnMsg(PF_OutData* out_data, std::string_view text, size_t max_chars = PF_MAX_RETURN_MSG_LEN);
// printf-style, cut to the buffer.
void FormatReturnMsg(PF_OutData* out_data, const char* format, ...) __attribute__((format(printf, 2, 3)));
// As SetReturnMsg, and ORs PF_OutFlag_DISPLAY_ERROR_MESSAGE into the out-flags.
void ReportMessage(PF_OutData* out_data, std::string_view text);

}  // namespace Qor
