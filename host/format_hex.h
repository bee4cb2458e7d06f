// Flag and version words written as "0x1A2B" in the host's messages and korvath's listings.
#pragma once

#include <string>

#include "hostapi/pf_types.h"

namespace host {

// "0x" and the upper-case hexadecimal digits of v.
std::string FormatHex(A_u_long v);

}  // namespace host
