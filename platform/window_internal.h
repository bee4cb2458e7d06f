// Internal to the platform library: window records and the set of windows that are open,
// so that a call on a closed or made-up handle fails instead of touching freed memory.
#pragma once

#include "platform/window.h"

namespace platform {

namespace detail {
struct DialogState;
}

struct WindowRecord {
  Rect rect{};
  Window owner = nullptr;
  detail::DialogState* dialog = nullptr;  // null for the main window
};

namespace detail {

void RegisterWindow(Window window);
void UnregisterWindow(Window window);
bool IsOpenWindow(Window window);

}  // namespace detail
}  // namespace platform
