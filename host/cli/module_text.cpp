// Module text (Windows-1252) shown as UTF-8.
#include "host/cli/module_text.h"

#include "platform/codepage.h"

namespace korvath {

// Goes through UTF-16, since the code page functions convert to and from wide text.
std::string ModuleText(std::string_view ansi) {
  return platform::ToUtf8(platform::MultiByteToWide(platform::kCodePageAnsi, ansi));
}

// Keeps order and count, so an item's index stays the same.
std::vector<std::string> ModuleText(const std::vector<std::string>& ansi) {
  std::vector<std::string> shown;
  shown.reserve(ansi.size());
  for (const std::string& s : ansi) shown.push_back(ModuleText(s));
  return shown;
}

}  // namespace korvath
