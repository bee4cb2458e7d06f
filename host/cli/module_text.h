// Text a module wrote (names, labels, popup items, the about text) is in the ANSI code page,
// Windows-1252; korvath shows and writes it as UTF-8, so a byte such as 0xB0 (the degree
// sign) reads as "°" and JSON output stays valid.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvath {

std::string ModuleText(std::string_view ansi);
std::vector<std::string> ModuleText(const std::vector<std::string>& ansi);

}  // namespace korvath
