// JSON as the host reads it from users: text of any shape parsed without surprises (nesting
// and numbers checked, every failure a message), and short excerpts of values for messages.
#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

namespace host {

// Values nested deeper than this are refused before parsing: no project needs more, and
// every walk over a value (printing it, comparing it, freeing it) stays shallow.
inline constexpr int kMaxJsonDepth = 64;

// Parses text; false with *error ("line 3, column 7: ...", "nested deeper than 64 levels",
// "a number out of range ...") when it is not JSON the host can take.
bool ParseJsonText(const std::string& text, nlohmann::json* out, std::string* error);

// The value as compact JSON, cut to at most max_chars characters ("..." at the end when cut);
// the work is bounded by max_chars whatever the value's size.
std::string JsonExcerpt(const nlohmann::json& j, std::size_t max_chars = 40);

}  // namespace host
