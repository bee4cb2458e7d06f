// Hexadecimal text of flag and version words.
#include "host/format_hex.h"

#include <cstdio>

namespace host {

std::string FormatHex(A_u_long v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%X", v);
  return buf;
}

}  // namespace host
