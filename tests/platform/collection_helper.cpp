// Builds a collection: a 'ttcf' header with one offset per face, then each font file as it
// is, its table offsets moved by where it now starts.
#include "tests/platform/collection_helper.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace platform_test {
namespace {

// Font files are big-endian. Each byte goes through uint8_t first, since a signed char of 0x80 or
// more would otherwise spread its sign bit over the higher bytes. The caller makes sure that four
// bytes exist at the position.
uint32_t Read32(const std::string& b, size_t at) {
  return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
         (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}
uint16_t Read16(const std::string& b, size_t at) {
  return static_cast<uint16_t>((uint8_t(b[at]) << 8) | uint8_t(b[at + 1]));
}
void Write32(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}
void Append32(std::string& b, uint32_t v) {
  b.append(4, '\0');
  Write32(b, b.size() - 4, v);
}

}  // namespace

// All fonts are read and adjusted in memory before the output is opened, so an unreadable or
// truncated font leaves an existing collection file untouched.
bool WriteCollection(const std::vector<std::string>& font_files, const std::string& collection_file) {
  std::vector<std::string> fonts;
  for (const auto& file : font_files) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    fonts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Twelve bytes is the fixed header in front of the table directory; reading the table count
    // below relies on it.
    if (fonts.back().size() < 12) return false;
  }
  std::string out = "ttcf";
  Append32(out, 0x00010000);
  Append32(out, static_cast<uint32_t>(fonts.size()));
  // The offsets are reserved as zeros and filled in once each font's start is known. With two
  // fonts the header takes 12 + 8 = 20 bytes, so the first font starts at 20.
  const size_t offsets_at = out.size();
  out.append(4 * fonts.size(), '\0');
  for (size_t f = 0; f < fonts.size(); ++f) {
    while (out.size() % 4 != 0) out += '\0';
    const auto base = static_cast<uint32_t>(out.size());
    Write32(out, offsets_at + 4 * f, base);
    std::string font = fonts[f];
    const uint16_t tables = Read16(font, 4);
    for (uint16_t t = 0; t < tables; ++t) {
      const size_t entry = 12 + 16 * size_t(t);
      if (entry + 16 > font.size()) return false;
      // Table offsets in a collection count from the start of the whole file: a table at 300 in a
      // font placed at 20 becomes 320.
      Write32(font, entry + 8, Read32(font, entry + 8) + base);
    }
    out += font;
  }
  std::ofstream file(collection_file, std::ios::binary);
  file.write(out.data(), static_cast<std::streamsize>(out.size()));
  return static_cast<bool>(file);
}

}  // namespace platform_test
