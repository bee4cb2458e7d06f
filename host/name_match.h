// Matching names as users type them: without regard to case, and the closest candidates to
// a name that matches none (for "did you mean" suggestions).
#pragma once

#include <string>
#include <vector>

namespace host {

// ASCII letters compared without regard to case; every other byte as it is.
bool SameNameIgnoringCase(const std::string& a, const std::string& b);

// Up to `count` candidates closest to `wanted` (edit distance ignoring case, a candidate that
// starts with or contains `wanted` counting as closer), nearest first. Unless any_distance,
// candidates farther than about half of the longer name are left out.
std::vector<std::string> ClosestNames(const std::string& wanted, const std::vector<std::string>& candidates,
                                      std::size_t count = 3, bool any_distance = false);

// "\"a\", \"b\" or \"c\"" for a message; "" for none.
std::string QuotedList(const std::vector<std::string>& names, const char* last_joiner = " or ");

}  // namespace host
