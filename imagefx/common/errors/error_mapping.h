// How an error travels from deep inside an image tool to the host: the render mapping
// (AEException → its code and message, out_of_range → "Array Index Error" 1, bad_alloc →
// "Out of Memory" 4, anything else → "Unknown Error" 1) and the entry mapping (bad_alloc →
// 4, a thrown std::string → its text with result 0, anything else → "Unknown internal
// error" 512), after which the entry decorates a failed command's message.
#pragma once

#include "hostapi/pf_effect.h"
#include "imagefx/common/host/host_info.h"
#include "imagefx/common/errors/return_message.h"

// Call inside a catch block: maps the exception in flight as a render does and writes its
// message into return_msg (none for codes 0 and 517).
PF_Err RenderErrorFromCurrentException(PF_OutData* out_data) noexcept;
// Call inside a catch block: maps the exception in flight as the entry does.
PF_Err EntryErrorFromCurrentException(PF_OutData* out_data) noexcept;
// The same for an entry that passes its errors on plainly: bad_alloc → 4 (return_msg
// untouched), anything else → "Unknown internal error" 512.
PF_Err PlainEntryErrorFromCurrentException(PF_OutData* out_data) noexcept;

// Runs a render or frame set-up body (returning PF_Err) under the render mapping.
template <typename Body>
PF_Err CatchRenderErrors(PF_OutData* out_data, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    return RenderErrorFromCurrentException(out_data);
  }
}

// The whole of an image tool's PluginEntry around its command dispatch: the first-call
// set-up, the entry mapping and the decoration with the effect's display name.
template <typename Dispatch>
PF_Err RunImageToolEntry(PF_InData* in_data, PF_OutData* out_data, const char* display_name,
                         Dispatch&& dispatch) noexcept {
  PF_Err result = PF_Err_NONE;
  try {
    FirstCallSetUp(in_data);
    result = dispatch();
  } catch (...) {
    result = EntryErrorFromCurrentException(out_data);
  }
  DecorateReturnMessage(out_data, display_name, result);
  return result;
}
