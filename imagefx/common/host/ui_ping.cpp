/*
 * Asks the host whether a long loop may go on and turns a non-zero answer into an AEException,
 * which unwinds the loop.
 */
#include "imagefx/common/host/ui_ping.h"

#include "imagefx/common/errors/ae_exception.h"

namespace {
constexpr const char* kPingError = "UI Ping: Error or user Abort.";
}  // namespace

void UIPing(PF_InData* in_data, A_long current, A_long total) {
  // Goes first because it also rejects a null in_data, which the next line dereferences.
  UIAbortCheck(in_data);
  if (in_data->inter.progress == nullptr) return;
  PF_Err err = in_data->inter.progress(in_data->effect_ref, current, total);
  if (err != PF_Err_NONE) throw AEException(err, kPingError);
}

void UIAbortCheck(PF_InData* in_data) {
  if (in_data == nullptr) throw AEException(kAEErr_Framework, kPingError);
  // A host without this callback counts as not aborting.
  if (in_data->inter.abort == nullptr) return;
  PF_Err err = in_data->inter.abort(in_data->effect_ref);
  if (err != PF_Err_NONE) throw AEException(err, kPingError);
}
