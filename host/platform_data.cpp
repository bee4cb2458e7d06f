// get_platform_data: the module's instance (its dlopen handle) and the host's main window.
#include "host/callbacks.h"
#include "host/effect.h"

namespace host {

void* MainWindow() {
  // Headless: a window that exists only as an address, the parent of every dialog.
  static int window;
  return &window;
}

PF_Err GetPlatformData(PF_ProgPtr ref, A_long selector, void* data) {
  Call* call = CallOf(ref);
  if (!call || !data) return PF_Err_BAD_CALLBACK_PARAM;
  switch (selector) {
    case PF_PlatData_MAIN_WND:
      *static_cast<void**>(data) = MainWindow();
      return PF_Err_NONE;
    case PF_PlatData_RES_DLLINSTANCE:
      *static_cast<void**>(data) = call->effect.Mod().Handle();
      return PF_Err_NONE;
    case PF_PlatData_RES_FILE_PATH:
      *static_cast<const char**>(data) = call->effect.Mod().Path().c_str();
      return PF_Err_NONE;
    default:
      return PF_Err_BAD_CALLBACK_PARAM;
  }
}

}  // namespace host
