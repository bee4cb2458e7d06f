// Parameter values at any frame: a checkout guard over the host's checkout_param and the
// readers the renders use when they replay their history frame by frame.
#pragma once

#include "hostapi/pf_effect.h"
#include "textfx/common/host/host_adaptation.h"

namespace Qor {

// Checks a parameter out at frame × time_step (64-bit product, saturated to the host's time)
// and checks it in when the guard ends, only if the checkout succeeded. A failed checkout, or
// a host without the callbacks, throws QorSuites::ErrAE with the host's code.
class ParamCheckout {
 public:
  ParamCheckout(PF_InData* in_data, A_long host_index, A_long frame);
  ~ParamCheckout();
  ParamCheckout(const ParamCheckout&) = delete;
  ParamCheckout& operator=(const ParamCheckout&) = delete;

  const PF_ParamDef& def() const { return def_; }
  // Checks in now and returns the host's result; the guard then does nothing.
  PF_Err CheckIn();

 private:
  PF_InData* in_data_;
  PF_ParamDef def_{};
  bool checked_out_ = false;
};

// Positions are full-list positions, mapped through the effect's table.

// The 16.16 value (u.fd.value) × 2^-16.
float CheckoutFixedParam(PF_InData* in_data, ParamIndexTable table, A_long position, A_long frame);
// u.bd.value is non-zero.
bool CheckoutCheckboxAt(PF_InData* in_data, ParamIndexTable table, A_long position, A_long frame);
// The 32-bit u.sd.value (sliders and popups).
A_long CheckoutIntAt(PF_InData* in_data, ParamIndexTable table, A_long position, A_long frame);
// Copies u.cd.value to *out; returns the check-in result.
PF_Err CheckoutColorAt(PF_InData* in_data, ParamIndexTable table, A_long position, A_long frame, PF_Pixel* out);
// The point × 2^-16; on hosts that give points as layer fractions (below API 12.1, not 'PrMr')
// x is then multiplied by layer->width and y by layer->height, giving pixels either way.
void CheckoutPointAt(PF_InData* in_data, ParamIndexTable table, const PF_LayerDef* layer, A_long position,
                     A_long frame, float* x, float* y);
// The mask id of a path parameter (u.path_d.path_id; 0 when no mask is chosen).
PF_PathID CheckoutPathIdAt(PF_InData* in_data, ParamIndexTable table, A_long position, A_long frame);

}  // namespace Qor
