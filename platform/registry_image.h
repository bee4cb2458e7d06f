// Internal to the platform library: the registry's contents (keys, values) and the font
// families the enumeration gives, either read from the registry file named by
// KORVATH_REGISTRY or generated from the Fonts folder. One image per source, cached.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::detail {

struct RegistryValue {
  std::string name;   // UTF-8
  uint32_t type = 0;  // RegistryType
  std::string data;   // bytes as stored; strings are UTF-8 with their NULs
  // Made once when the image is made, for the reads: the name in UTF-16 and the data as
  // handed out (strings in the ANSI code page, other types as stored).
  std::u16string wide_name;
  std::string delivered_data;
};

struct FontFamilyRecord {
  std::string family;  // UTF-8
  std::string full_name;
  std::string style;
};

struct RegistryImage {
  std::map<std::string, std::vector<RegistryValue>> keys;  // by NormalisedKeyPath
  std::vector<FontFamilyRecord> families;
};

// The key path compared without case, with '\' separators and no leading or trailing ones.
std::string NormalisedKeyPath(std::string_view path);

// The four keys that list installed fonts.
inline constexpr const char* kTrueTypeFontsKeyNt = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
inline constexpr const char* kTrueTypeFontsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Fonts";
inline constexpr const char* kType1FontsKeyNt =
    "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Type 1 Installer\\Type 1 Fonts";
inline constexpr const char* kType1FontsKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Type 1 Installer\\Type 1 Fonts";

// The image in force for the current settings (never null).
std::shared_ptr<const RegistryImage> CurrentRegistryImage();

}  // namespace platform::detail
