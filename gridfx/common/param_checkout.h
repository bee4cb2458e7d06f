// A parameter checked out at another time than the render's (checkout_param), held by a guard
// that checks it in when it is replaced or leaves scope, on every path.
#pragma once

#include "hostapi/pf_effect.h"

namespace gridfx {

class param_checkout {
 public:
  explicit param_checkout(PF_InData* in_data) : in_data_(in_data) {}
  ~param_checkout() { checkin(); }
  param_checkout(const param_checkout&) = delete;
  param_checkout& operator=(const param_checkout&) = delete;

  // Checks the parameter at index out at time (host time units, the render's time step and
  // scale), checking in the one held before. The host's result: nothing is held unless it is 0.
  PF_Err checkout(PF_ParamIndex index, A_long time);
  void checkin() noexcept;

  bool held() const { return held_; }
  // The value checked out; valid while held.
  const PF_ParamDef& def() const { return def_; }

 private:
  PF_InData* in_data_;
  PF_ParamDef def_{};
  bool held_ = false;
};

}  // namespace gridfx
