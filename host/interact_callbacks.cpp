// The interaction callbacks (in_data->inter): parameters, abort and progress, custom UI.
#include <mutex>

#include "host/callbacks.h"
#include "host/countdown.h"
#include "host/effect.h"
#include "host/instance.h"

namespace host {
namespace {

PF_Err CheckoutParam(PF_ProgPtr ref, PF_ParamIndex index, A_long what_time, A_long time_step, A_u_long time_scale,
                     PF_ParamDef* param) {
  Call* call = CallOf(ref);
  // A call can exist without an instance, and parameter values belong to the instance, so checkout
  // refuses such a call before dereferencing the pointer.
  if (!call || !call->instance) return PF_Err_BAD_CALLBACK_PARAM;
  return call->instance->Checkout(*call, index, what_time, time_step, time_scale, param);
}

PF_Err CheckinParam(PF_ProgPtr ref, PF_ParamDef* param) {
  Call* call = CallOf(ref);
  if (!call || !call->instance) return PF_Err_BAD_CALLBACK_PARAM;
  return call->instance->Checkin(*call, param);
}

PF_Err AddParam(PF_ProgPtr ref, PF_ParamIndex index, PF_ParamDefPtr def) {
  Call* call = CallOf(ref);
  // No instance is required here: definitions go to the effect, which must have run PARAMS_SETUP
  // before an Instance is created.
  if (!call) return PF_Err_BAD_CALLBACK_PARAM;
  return call->effect.AddParam(*call, index, def);
}

PF_Err Abort(PF_ProgPtr ref) {
  if (!CallOf(ref)) return PF_Err_BAD_CALLBACK_PARAM;
  // A non-zero result also stops a running iterate, which asks here between rows and returns this
  // code to its caller.
  return CountdownLatches(State().switches.abort_after) ? PF_Interrupt_CANCEL : PF_Err_NONE;
}

// Iterate passes on whatever this returns, so a valid ref must yield PF_Err_NONE or the iteration
// would end early.
PF_Err Progress(PF_ProgPtr ref, A_long current, A_long total) {
  (void)current;
  (void)total;
  // Headless: progress has nowhere to show; the abort switch answers through abort().
  return CallOf(ref) ? PF_Err_NONE : PF_Err_BAD_CALLBACK_PARAM;
}

PF_Err RegisterUi(PF_ProgPtr ref, PF_CustomUIInfo* info) {
  Call* call = CallOf(ref);
  if (!call || !info) return PF_Err_BAD_CALLBACK_PARAM;
  call->effect.RegisterUi(*info);
  return PF_Err_NONE;
}

}  // namespace

const PF_InteractCallbacks& InteractCallbacks() {
  // Initialised by position, so the order must follow the fields of PF_InteractCallbacks.
  static const PF_InteractCallbacks table = {CheckoutParam, CheckinParam, AddParam, Abort, Progress, RegisterUi};
  return table;
}

void InstallSuitesOnce() {
  static std::once_flag once;
  // Concurrent callers wait until the installs finish; if one throws, the next call runs them all
  // again.
  std::call_once(once, [] {
    InstallParamUtilsSuite();
    InstallPathSuites();
    InstallMiscSuites();
  });
}

}  // namespace host
