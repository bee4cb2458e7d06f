// Host identity settings as text.
#include "host/identity.h"

#include <cstdlib>

namespace host {

// Converts application ids and API versions between text and their integer forms; the parsers
// answer false for malformed text.
bool ParseApplId(const std::string& text, A_long* id) {
  if (text.size() != 4) return false;
  char s[5] = {text[0], text[1], text[2], text[3], 0};
  *id = PF_FourCC(s);
  return true;
}

std::string FormatApplId(A_long id) {
  std::string s;
  for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((static_cast<A_u_long>(id) >> shift) & 0xFF);
  return s;
}

bool ParseApiVersion(const std::string& text, A_short* major, A_short* minor) {
  std::size_t dot = text.find('.');
  // Refuses ".2" and "13.", which would leave one part empty.
  if (dot == std::string::npos || dot == 0 || dot + 1 >= text.size()) return false;
  auto part = [](const std::string& s, A_short* out) {
    if (s.empty() || s.size() > 5) return false;
    for (char c : s)
      if (c < '0' || c > '9') return false;
    long v = std::strtol(s.c_str(), nullptr, 10);
    // Five digits still allow 99999, so the A_short range is checked before the cast.
    if (v > 32767) return false;
    *out = static_cast<A_short>(v);
    return true;
  };
  // A second dot, as in "13.2.1", ends up in the minor part and fails its digit check.
  return part(text.substr(0, dot), major) && part(text.substr(dot + 1), minor);
}

std::string FormatApiVersion(A_short major, A_short minor) {
  return std::to_string(major) + "." + std::to_string(minor);
}

}  // namespace host
