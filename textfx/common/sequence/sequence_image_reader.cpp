#include "textfx/common/sequence/sequence_image_reader.h"

#include <cstring>

#include "textfx/common/sequence/text_length_limit.h"

namespace Qor {

namespace {

// A cursor over [data, data + size) whose every read is checked against the end.
class BoundedReader {
 public:
  BoundedReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::size_t Remaining() const { return size_ - pos_; }
  const std::uint8_t* Here() const { return data_ + pos_; }

  bool Byte(std::uint8_t* out) {
    if (Remaining() < 1) return false;
    *out = data_[pos_++];
    return true;
  }

  bool Skip(std::size_t n) {
    if (Remaining() < n) return false;
    pos_ += n;
    return true;
  }

  // A NUL-terminated string that ends before the data does; the NUL is consumed.
  bool CString(std::string* out) {
    const void* nul = Remaining() > 0 ? std::memchr(Here(), 0, Remaining()) : nullptr;
    if (nul == nullptr) return false;
    const std::size_t length = static_cast<const std::uint8_t*>(nul) - Here();
    if (out != nullptr) out->assign(reinterpret_cast<const char*>(Here()), length);
    pos_ += length + 1;
    return true;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

std::size_t HeaderLength(std::uint8_t version) { return version >= 5 ? 7 : version == 4 ? 6 : 5; }

// Big-endian units of width bytes to native order; a trailing partial unit is dropped.
template <typename Unit>
void BigEndianUnitsToNative(const std::uint8_t* src, std::size_t bytes, std::vector<std::uint8_t>* text) {
  const std::size_t units = bytes / sizeof(Unit);
  text->resize(units * sizeof(Unit));
  for (std::size_t i = 0; i < units; ++i) {
    Unit value = 0;
    for (std::size_t b = 0; b < sizeof(Unit); ++b) value = static_cast<Unit>((value << 8) | src[i * sizeof(Unit) + b]);
    std::memcpy(text->data() + i * sizeof(Unit), &value, sizeof(Unit));
  }
}

// Versions 3 to 5 stored 16-bit text in either byte order. When every unit starts with a
// zero byte the text is taken as big-endian (Latin text written by a big-endian host). The
// bytes are kept whole, a trailing partial unit included (it is no character).
void ReadOldUnicodeText(const std::uint8_t* src, std::size_t bytes, std::vector<std::uint8_t>* text) {
  const std::size_t units = bytes / 2;
  bool big_endian = true;
  for (std::size_t i = 0; i < units && big_endian; ++i) big_endian = src[2 * i] == 0;
  if (big_endian) {
    BigEndianUnitsToNative<std::uint16_t>(src, bytes, text);
    text->insert(text->end(), src + units * 2, src + bytes);  // the partial unit as it is
  } else {
    text->assign(src, src + bytes);
  }
}

// Versions 1 and 2 kept 8-bit text whose lines could be separated by several NULs; each
// run of NULs becomes one.
void ReadCollapsedText(const std::uint8_t* src, std::size_t bytes, std::vector<std::uint8_t>* text) {
  text->clear();
  text->reserve(bytes);
  for (std::size_t i = 0; i < bytes; ++i) {
    if (src[i] == 0 && !text->empty() && text->back() == 0) continue;
    text->push_back(src[i]);
  }
}

}  // namespace

SequenceImageRead ReadSequenceImage(const std::uint8_t* data, std::size_t size) {
  SequenceImageRead result;
  SequenceImage& image = result.image;
  BoundedReader in(data, size);

  std::uint8_t version = 0;
  if (!in.Byte(&version)) {
    result.error = "Sequence data is damaged: it is empty.";
    return result;
  }
  if (version == 0) {
    result.error = "Sequence data is damaged: it is not a stored image.";
    return result;
  }
  if (version > kSequenceImageVersion) {
    result.error = "Sequence data of version " + std::to_string(version) +
                   " was saved by a newer effect and cannot be read.";
    return result;
  }

  const std::size_t header_length = HeaderLength(version);
  if (in.Remaining() + 1 < header_length) {
    result.error = "Sequence data is damaged: its header is cut short.";
    return result;
  }
  // Bytes not in this version's header stay 0: 8-bit text, not a new instance.
  std::memcpy(image.header.data() + 1, in.Here(), header_length - 1);
  in.Skip(header_length - 1);
  image.header[kSeqVersion] = 0;

  std::uint8_t font_count = 1;
  if (version >= 2 && !in.Byte(&font_count)) {
    result.error = "Sequence data is damaged: the font count is missing.";
    return result;
  }

  for (int i = 0; i < font_count; ++i) {
    const bool kept = i < kSequenceFontSlots;
    if (!in.CString(kept ? &image.family[i] : nullptr) ||
        (version >= 3 && !in.CString(kept ? &image.style[i] : nullptr))) {
      result.error = "Sequence data is damaged: the name of font " + std::to_string(i + 1) +
                     " runs past the end.";
      return result;
    }
  }

  const std::size_t text_bytes = in.Remaining();
  if (text_bytes > 0) {
    const std::uint8_t* text = in.Here();
    const int char_size = CharSizeFromCode(image.header[kSeqCharSize]);
    if (version <= 2) {
      ReadCollapsedText(text, text_bytes, &image.text);
    } else if (version == 6 && char_size == 2) {
      BigEndianUnitsToNative<std::uint16_t>(text, text_bytes, &image.text);
    } else if (version == 6 && char_size == 4) {
      BigEndianUnitsToNative<std::uint32_t>(text, text_bytes, &image.text);
    } else if (char_size == 2) {
      ReadOldUnicodeText(text, text_bytes, &image.text);
    } else {
      // 8-bit text, or 32-bit text of versions 4 and 5, kept as it is.
      image.text.assign(text, text + text_bytes);
    }
    if (static_cast<std::int64_t>(image.text.size() / char_size) > kMaxTextLength) {
      image.text.clear();
      result.error = TextTooLarge("The stored text");
    }
  }
  return result;
}

}  // namespace Qor
