// Internal to the platform library: the installed dialog driver.
#pragma once

#include "platform/dialog_driver.h"

namespace platform::detail {

// A copy of the installed driver; false when none is installed.
bool InstalledDialogDriver(DialogDriver* driver);

}  // namespace platform::detail
