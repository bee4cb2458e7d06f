// A module whose descriptor names an entry point it does not export: the host refuses it.
#include "hostapi/pf_effect.h"

PF_DEFINE_PIPL("No Entry", "Korvath", "Korvath No Entry", PF_Version(1, 0, 0, PF_Stage_RELEASE, 0), 0);
