// The one limit on the length of a text effect's text, wherever text comes in: typed in the
// dialog, loaded from a text file, read from stored sequence data. Every character costs a
// render its records (the character record alone is 96 bytes, and an effect keeps a few more
// per character), so the limit keeps a frame of the longest text well within 1 GB.
#pragma once

#include <cstdint>
#include <string>

namespace Qor {

// Characters of the stored text, every line end (one NUL) included.
inline constexpr std::int64_t kMaxTextLength = std::int64_t{1} << 20;

// The message for a text beyond the limit: `what` names it ("The text", "The text file ...").
inline std::string TextTooLarge(const std::string& what) {
  return what + " is too large: more than " + std::to_string(kMaxTextLength) + " characters.";
}

}  // namespace Qor
