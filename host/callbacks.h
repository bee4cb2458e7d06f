// The host's own callback tables: interaction (parameters, abort, progress, custom UI) and
// platform data, and the one-time registration of every suite.
#pragma once

#include "hostapi/pf_effect.h"

namespace host {

const PF_InteractCallbacks& InteractCallbacks();
PF_Err GetPlatformData(PF_ProgPtr effect_ref, A_long selector, void* data);
// The dummy window given for PF_PlatData_MAIN_WND.
void* MainWindow();
// Registers every suite of every service, once per process.
void InstallSuitesOnce();

}  // namespace host
