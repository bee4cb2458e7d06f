// Case-insensitive names and the closest candidates to a name.
#include "host/name_match.h"

#include <algorithm>
#include <cstdint>

namespace host {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Lowered(const std::string& s) {
  std::string out = s;
  std::transform(out.begin(), out.end(), out.begin(), Lower);
  return out;
}

// Levenshtein distance over bytes, two rows.
std::size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> prev(b.size() + 1), cur(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) prev[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    cur[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t substitute = prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
      cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, substitute});
    }
    std::swap(prev, cur);
  }
  return prev[b.size()];
}

}  // namespace

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

std::vector<std::string> ClosestNames(const std::string& wanted, const std::vector<std::string>& candidates,
                                      std::size_t count, bool any_distance) {
  // Names longer than this are not worth a quadratic comparison.
  constexpr std::size_t kLongest = 256;
  std::string w = Lowered(wanted.substr(0, kLongest));
  // Ranked by distance per character, so that short names do not win by being short.
  std::vector<std::pair<double, std::string>> scored;
  for (const std::string& c : candidates) {
    if (c.empty()) continue;
    std::string l = Lowered(c.substr(0, kLongest));
    std::size_t d = EditDistance(w, l);
    if (!w.empty() && l.find(w) != std::string::npos) d = l.rfind(w, 0) == 0 ? 0 : 1;
    std::size_t limit = std::max<std::size_t>(2, std::max(w.size(), l.size()) / 2);
    if (any_distance || d <= limit)
      scored.emplace_back(double(d) / double(std::max<std::size_t>(1, std::max(w.size(), l.size()))), c);
  }
  std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  for (const auto& [d, c] : scored) {
    if (out.size() >= count) break;
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  }
  return out;
}

std::string QuotedList(const std::vector<std::string>& names, const char* last_joiner) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += i + 1 == names.size() ? last_joiner : ", ";
    out += "\"" + names[i] + "\"";
  }
  return out;
}

}  // namespace host
