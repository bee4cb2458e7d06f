// Stored sequence data through SEQUENCE_RESETUP of every text effect: any bytes are refused
// with a message or made live; a live instance renders, stores bytes that load again, and
// gives back everything it took from the host.
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes = fuzz::Bytes(data, size);
  for (const std::string& name : fuzz::TextEffects()) {
    host::Effect& effect = fuzz::Started(name);
    const fuzz::Holdings before = fuzz::Now();
    {
      auto instance = fuzz::NewInstance(effect);
      fuzz::Require(instance != nullptr, "no instance");
      if (instance->Restore(&bytes) == PF_Err_NONE) fuzz::RenderStoreReload(effect, *instance);
    }
    fuzz::RequireNothingNew(before, "an instance of stored sequence data");
  }
  return 0;
}
