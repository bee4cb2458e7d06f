// Code-page conversion: UTF-8, UTF-16 and Windows-1252.
#include "platform/codepage.h"

#include <cstring>
#include <vector>

#include "platform/unicode.h"

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Windows-1252 bytes 0x80..0x9F; the undefined ones map to the C1 control of the same value.
constexpr char16_t kHigh1252[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char16_t AnsiByteToWide(unsigned char b) {
  if (b >= 0x80 && b < 0xA0) return kHigh1252[b - 0x80];
  return b;
}

int WideToAnsiByte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (int i = 0; i < 32; ++i) {
    if (kHigh1252[i] == c) return 0x80 + i;
  }
  return '?';
}

// Decodes one UTF-8 sequence at s[i]; advances i. Malformed input gives U+FFFD and skips one byte.
char32_t DecodeUtf8(const unsigned char* s, size_t n, size_t& i) {
  unsigned char b = s[i];
  if (b < 0x80) {
    ++i;
    return b;
  }
  int extra = 0;
  char32_t cp = 0;
  char32_t minimum = 0;
  if ((b & 0xE0) == 0xC0) {
    extra = 1, cp = b & 0x1F, minimum = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    extra = 2, cp = b & 0x0F, minimum = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    extra = 3, cp = b & 0x07, minimum = 0x10000;
  } else {
    ++i;
    return kReplacement;
  }
  if (i + static_cast<size_t>(extra) >= n) {  // sequence cut short by the end
    ++i;
    return kReplacement;
  }
  for (int k = 1; k <= extra; ++k) {
    unsigned char c = s[i + static_cast<size_t>(k)];
    if ((c & 0xC0) != 0x80) {
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (c & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return kReplacement;
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

// Decodes one UTF-16 code point at s[i]; lone surrogates give U+FFFD.
char32_t DecodeUtf16(const char16_t* s, size_t n, size_t& i) {
  char16_t c = s[i++];
  if (c >= 0xD800 && c <= 0xDBFF && i < n && s[i] >= 0xDC00 && s[i] <= 0xDFFF) {
    char32_t cp = 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (s[i] - 0xDC00);
    ++i;
    return cp;
  }
  if (c >= 0xD800 && c <= 0xDFFF) return kReplacement;
  return c;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out += static_cast<char16_t>(cp);
  } else {
    cp -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (cp >> 10));
    out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
  }
}

bool KnownCodePage(uint32_t cp) {
  return cp == kCodePageAnsi || cp == kCodePageWindows1252 || cp == kCodePageUtf8;
}

// Splits a converted string into characters (units per character) so that a too-small
// destination gets whole characters only.
template <typename Unit>
int32_t CopyOut(const std::basic_string<Unit>& converted, const std::vector<size_t>& ends, Unit* destination,
                int32_t capacity) {
  if (converted.size() > static_cast<size_t>(INT32_MAX)) return 0;
  const auto needed = static_cast<int32_t>(converted.size());
  if (capacity == 0) return needed;
  if (destination == nullptr || capacity < 0) return 0;
  if (needed <= capacity) {
    if (needed > 0) std::memcpy(destination, converted.data(), converted.size() * sizeof(Unit));
    return needed;
  }
  size_t fit = 0;
  for (size_t end : ends) {
    if (end > static_cast<size_t>(capacity)) break;
    fit = end;
  }
  if (fit > 0) std::memcpy(destination, converted.data(), fit * sizeof(Unit));
  return 0;
}

}  // namespace

int32_t WideToMultiByte(uint32_t code_page, const char16_t* source, int32_t source_units, char* destination,
                        int32_t destination_bytes) noexcept {
  if (!KnownCodePage(code_page) || source == nullptr || source_units < -1) return 0;
  try {
    size_t n = source_units == -1 ? std::char_traits<char16_t>::length(source) + 1 : static_cast<size_t>(source_units);
    // Character ends are kept only when they are needed: for a destination too small.
    const bool may_cut = destination_bytes > 0 && n > static_cast<size_t>(destination_bytes) / 4;
    std::string out;
    out.reserve(n);
    std::vector<size_t> ends;
    size_t i = 0;
    while (i < n) {
      char32_t cp = DecodeUtf16(source, n, i);
      if (code_page == kCodePageUtf8) {
        AppendUtf8(out, cp);
      } else {
        out += static_cast<char>(cp > 0xFFFF ? '?' : WideToAnsiByte(static_cast<char16_t>(cp)));
      }
      if (may_cut) ends.push_back(out.size());
    }
    return CopyOut(out, ends, destination, destination_bytes);
  } catch (...) {
    return 0;
  }
}

int32_t MultiByteToWide(uint32_t code_page, const char* source, int32_t source_bytes, char16_t* destination,
                        int32_t destination_units) noexcept {
  if (!KnownCodePage(code_page) || source == nullptr || source_bytes < -1) return 0;
  try {
    size_t n = source_bytes == -1 ? std::strlen(source) + 1 : static_cast<size_t>(source_bytes);
    const auto* s = reinterpret_cast<const unsigned char*>(source);
    std::u16string out;
    std::vector<size_t> ends;
    size_t i = 0;
    while (i < n) {
      if (code_page == kCodePageUtf8) {
        AppendUtf16(out, DecodeUtf8(s, n, i));
      } else {
        out += AnsiByteToWide(s[i++]);
      }
      ends.push_back(out.size());
    }
    return CopyOut(out, ends, destination, destination_units);
  } catch (...) {
    return 0;
  }
}

namespace detail {

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string out;
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  size_t i = 0;
  while (i < text.size()) AppendUtf16(out, DecodeUtf8(s, text.size(), i));
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) AppendUtf8(out, DecodeUtf16(text.data(), text.size(), i));
  return out;
}

std::u16string AnsiToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char c : text) out += AnsiByteToWide(static_cast<unsigned char>(c));
  return out;
}

std::string Utf16ToAnsi(std::u16string_view text) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    char32_t cp = DecodeUtf16(text.data(), text.size(), i);
    out += static_cast<char>(cp > 0xFFFF ? '?' : WideToAnsiByte(static_cast<char16_t>(cp)));
  }
  return out;
}

char16_t FoldCase(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 32);
  return c;
}

int CompareIgnoringCase(std::u16string_view a, std::u16string_view b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    char16_t x = FoldCase(a[i]);
    char16_t y = FoldCase(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

bool EqualIgnoringCaseAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

}  // namespace detail
}  // namespace platform
