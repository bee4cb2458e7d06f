// Window geometry with fixed screen, work area and main window.
#include "platform/window.h"

#include <mutex>
#include <set>

#include "platform/window_internal.h"

namespace platform {
namespace {

// Geometry queries are answered from constants and from the rectangles held in window records. The
// functions that take a handle first pass it through IsOpenWindow, and the set it searches is
// filled and emptied by RegisterWindow and UnregisterWindow under one mutex. A move rewrites the
// record's rectangle, which is what later GetWindowRect calls return.
constexpr Rect kScreen{0, 0, 1920, 1080};
constexpr Rect kWorkArea{0, 0, 1920, 1040};
constexpr Rect kMainWindow{160, 90, 1760, 990};

std::mutex& WindowsMutex() {
  static std::mutex mutex;
  return mutex;
}

std::set<Window>& OpenWindows() {
  static std::set<Window> windows;
  return windows;
}

WindowRecord& MainRecord() {
  static WindowRecord record{kMainWindow, nullptr, nullptr};
  return record;
}

}  // namespace

namespace detail {

void RegisterWindow(Window window) {
  std::lock_guard<std::mutex> lock(WindowsMutex());
  OpenWindows().insert(window);
}

void UnregisterWindow(Window window) {
  std::lock_guard<std::mutex> lock(WindowsMutex());
  OpenWindows().erase(window);
}

// The handle is only compared as a pointer, never followed, so a stale value can be asked about.
// The main window is recognised by its address and needs no registration.
bool IsOpenWindow(Window window) {
  if (window == nullptr) return false;
  if (window == &MainRecord()) return true;
  std::lock_guard<std::mutex> lock(WindowsMutex());
  return OpenWindows().count(window) != 0;
}

}  // namespace detail

Window MainWindow() noexcept { return &MainRecord(); }

bool GetWorkArea(Rect* area) noexcept {
  if (area == nullptr) return false;
  *area = kWorkArea;
  return true;
}

void GetScreenRect(Rect* screen) noexcept {
  if (screen != nullptr) *screen = kScreen;
}

bool GetWindowRect(Window window, Rect* rect) noexcept {
  if (rect == nullptr || !detail::IsOpenWindow(window)) return false;
  *rect = window->rect;
  return true;
}

Window GetWindowOwner(Window window) noexcept {
  return detail::IsOpenWindow(window) ? window->owner : nullptr;
}

bool SetWindowPosition(Window window, int32_t x, int32_t y) noexcept {
  if (!detail::IsOpenWindow(window)) return false;
  Rect& r = window->rect;
  const int64_t width = static_cast<int64_t>(r.right) - r.left;
  const int64_t height = static_cast<int64_t>(r.bottom) - r.top;
  // The widths are 64-bit, so neither this bound nor the sums below overflow: at width 1600 the
  // largest accepted x is 2147482047.
  if (x > INT32_MAX - width || y > INT32_MAX - height) return false;
  r = Rect{x, y, static_cast<int32_t>(x + width), static_cast<int32_t>(y + height)};
  return true;
}

}  // namespace platform
