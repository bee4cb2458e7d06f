// A module with an entry point but no descriptor: the host refuses it.
#include "hostapi/pf_effect.h"

PF_ENTRY_DECL {
  (void)cmd, (void)in_data, (void)out_data, (void)params, (void)output, (void)extra;
  return PF_Err_NONE;
}
