// Internal to the platform library: UTF-8 / UTF-16 / Windows-1252 conversion of whole
// strings, and the case folding used for case-insensitive names and sorted lists.
#pragma once

#include <string>
#include <string_view>

namespace platform::detail {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string AnsiToUtf16(std::string_view text);
std::string Utf16ToAnsi(std::u16string_view text);

// Lower case of ASCII and Latin-1 letters; other characters unchanged.
char16_t FoldCase(char16_t c);
// <0, 0, >0 as a is before, equal to or after b, ignoring case.
int CompareIgnoringCase(std::u16string_view a, std::u16string_view b);
bool EqualIgnoringCaseAscii(std::string_view a, std::string_view b);

}  // namespace platform::detail
