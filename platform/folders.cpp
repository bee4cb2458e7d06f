// Windows and Fonts folders from the settings.
#include "platform/folders.h"

#include <cstdlib>
#include <cstring>

#include "platform/settings.h"

namespace platform {
namespace {

// Reads the two folders from the environment afresh on each call and copies them out through
// CopyFolder, which sets the length and size rules for both. The exported functions turn
// exceptions into 0, the same value an empty folder gives.
constexpr const char* kDefaultWindowsFolder = "/usr/share";
constexpr const char* kDefaultFontsFolder = "/usr/share/fonts/";

uint32_t CopyFolder(const std::string& folder, char* buffer, uint32_t size) {
  if (folder.empty()) {
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    return 0;
  }
  if (folder.size() >= UINT32_MAX) return 0;
  const auto length = static_cast<uint32_t>(folder.size());
  // Asks for room for the NUL: "/usr/share" has 10 bytes, so a size of 10 returns 11 and copies
  // nothing, while 11 copies it and returns 10. A result below size therefore means the copy was
  // made.
  if (buffer == nullptr || size <= length) return length + 1;
  std::memcpy(buffer, folder.data(), length);
  buffer[length] = '\0';
  return length;
}

}  // namespace

namespace detail {

std::optional<std::string> Setting(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

// A variable that is set but empty stays empty here; only an unset one gets the default.
std::string WindowsFolderPath() {
  auto value = Setting("KORVATH_WINDOWS_DIR");
  return value ? *value : std::string(kDefaultWindowsFolder);
}

std::string FontsFolderPath() {
  std::string folder;
  // Unlike in WindowsFolderPath, an empty value counts as unset and falls through to the next
  // choice.
  if (auto fonts = Setting("KORVATH_FONTS_DIR"); fonts && !fonts->empty()) {
    folder = *fonts;
  } else if (auto windows = Setting("KORVATH_WINDOWS_DIR"); windows && !windows->empty()) {
    folder = *windows + "/Fonts";
  } else {
    return kDefaultFontsFolder;
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  // Trailing slashes have been stripped to leave exactly one: "/fonts//" ends as "/fonts/", and
  // "/" stays as it is.
  if (folder != "/") folder += '/';
  return folder;
}

}  // namespace detail

uint32_t WindowsFolder(char* buffer, uint32_t size) noexcept {
  try {
    return CopyFolder(detail::WindowsFolderPath(), buffer, size);
  } catch (...) {
    return 0;
  }
}

uint32_t FontsFolder(char* buffer, uint32_t size) noexcept {
  try {
    return CopyFolder(detail::FontsFolderPath(), buffer, size);
  } catch (...) {
    return 0;
  }
}

}  // namespace platform
