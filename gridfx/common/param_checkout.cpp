// Parameter checkout guard.
#include "gridfx/common/param_checkout.h"

#include <cstring>

namespace gridfx {

// Borrows one parameter value from the host at a time and gives it back. Any earlier value is
// checked in first because both use def_, and held_ records whether a check-in is still owed.
PF_Err param_checkout::checkout(PF_ParamIndex index, A_long time) {
  checkin();
  if (in_data_ == nullptr || in_data_->inter.checkout_param == nullptr) return PF_Err_INVALID_CALLBACK;
  std::memset(&def_, 0, sizeof def_);
  const PF_Err err = in_data_->inter.checkout_param(in_data_->effect_ref, index, time, in_data_->time_step,
                                                    in_data_->time_scale, &def_);
  held_ = err == PF_Err_NONE;
  return err;
}

void param_checkout::checkin() noexcept {
  if (!held_) return;
  // Clearing the flag makes repeated calls, including the destructor's, harmless.
  held_ = false;
  if (in_data_->inter.checkin_param != nullptr) in_data_->inter.checkin_param(in_data_->effect_ref, &def_);
}

}  // namespace gridfx
