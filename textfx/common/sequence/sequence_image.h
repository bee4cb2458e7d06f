// The stored (flattened) form of a text effect instance: what a project keeps of its text,
// fonts and options. Version 6 is written; versions 1 to 6 are read. The codec works on
// plain bytes only, so that it can be tested and fuzzed without a host.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Qor {

// Bytes 0 to 6 of the live record, as the stored form copies them.
enum SequenceHeaderByte : std::size_t {
  kSeqVersion = 0,      // 0 in the live record; the version in a stored image
  kSeqOptions = 1,      // bytes 1-4: option bits, 32-bit little-endian
  kSeqCharSize = 5,     // 1 = 16-bit text, 2 = 32-bit text, anything else 8-bit
  kSeqNewInstance = 6,  // 1 after sequence setup, 0 after a resetup
  kSeqHeaderBytes = 7,
};

constexpr std::uint8_t kSequenceImageVersion = 6;  // the version written
constexpr int kSequenceFontSlots = 5;

// Text unit width in bytes (1, 2 or 4) for a char size code.
constexpr int CharSizeFromCode(std::uint8_t code) { return code == 1 ? 2 : code == 2 ? 4 : 1; }

// The content of a stored image, in the live record's terms.
struct SequenceImage {
  std::array<std::uint8_t, kSeqHeaderBytes> header{};  // byte 0 is 0 after reading
  std::array<std::string, kSequenceFontSlots> family;  // UTF-8; empty: no font in the slot
  std::array<std::string, kSequenceFontSlots> style;
  std::vector<std::uint8_t> text;  // units of the char size, native byte order (an old image may end in a partial unit)
};

}  // namespace Qor
