// The process-wide host state and its accounting report.
#include "host/host_state.h"

#include <sstream>

#include "host/basic_suite.h"

namespace host {

// Keeps the one HostState in a function-local static, built on first use, and implements the
// resets and the text report of outstanding counts that work on it.
HostState& State() {
  static HostState state;
  return state;
}

void Switches::Reset() {
  has_basic_suite = true;
  has_resize_handle = true;
  has_iterate_generic = true;
  withheld_suites.clear();
  threads = 0;
  fail_handle_at = 0;
  fail_lock_at = 0;
  abort_after = 0;
  fail_add_param_at = 0;
  fail_checkout_at = 0;
  fail_new_world_at = 0;
  handle_bytes_limit = 0;
  // Switched off by -1, not by 0 as the countdowns are.
  fail_iterate_item = -1;
}

std::string Accounting::Outstanding() const {
  std::ostringstream out;
  auto add = [&](const char* what, long n) {
    if (n == 0) return;
    // Nothing has been written before the first entry, so 2 handles and 1 world read "outstanding:
    // 2 handles, 1 worlds".
    if (out.tellp() > 0) out << ", ";
    out << n << ' ' << what;
  };
  add("handles", handles.load());
  add("locked handles", locked_handles.load());
  add("worlds", worlds.load());
  add("parameter checkouts", param_checkouts.load());
  add("path checkouts", path_checkouts.load());
  add("suites", suites.load());
  std::string s = out.str();
  return s.empty() ? s : "outstanding: " + s;
}

void Accounting::Reset() {
  handles = 0;
  locked_handles = 0;
  worlds = 0;
  param_checkouts = 0;
  path_checkouts = 0;
  suites = 0;
  // handle_bytes is not reset: it follows the live handles themselves.
  ResetSuiteCounts();
}

}  // namespace host
