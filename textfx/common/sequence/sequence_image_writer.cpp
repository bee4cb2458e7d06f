/*
 * Serialises an instance's header, font names and text into a version 6 image in two steps:
 * SequenceImageSize gives the exact byte count to allocate, then WriteSequenceImage fills a buffer
 * of that size. Both cut names and count fonts through the same helpers and both drop a trailing
 * partial text unit, so the source must not change between the calls. A length mismatch ends in
 * std::logic_error, not in a write past the buffer.
 */
#include "textfx/common/sequence/sequence_image_writer.h"

#include <cstring>
#include <limits>
#include <stdexcept>

#include "textfx/common/memory/bad_allocation.h"

namespace Qor {

namespace {

// A stored name ends at its first NUL, so a name holding one is cut there.
std::string_view StoredName(std::string_view name) { return name.substr(0, name.find('\0')); }

// A sum that would wrap is reported as a failed allocation, which callers already handle.
std::size_t CheckedAdd(std::size_t a, std::size_t b) {
  if (b > std::numeric_limits<std::size_t>::max() - a) ThrowBadAllocation();
  return a + b;
}

// Rounds down to whole units: 7 bytes of 16-bit text count as 6.
std::size_t WholeTextBytes(const SequenceImageSource& source) {
  const std::size_t char_size = CharSizeFromCode(source.header[kSeqCharSize]);
  return source.text.size() / char_size * char_size;
}

class BoundedWriter {
 public:
  explicit BoundedWriter(std::span<std::uint8_t> out) : out_(out) {}
  void Byte(std::uint8_t b) { Bytes(&b, 1); }
  void Bytes(const void* src, std::size_t n) {
    // pos_ never passes the size, so this subtraction cannot wrap.
    if (out_.size() - pos_ < n) throw std::logic_error("sequence image larger than its buffer");
    if (n > 0) std::memcpy(out_.data() + pos_, src, n);
    pos_ += n;
  }
  void CString(std::string_view s) {
    Bytes(s.data(), s.size());
    Byte(0);
  }
  bool Full() const { return pos_ == out_.size(); }

 private:
  std::span<std::uint8_t> out_;
  std::size_t pos_ = 0;
};

template <typename Unit>
void WriteBigEndianUnits(const std::uint8_t* src, std::size_t units, BoundedWriter* out) {
  for (std::size_t i = 0; i < units; ++i) {
    Unit value;
    std::memcpy(&value, src + i * sizeof(Unit), sizeof(Unit));
    std::uint8_t be[sizeof(Unit)];
    // Shifting the value gives the same bytes on any host: 16-bit 0x0041 becomes 00 41.
    for (std::size_t b = 0; b < sizeof(Unit); ++b) be[b] = static_cast<std::uint8_t>(value >> (8 * (sizeof(Unit) - 1 - b)));
    out->Bytes(be, sizeof(Unit));
  }
}

}  // namespace

// The last named slot decides the count, so gaps keep their position: names in slots 0 and 2 give
// 3, with slot 1 written as an empty name.
int StoredFontCount(const SequenceImageSource& source) {
  int count = 0;
  for (int i = 0; i < kSequenceFontSlots; ++i)
    if (!StoredName(source.family[i]).empty()) count = i + 1;
  return count;
}

std::size_t SequenceImageSize(const SequenceImageSource& source) {
  std::size_t size = kSeqHeaderBytes + 1;  // header and font count
  const int count = StoredFontCount(source);
  for (int i = 0; i < count; ++i) {
    size = CheckedAdd(size, StoredName(source.family[i]).size() + 1);
    size = CheckedAdd(size, StoredName(source.style[i]).size() + 1);
  }
  return CheckedAdd(size, WholeTextBytes(source));
}

void WriteSequenceImage(const SequenceImageSource& source, std::span<std::uint8_t> out) {
  if (out.size() != SequenceImageSize(source)) throw std::logic_error("sequence image buffer of the wrong size");
  BoundedWriter writer(out);
  writer.Byte(kSequenceImageVersion);
  writer.Bytes(source.header + 1, 5);  // option bits and char size code
  writer.Byte(0);                      // the new-instance flag is not kept
  const int count = StoredFontCount(source);
  writer.Byte(static_cast<std::uint8_t>(count));
  for (int i = 0; i < count; ++i) {
    writer.CString(StoredName(source.family[i]));
    writer.CString(StoredName(source.style[i]));
  }
  const int char_size = CharSizeFromCode(source.header[kSeqCharSize]);
  const std::size_t units = source.text.size() / char_size;
  if (char_size == 2) {
    WriteBigEndianUnits<std::uint16_t>(source.text.data(), units, &writer);
  } else if (char_size == 4) {
    WriteBigEndianUnits<std::uint32_t>(source.text.data(), units, &writer);
  } else {
    // Units are single bytes here, so the unit count is also the byte count.
    writer.Bytes(source.text.data(), units);
  }
  if (!writer.Full()) throw std::logic_error("sequence image shorter than its size");
}

}  // namespace Qor
