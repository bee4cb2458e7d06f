// Internal to the platform library: the settings it reads (environment variables) and the
// folders derived from them, as std::string for the library's own use.
#pragma once

#include <optional>
#include <string>

namespace platform::detail {

// The variable's value; nullopt when it is not set.
std::optional<std::string> Setting(const char* name);

// The Windows folder (may be empty) and the Fonts folder (ends in '/').
std::string WindowsFolderPath();
std::string FontsFolderPath();

}  // namespace platform::detail
