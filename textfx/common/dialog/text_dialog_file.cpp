/*
 * Turns a text file into UTF-16 with CR LF line ends. ReadTextFile checks the size, loads the
 * whole file and passes its bytes to DecodeTextFile, which goes by the byte-order mark first, then
 * tests for UTF-8, and otherwise takes the bytes as ANSI. The caller's text is written only on
 * success.
 */
#include "textfx/common/dialog/text_dialog_file.h"

#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/codepage.h"

namespace Qor {
namespace {

// Well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF) holding at
// least one character beyond ASCII.
bool IsUtf8WithNonAscii(std::span<const unsigned char> b) {
  bool non_ascii = false;
  for (std::size_t i = 0; i < b.size();) {
    const unsigned char c = b[i];
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t n = 0;
    std::uint32_t cp = 0, min = 0;
    // The lead byte gives the number n of bytes to follow, its own value bits, and the smallest
    // code point that needs this length.
    if ((c & 0xE0) == 0xC0) n = 1, cp = c & 0x1F, min = 0x80;
    else if ((c & 0xF0) == 0xE0) n = 2, cp = c & 0x0F, min = 0x800;
    else if ((c & 0xF8) == 0xF0) n = 3, cp = c & 0x07, min = 0x10000;
    else return false;
    // The sequence is cut off by the end of the file.
    if (b.size() - i <= n) return false;
    for (std::size_t k = 1; k <= n; ++k) {
      if ((b[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (b[i + k] & 0x3F);
    }
    // C3 A9 gives (3 << 6) | 0x29 = 0xE9 and passes; C0 80 gives 0, below the minimum of 0x80, and
    // is refused as overlong.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    non_ascii = true;
    i += n + 1;
  }
  // Pure ASCII gives false and is left to the ANSI conversion.
  return non_ascii;
}

// Every lone CR, lone LF and CR LF becomes CR LF.
std::u16string WithCrLf(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size() + text.size() / 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      out += u"\r\n";
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

std::u16string Utf16(std::span<const unsigned char> b, bool big_endian) {
  std::u16string text(b.size() / 2, u'\0');  // an odd last byte belongs to no character
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The bytes 41 00 make 0x0041 in little-endian order and 0x4100 in big-endian order.
    const unsigned hi = big_endian ? b[2 * i] : b[2 * i + 1];
    const unsigned lo = big_endian ? b[2 * i + 1] : b[2 * i];
    text[i] = static_cast<char16_t>((hi << 8) | lo);
  }
  return text;
}

std::string_view Chars(std::span<const unsigned char> b) {
  return {reinterpret_cast<const char*>(b.data()), b.size()};
}

// Lets the unique_ptr in ReadTextFile close the file on each of its early returns.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

std::u16string DecodeTextFile(std::span<const unsigned char> bytes) {
  // A 16-bit byte-order mark counts only in a file longer than 3 bytes.
  const bool marked = bytes.size() > 3;
  if (marked && bytes[0] == 0xFF && bytes[1] == 0xFE) return WithCrLf(Utf16(bytes.subspan(2), false));
  if (marked && bytes[0] == 0xFE && bytes[1] == 0xFF) return WithCrLf(Utf16(bytes.subspan(2), true));
  // A file holding just this mark is accepted and gives an empty text.
  if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
    return WithCrLf(platform::FromUtf8(Chars(bytes.subspan(3))));
  if (IsUtf8WithNonAscii(bytes)) return WithCrLf(platform::FromUtf8(Chars(bytes)));
  return WithCrLf(platform::MultiByteToWide(platform::kCodePageAnsi, Chars(bytes)));
}

TextFileStatus ReadTextFile(const std::string& path, std::u16string* text) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return TextFileStatus::kUnreadable;
  if (std::fseek(file.get(), 0, SEEK_END) != 0) return TextFileStatus::kUnreadable;
  const long size = std::ftell(file.get());
  if (size < 0 || std::fseek(file.get(), 0, SEEK_SET) != 0) return TextFileStatus::kUnreadable;
  // Checked before the buffer is allocated, so an oversized file costs no memory.
  if (static_cast<std::uint64_t>(size) > kMaxTextFileBytes) return TextFileStatus::kTooLarge;
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  // An empty file skips the read and loads as an empty text; a short read counts as unreadable.
  if (!bytes.empty() && std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
    return TextFileStatus::kUnreadable;
  *text = DecodeTextFile(bytes);
  return TextFileStatus::kLoaded;
}

}  // namespace Qor
