// Writes the stored sequence image of version 6: header, font count, the family and style
// of each slot up to the last one in use, and the text in big-endian units.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "textfx/common/sequence/sequence_image.h"

namespace Qor {

// What the writer reads of a live record, without owning it.
struct SequenceImageSource {
  const std::uint8_t* header = nullptr;  // the live record's bytes 0 to 6
  std::array<std::string_view, kSequenceFontSlots> family;
  std::array<std::string_view, kSequenceFontSlots> style;
  std::span<const std::uint8_t> text;  // native order; a trailing partial unit is not written
};

// One more than the highest slot whose family is not empty; 0 when all are empty.
int StoredFontCount(const SequenceImageSource& source);

// Exact byte size of the image. Throws BadAllocation when it would not fit a size_t.
std::size_t SequenceImageSize(const SequenceImageSource& source);

// Writes the image into out, whose size must be SequenceImageSize(source); throws
// std::logic_error otherwise, so that a wrong size can never write past the buffer.
void WriteSequenceImage(const SequenceImageSource& source, std::span<std::uint8_t> out);

}  // namespace Qor
