// The host records of the PluginEntry call in progress on this thread (null outside one),
// kept in two thread-local slots so that deep framework code reaches the host's callbacks.
#pragma once

#include "hostapi/pf_effect.h"

namespace Qor {

PF_InData* CurrentInData();
PF_OutData* CurrentOutData();

// Fills the slots that are empty on this thread for the guard's lifetime and clears, on
// every way out, exactly the slots it filled; a nested call leaves the outer call's records.
class CurrentCallScope {
 public:
  CurrentCallScope(PF_InData* in_data, PF_OutData* out_data);
  ~CurrentCallScope();
  CurrentCallScope(const CurrentCallScope&) = delete;
  CurrentCallScope& operator=(const CurrentCallScope&) = delete;

 private:
  bool owns_in_ = false;
  bool owns_out_ = false;
};

}  // namespace Qor
