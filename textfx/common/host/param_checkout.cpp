/*
 * Reads single parameter values at a chosen frame through a guard that pairs a successful checkout
 * with one check-in. The readers map the full-list position to the host's, build the guard, and
 * take the value out of its definition before the guard ends. Checkout errors leave as exceptions,
 * while a check-in error is reported only by CheckoutColorAt, because the destructor drops it.
 */
#include "textfx/common/host/param_checkout.h"

#include "textfx/common/entry/errors.h"
#include "fxbase/frame_number.h"

namespace Qor {
namespace {

// One unit of a 16.16 value: 98304 becomes 1.5.
constexpr float kFixedToFloat = 1.0f / 65536.0f;

}  // namespace

ParamCheckout::ParamCheckout(PF_InData* in_data, A_long host_index, A_long frame) : in_data_(in_data) {
  // Both callbacks are required up front, so that no parameter is checked out without a way to
  // check it in.
  if (in_data->inter.checkout_param == nullptr || in_data->inter.checkin_param == nullptr)
    throw QorSuites::ErrAE(PF_Err_INVALID_CALLBACK);
  const A_long time = FrameTime(frame, in_data->time_step);
  const PF_Err err = in_data->inter.checkout_param(in_data->effect_ref, host_index, time, in_data->time_step,
                                                   in_data->time_scale, &def_);
  if (err != PF_Err_NONE) throw QorSuites::ErrAE(err);
  // Set last: a constructor that throws runs no destructor, so a failed checkout is never checked
  // in.
  checked_out_ = true;
}

ParamCheckout::~ParamCheckout() { CheckIn(); }

PF_Err ParamCheckout::CheckIn() {
  if (!checked_out_) return PF_Err_NONE;
  // Cleared before the call, so that the destructor does not check in a second time even when the
  // host reports an error.
  checked_out_ = false;
  return in_data_->inter.checkin_param(in_data_->effect_ref, &def_);
}

float CheckoutFixedParam(PF_InData* in_data, ParamIndexTable table, A_long position, A_long frame) {
  ParamCheckout param(in_data, RemapParamIndex(in_data, position, table), frame);
  return static_cast<float>(param.def().u.fd.value) * kFixedToFloat;
}

bool CheckoutCheckboxAt(PF_InData* in_data, ParamIndexTable table, A_long position, A_long frame) {
  ParamCheckout param(in_data, RemapParamIndex(in_data, position, table), frame);
  return param.def().u.bd.value != 0;
}

A_long CheckoutIntAt(PF_InData* in_data, ParamIndexTable table, A_long position, A_long frame) {
  ParamCheckout param(in_data, RemapParamIndex(in_data, position, table), frame);
  return param.def().u.sd.value;
}

PF_Err CheckoutColorAt(PF_InData* in_data, ParamIndexTable table, A_long position, A_long frame, PF_Pixel* out) {
  ParamCheckout param(in_data, RemapParamIndex(in_data, position, table), frame);
  *out = param.def().u.cd.value;
  // Checked in by hand to pass the host's result on; the destructor then finds nothing to do.
  return param.CheckIn();
}

void CheckoutPointAt(PF_InData* in_data, ParamIndexTable table, const PF_LayerDef* layer, A_long position,
                     A_long frame, float* x, float* y) {
  {
    ParamCheckout param(in_data, RemapParamIndex(in_data, position, table), frame);
    *x = static_cast<float>(param.def().u.td.x_value) * kFixedToFloat;
    *y = static_cast<float>(param.def().u.td.y_value) * kFixedToFloat;
  }
  // A raw 32768 is 0.5 by now, which a layer 1920 wide turns into x = 960. With a null layer the
  // fractions are returned as they are.
  if (layer != nullptr && HostGivesPointsAsLayerFractions(in_data)) {
    *x *= static_cast<float>(layer->width);
    *y *= static_cast<float>(layer->height);
  }
}

PF_PathID CheckoutPathIdAt(PF_InData* in_data, ParamIndexTable table, A_long position, A_long frame) {
  ParamCheckout param(in_data, RemapParamIndex(in_data, position, table), frame);
  return param.def().u.path_d.path_id;
}

}  // namespace Qor
