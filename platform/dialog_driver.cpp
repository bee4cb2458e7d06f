// The process's dialog driver.
#include "platform/dialog_driver.h"

#include <mutex>

#include "platform/dialog_driver_internal.h"

namespace platform {
namespace {

// Holds the one driver record of the process behind a mutex. Installing swaps the record under the
// lock and reports the old one; readers take a copy, so the lock is already released when a
// driver's callbacks run.
std::mutex g_mutex;
DialogDriver g_driver{};
bool g_installed = false;

}  // namespace

void SetDialogDriver(const DialogDriver* driver, DialogDriver* previous) noexcept {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (previous != nullptr) *previous = g_installed ? g_driver : DialogDriver{};
  g_installed = driver != nullptr;
  g_driver = g_installed ? *driver : DialogDriver{};
}

namespace detail {

bool InstalledDialogDriver(DialogDriver* driver) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (!g_installed) return false;
  *driver = g_driver;
  return true;
}

}  // namespace detail
}  // namespace platform
