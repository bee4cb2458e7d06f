/*
 * Copies the about text into the host's message, either as it stands or, for one host, through a
 * string in which two byte values are spelled out in ASCII.
 */
#include "textfx/common/entry/about_text.h"

#include <string>

#include "fxbase/return_msg.h"

namespace Qor {

void CopyAboutText(const PF_InData* in_data, PF_OutData* out_data, const char* text) {
  if (text == nullptr) text = "";
  if (in_data == nullptr || in_data->appl_id != PF_FourCC("KeyG")) {
    SetReturnMsg(out_data, text);
    return;
  }
  std::string spelled;
  for (const char* p = text; *p != '\0'; ++p) {
    // Plain char may be signed, and then 0xA9 would compare as -87 and never match.
    const auto byte = static_cast<unsigned char>(*p);
    const char* replacement = byte == 0xA9 ? "(C)" : byte == 0xAA ? "(R)" : nullptr;
    const size_t adds = replacement != nullptr ? 3 : 1;
    // Stop before a character that no longer fits whole.
    if (spelled.size() + adds > PF_MAX_RETURN_MSG_LEN) break;
    if (replacement != nullptr) spelled += replacement;
    else spelled += *p;
  }
  SetReturnMsg(out_data, spelled);
}

}  // namespace Qor
