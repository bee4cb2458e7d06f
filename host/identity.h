// Host identity settings as text: application ids ("KeyG") and API versions ("13.2", "12.10").
#pragma once

#include <string>

#include "host/host_state.h"

namespace host {

// Four characters, first in the high byte. False for any other length.
bool ParseApplId(const std::string& text, A_long* id);
std::string FormatApplId(A_long id);
// "major.minor" with both parts integers 0..32767 ("12.10" is minor 10, not 1).
bool ParseApiVersion(const std::string& text, A_short* major, A_short* minor);
std::string FormatApiVersion(A_short major, A_short minor);

}  // namespace host
