// libFuzzer target for the stored sequence-image reader: any bytes give a reason or a record,
// and a record written back as version 6 reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "textfx/common/sequence/sequence_image_reader.h"
#include "textfx/common/sequence/sequence_image_writer.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Qor::SequenceImageRead read = Qor::ReadSequenceImage(data, size);
  if (!read.ok()) return 0;
  const Qor::SequenceImage& image = read.image;
  Require(image.header[Qor::kSeqVersion] == 0);
  // Old versions may end in a partial text unit; it is read but never written back.
  const std::size_t char_size = Qor::CharSizeFromCode(image.header[Qor::kSeqCharSize]);
  const std::size_t whole = image.text.size() / char_size * char_size;

  Qor::SequenceImageSource source;
  source.header = image.header.data();
  for (int i = 0; i < Qor::kSequenceFontSlots; ++i) {
    Require(image.family[i].find('\0') == std::string::npos && image.style[i].find('\0') == std::string::npos);
    source.family[i] = image.family[i];
    source.style[i] = image.style[i];
  }
  source.text = image.text;
  std::vector<std::uint8_t> flat(Qor::SequenceImageSize(source));
  Qor::WriteSequenceImage(source, flat);

  const Qor::SequenceImageRead again = Qor::ReadSequenceImage(flat.data(), flat.size());
  Require(again.ok());
  for (std::size_t i = 1; i < Qor::kSeqNewInstance; ++i) Require(again.image.header[i] == image.header[i]);
  Require(again.image.header[Qor::kSeqNewInstance] == 0);
  // A style without a family in a slot past the last family is not kept.
  const int kept = Qor::StoredFontCount(source);
  for (int i = 0; i < Qor::kSequenceFontSlots; ++i) {
    Require(again.image.family[i] == image.family[i]);
    Require(again.image.style[i] == (i < kept ? image.style[i] : ""));
  }
  Require(again.image.text == std::vector<std::uint8_t>(image.text.begin(), image.text.begin() + static_cast<std::ptrdiff_t>(whole)));
  return 0;
}
