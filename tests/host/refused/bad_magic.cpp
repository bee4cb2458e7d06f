// A module whose descriptor is damaged (wrong magic): the host refuses it.
#include "hostapi/pf_effect.h"

extern "C" __attribute__((visibility("default"))) const PF_PiPLRecord PF_PiPL = {
    0, PF_PIPL_ABI, "eFKT", "Bad Magic", "Korvath", "Korvath Bad Magic", "PluginEntry", 0, 0, 0};

PF_ENTRY_DECL {
  (void)cmd, (void)in_data, (void)out_data, (void)params, (void)output, (void)extra;
  return PF_Err_NONE;
}
