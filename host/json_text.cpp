// Bounded JSON parsing and excerpts.
#include "host/json_text.h"

namespace host {
namespace {

// The deepest nesting of brackets outside strings, stopping once past the limit.
int NestingDepth(const std::string& text) {
  int depth = 0, deepest = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (in_string) {
      // A backslash takes the next character with it, so an escaped quote does not end the string
      // and brackets after it stay uncounted.
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
      continue;
    }
    if (c == '"') in_string = true;
    else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      if (deepest > kMaxJsonDepth) return deepest;
    } else if (c == ']' || c == '}') {
      // Stray closers can take depth below zero; the parser rejects such text afterwards.
      --depth;
    }
  }
  return deepest;
}

// Appends to out until it holds more than limit characters.
void Excerpt(const nlohmann::json& j, std::size_t limit, std::string* out) {
  if (out->size() > limit) return;
  if (j.is_object()) {
    *out += '{';
    bool first = true;
    // The size test ends the walk early, yet the closing brace is still added, so out can run past
    // limit; JsonExcerpt makes the final cut.
    for (auto it = j.begin(); it != j.end() && out->size() <= limit; ++it) {
      if (!first) *out += ',';
      first = false;
      *out += nlohmann::json(it.key()).dump() + ':';
      Excerpt(it.value(), limit, out);
    }
    *out += '}';
  } else if (j.is_array()) {
    *out += '[';
    bool first = true;
    for (auto it = j.begin(); it != j.end() && out->size() <= limit; ++it) {
      if (!first) *out += ',';
      first = false;
      Excerpt(*it, limit, out);
    }
    *out += ']';
  } else if (j.is_string()) {
    // Only the head of a long string is quoted.
    const std::string& s = j.get_ref<const std::string&>();
    *out += nlohmann::json(s.substr(0, limit + 1)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  } else {
    *out += j.dump();
  }
}

}  // namespace

bool ParseJsonText(const std::string& text, nlohmann::json* out, std::string* error) {
  if (NestingDepth(text) > kMaxJsonDepth) {
    *error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return false;
  }
  // out_of_range derives from exception, so its handler has to come first; a number such as 1e999
  // ends up there. When parse throws, *out keeps its old value.
  try {
    *out = nlohmann::json::parse(text);
  } catch (const nlohmann::json::out_of_range& e) {
    *error = std::string("a number out of range (") + e.what() + ")";
    return false;
  } catch (const nlohmann::json::exception& e) {
    *error = e.what();
    return false;
  }
  return true;
}

std::string JsonExcerpt(const nlohmann::json& j, std::size_t max_chars) {
  std::string s;
  Excerpt(j, max_chars, &s);
  // A value of exactly max_chars characters comes back whole, because Excerpt only stops once the
  // text is longer.
  if (s.size() <= max_chars) return s;
  // With 40 this keeps 37 characters plus the dots; the test stops the unsigned subtraction from
  // wrapping at tiny limits.
  return s.substr(0, max_chars > 3 ? max_chars - 3 : 0) + "...";
}

}  // namespace host
