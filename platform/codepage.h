// Code-page conversion between UTF-16 and multi-byte text: UTF-8, and Windows-1252 as the
// fixed ANSI code page. Sizes follow the system's own conversion calls:
// - a source length of -1 means NUL-terminated; the NUL is converted and counted;
// - a destination size of 0 asks for the size needed (nothing is written);
// - the result is the number of units written (bytes or UTF-16 units), or 0 on failure
//   (unknown code page, null source, or a destination too small: it then holds the whole
//   characters that fit and is not terminated).
// Invalid UTF-8 and lone surrogates become U+FFFD; a character Windows-1252 lacks becomes
// '?'. The five bytes 1252 leaves undefined (0x81 0x8D 0x8F 0x90 0x9D) map to U+0081 ...
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/export.h"

namespace platform {

enum CodePage : uint32_t {
  kCodePageAnsi = 0,      // the ANSI code page of this system: Windows-1252
  kCodePageWindows1252 = 1252,
  kCodePageUtf8 = 65001,
};

KORVATH_PLATFORM_API int32_t WideToMultiByte(uint32_t code_page, const char16_t* source, int32_t source_units,
                                             char* destination, int32_t destination_bytes) noexcept;
KORVATH_PLATFORM_API int32_t MultiByteToWide(uint32_t code_page, const char* source, int32_t source_bytes,
                                             char16_t* destination, int32_t destination_units) noexcept;

// Caller-side conveniences (header only): whole strings, no terminating NUL.
inline std::string WideToMultiByte(uint32_t code_page, std::u16string_view text) {
  if (text.empty()) return {};
  const auto units = static_cast<int32_t>(text.size());
  int32_t needed = WideToMultiByte(code_page, text.data(), units, nullptr, 0);
  std::string out(static_cast<size_t>(needed), '\0');
  if (needed > 0) WideToMultiByte(code_page, text.data(), units, out.data(), needed);
  return out;
}
inline std::u16string MultiByteToWide(uint32_t code_page, std::string_view text) {
  if (text.empty()) return {};
  const auto bytes = static_cast<int32_t>(text.size());
  int32_t needed = MultiByteToWide(code_page, text.data(), bytes, nullptr, 0);
  std::u16string out(static_cast<size_t>(needed), u'\0');
  if (needed > 0) MultiByteToWide(code_page, text.data(), bytes, out.data(), needed);
  return out;
}
inline std::string ToUtf8(std::u16string_view text) { return WideToMultiByte(kCodePageUtf8, text); }
inline std::u16string FromUtf8(std::string_view text) { return MultiByteToWide(kCodePageUtf8, text); }

}  // namespace platform
