/*
 * Sorts the exception in flight by type, by rethrowing it with a bare throw, and turns it into a
 * host result code and message. Without an active handler that throw would call std::terminate.
 */
#include "imagefx/common/errors/error_mapping.h"

#include <new>
#include <stdexcept>
#include <string>

#include "imagefx/common/errors/ae_exception.h"

PF_Err RenderErrorFromCurrentException(PF_OutData* out_data) noexcept {
  try {
    throw;
  } catch (const AEException& e) {
    // Takes in the derived types too: AEFinish, with code 0, leaves return_msg as it was.
    if (e.code != PF_Err_NONE && e.code != PF_Interrupt_CANCEL) SetReturnMessage(out_data, e.message);
    return e.code;
  } catch (const std::out_of_range&) {
    SetReturnMessage(out_data, "Array Index Error");
    return kAEErr_Framework;
  } catch (const std::bad_alloc&) {
    SetReturnMessage(out_data, "Out of Memory");
    return PF_Err_OUT_OF_MEMORY;
  } catch (...) {
    SetReturnMessage(out_data, "Unknown Error");
    return kAEErr_Framework;
  }
}

PF_Err EntryErrorFromCurrentException(PF_OutData* out_data) noexcept {
  try {
    throw;
  } catch (const std::string& text) {
    ShowReturnMessage(out_data, text);
    // Result 0 also keeps DecorateReturnMessage from wrapping the text.
    return PF_Err_NONE;
  } catch (...) {
    // The exception is still being handled here, so the callee can rethrow it once more.
    return PlainEntryErrorFromCurrentException(out_data);
  }
}

PF_Err PlainEntryErrorFromCurrentException(PF_OutData* out_data) noexcept {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return PF_Err_OUT_OF_MEMORY;
  } catch (...) {
    ShowReturnMessage(out_data, "Unknown internal error");
    return PF_Err_INTERNAL_STRUCT_DAMAGED;
  }
}
