// Text files through the dialog's "Load...": any bytes load (or are refused with a message)
// and the instance renders, stores and loads again. The effect that loads a file is picked
// by the file's bytes, so that every text effect's render meets loaded text.
#include <numeric>

#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteScratchFile("text.txt", fuzz::Bytes(data, size));
  const auto& names = fuzz::TextEffects();
  const unsigned pick = std::accumulate(data, data + size, 0u) % names.size();
  host::Effect& effect = fuzz::Started(names[pick]);
  const fuzz::Holdings before = fuzz::Now();
  {
    auto instance = fuzz::NewInstance(effect);
    fuzz::Require(instance != nullptr, "no instance");
    instance->dialog_answers = {{"fonts", {{{"family", "DejaVu Sans"}, {"style", "Book"}}}}, {"text_file", path}};
    if (instance->Setup() == PF_Err_NONE) fuzz::RenderStoreReload(effect, *instance);
  }
  fuzz::RequireNothingNew(before, "a text file loaded through the dialog");
  return 0;
}
