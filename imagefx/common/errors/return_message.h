// The one way text reaches out_data->return_msg in the image tools: cut to 254 characters
// and a NUL, and the entry's "\n%s [ %s ]" decoration of a failed command.
#pragma once

#include <string_view>

#include "hostapi/pf_effect.h"

constexpr int kImageToolMessageMax = 254;  // characters kept in return_msg

// Copies text (cut to 254 characters) into return_msg. A null out_data does nothing.
void SetReturnMessage(PF_OutData* out_data, std::string_view text) noexcept;
// As SetReturnMessage, and sets PF_OutFlag_DISPLAY_ERROR_MESSAGE.
void ShowReturnMessage(PF_OutData* out_data, std::string_view text) noexcept;
// When result is neither 0 nor PF_Interrupt_CANCEL: return_msg becomes
// "\n<display name> [ <old return_msg> ]", cut to 254 characters.
void DecorateReturnMessage(PF_OutData* out_data, const char* display_name, PF_Err result) noexcept;
