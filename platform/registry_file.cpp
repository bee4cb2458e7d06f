// Registry file: a small text file that stands for the registry in tests.
//
//   # comment                                  ('#' lines and blank lines are ignored)
//   [SOFTWARE\Microsoft\Windows NT\CurrentVersion\Fonts]   a key below HKEY_LOCAL_MACHINE
//   "DejaVu Sans (TrueType)" = sz "DejaVuSans.ttf"          REG_SZ; a NUL is appended
//   "Nimbus Sans" = multi_sz "T" "a.afm" "a.t1"             REG_MULTI_SZ; a NUL after each string and one at the end
//   "Count" = dword 5                                       REG_DWORD; 4 bytes, little-endian
//   "Odd" = raw 7 "T\0a.afm"                                any type number, the bytes exactly as written
//   [font families]                                          the font-family enumeration instead of a key:
//   "DejaVu Sans" "DejaVu Sans Bold" "Bold"                  family, full name, style
//
// Strings are UTF-8 in double quotes with the escapes \\ \" \0 \n \r \t \xHH. A value name
// appears once per key. A malformed line is reported and skipped.
#include "platform/registry_file.h"

#include <cstdlib>
#include <optional>
#include <sstream>
#include <vector>

namespace platform::detail {
namespace {

constexpr const char* kFamiliesSection = "font families";

struct Cursor {
  const std::string& line;
  size_t at = 0;

  void SkipSpace() {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  }
  bool AtEnd() {
    SkipSpace();
    return at >= line.size();
  }
  bool Take(char c) {
    SkipSpace();
    if (at < line.size() && line[at] == c) {
      ++at;
      return true;
    }
    return false;
  }
  std::string Word() {
    SkipSpace();
    size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '"') ++at;
    return line.substr(start, at - start);
  }
  static int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  // A quoted string, or nullopt with `problem` set.
  std::optional<std::string> Quoted(std::string& problem) {
    SkipSpace();
    if (at >= line.size() || line[at] != '"') {
      problem = "expected a quoted string";
      return std::nullopt;
    }
    ++at;
    std::string out;
    while (at < line.size() && line[at] != '"') {
      char c = line[at++];
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at >= line.size()) break;
      char e = line[at++];
      switch (e) {
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case '0': out += '\0'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'x': {
          int hi = at < line.size() ? Hex(line[at]) : -1;
          int lo = at + 1 < line.size() ? Hex(line[at + 1]) : -1;
          if (hi < 0 || lo < 0) {
            problem = "bad \\x escape";
            return std::nullopt;
          }
          out += static_cast<char>(hi * 16 + lo);
          at += 2;
          break;
        }
        default:
          problem = std::string("unknown escape \\") + e;
          return std::nullopt;
      }
    }
    if (at >= line.size()) {
      problem = "unterminated string";
      return std::nullopt;
    }
    ++at;
    return out;
  }
};

std::optional<uint32_t> Number(const std::string& word) {
  if (word.empty()) return std::nullopt;
  char* end = nullptr;
  unsigned long long value = std::strtoull(word.c_str(), &end, 0);
  if (*end != '\0' || value > 0xFFFFFFFFull || word[0] == '-') return std::nullopt;
  return static_cast<uint32_t>(value);
}

// Parses `"name" = kind data...`; returns the problem, empty on success.
std::string ParseValue(Cursor& c, RegistryValue& value) {
  std::string problem;
  auto name = c.Quoted(problem);
  if (!name) return problem;
  value.name = *name;
  if (!c.Take('=')) return "expected '=' after the value name";
  const std::string kind = c.Word();
  if (kind == "sz") {
    auto text = c.Quoted(problem);
    if (!text) return problem;
    value.type = 1;
    value.data = *text + '\0';
  } else if (kind == "multi_sz") {
    value.type = 7;
    while (!c.AtEnd()) {
      auto text = c.Quoted(problem);
      if (!text) return problem;
      value.data += *text + '\0';
    }
    value.data += '\0';
    return {};
  } else if (kind == "dword") {
    auto number = Number(c.Word());
    if (!number) return "expected a 32-bit number";
    value.type = 4;
    for (int i = 0; i < 4; ++i) value.data += static_cast<char>((*number >> (8 * i)) & 0xFF);
  } else if (kind == "raw") {
    auto type = Number(c.Word());
    if (!type) return "expected a type number after raw";
    auto bytes = c.Quoted(problem);
    if (!bytes) return problem;
    value.type = *type;
    value.data = *bytes;
  } else {
    return "unknown value kind '" + kind + "' (sz, multi_sz, dword, raw)";
  }
  if (!c.AtEnd()) return "unexpected text after the value";
  return {};
}

std::string ParseFamily(Cursor& c, FontFamilyRecord& record) {
  std::string problem;
  auto family = c.Quoted(problem);
  if (!family) return problem;
  auto full = c.Quoted(problem);
  if (!full) return problem;
  auto style = c.Quoted(problem);
  if (!style) return problem;
  if (!c.AtEnd()) return "unexpected text after the style";
  record = FontFamilyRecord{*family, *full, *style};
  return {};
}

}  // namespace

void ParseRegistryText(const std::string& text, const std::string& source, RegistryImage* image,
                       std::string* problems) {
  std::istringstream in(text);
  std::string line;
  int number = 0;
  std::optional<std::string> section;  // normalised key, or kFamiliesSection
  auto report = [&](const std::string& problem) {
    if (problems != nullptr) *problems += source + ":" + std::to_string(number) + ": " + problem + "\n";
  };
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    Cursor c{line};
    if (c.AtEnd() || line[c.at] == '#') continue;
    if (line[c.at] == '[') {
      size_t close = line.rfind(']');
      if (close == std::string::npos || close < c.at) {
        report("unterminated section");
        section.reset();
        continue;
      }
      std::string name = line.substr(c.at + 1, close - c.at - 1);
      if (name == kFamiliesSection) {
        section = kFamiliesSection;
      } else {
        section = NormalisedKeyPath(name);
        image->keys[*section];  // an empty key still opens
      }
      continue;
    }
    if (!section) {
      report("value outside a [key] section");
      continue;
    }
    if (*section == kFamiliesSection) {
      FontFamilyRecord record;
      if (auto problem = ParseFamily(c, record); !problem.empty()) {
        report(problem);
      } else {
        image->families.push_back(std::move(record));
      }
      continue;
    }
    RegistryValue value;
    if (auto problem = ParseValue(c, value); !problem.empty()) {
      report(problem);
      continue;
    }
    auto& values = image->keys[*section];
    bool duplicate = false;
    for (const auto& existing : values) duplicate = duplicate || existing.name == value.name;
    if (duplicate) {
      report("value \"" + value.name + "\" appears twice in the key");
      continue;
    }
    values.push_back(std::move(value));
  }
}

}  // namespace platform::detail
