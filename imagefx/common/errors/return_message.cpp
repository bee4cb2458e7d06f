/*
 * Writes, flags and decorates the text in return_msg; both ShowReturnMessage and
 * DecorateReturnMessage store through SetReturnMessage, so the one length limit holds for all.
 */
#include "imagefx/common/errors/return_message.h"

#include <cstdio>
#include <cstring>

void SetReturnMessage(PF_OutData* out_data, std::string_view text) noexcept {
  if (out_data == nullptr) return;
  static_assert(sizeof out_data->return_msg > kImageToolMessageMax);
  // The precision bounds the read, so text need not end in a NUL.
  std::snprintf(out_data->return_msg, kImageToolMessageMax + 1, "%.*s",
                static_cast<int>(text.size() > kImageToolMessageMax ? kImageToolMessageMax : text.size()),
                text.data());
}

void ShowReturnMessage(PF_OutData* out_data, std::string_view text) noexcept {
  if (out_data == nullptr) return;
  SetReturnMessage(out_data, text);
  out_data->out_flags |= PF_OutFlag_DISPLAY_ERROR_MESSAGE;
}

void DecorateReturnMessage(PF_OutData* out_data, const char* display_name, PF_Err result) noexcept {
  if (out_data == nullptr || result == PF_Err_NONE || result == PF_Interrupt_CANCEL) return;
  // Formatted into a scratch buffer that holds the whole old message, then cut.
  char old[sizeof out_data->return_msg];
  std::memcpy(old, out_data->return_msg, sizeof old);
  // Ends the copy even if return_msg was filled without a NUL.
  old[kImageToolMessageMax] = '\0';
  char scratch[1024];
  // "Out of Memory" under the name "Blur" becomes "\nBlur [ Out of Memory ]"; a very long old text
  // loses its closing bracket in the cut.
  std::snprintf(scratch, sizeof scratch, "\n%s [ %s ]", display_name ? display_name : "", old);
  SetReturnMessage(out_data, scratch);
}
