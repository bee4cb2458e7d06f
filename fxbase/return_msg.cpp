// The return-message helper shared by every line.
#include "fxbase/return_msg.h"

#include <cstdio>
#include <cstring>

namespace Qor {

void SetReturnMsg(PF_OutData* out_data, std::string_view text, size_t max_chars) {
  if (out_data == nullptr) return;
  if (max_chars > PF_MAX_RETURN_MSG_LEN) max_chars = PF_MAX_RETURN_MSG_LEN;
  const size_t n = text.size() < max_chars ? text.size() : max_chars;
  if (n > 0) std::memcpy(out_data->return_msg, text.data(), n);
  out_data->return_msg[n] = '\0';
}

void FormatReturnMsg(PF_OutData* out_data, const char* format, ...) {
  if (out_data == nullptr) return;
  va_list args;
  va_start(args, format);
  // vsnprintf cuts to the buffer and always ends it with a NUL.
  const int written = std::vsnprintf(out_data->return_msg, sizeof out_data->return_msg, format, args);
  va_end(args);
  if (written < 0) out_data->return_msg[0] = '\0';
}

void ReportMessage(PF_OutData* out_data, std::string_view text) {
  if (out_data == nullptr) return;
  SetReturnMsg(out_data, text);
  out_data->out_flags |= PF_OutFlag_DISPLAY_ERROR_MESSAGE;
}

}  // namespace Qor
