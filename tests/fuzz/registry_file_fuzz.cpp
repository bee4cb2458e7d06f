// The registry file: any text is read (malformed lines skipped) into the registry that the
// font catalogue walks; a text effect then fills its dialog's font lists from it, opens the
// fonts it names, renders, stores and loads again, and lists its dependencies.
#include <cstdlib>

#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  host::Effect& effect = fuzz::Started("Glintara");
  const std::string path = fuzz::WriteScratchFile("fuzzed.registry", fuzz::Bytes(data, size));
  const char* kept = std::getenv("KORVATH_REGISTRY");
  const std::string registry = kept != nullptr ? kept : "";
  setenv("KORVATH_REGISTRY", path.c_str(), 1);
  const fuzz::Holdings before = fuzz::Now();
  {
    auto instance = fuzz::NewInstance(effect);
    fuzz::Require(instance != nullptr, "no instance");
    instance->dialog_answers = {{"text", "Ab\ncd"}};  // OK with the lists as the catalogue fills them
    if (instance->Setup() == PF_Err_NONE) {
      fuzz::RenderStoreReload(effect, *instance);
      std::string text;
      instance->GetExternalDependencies(PF_DepCheckType_MISSING_DEPENDENCIES, &text);
    }
  }
  fuzz::RequireNothingNew(before, "a text effect on a fuzzed registry");
  setenv("KORVATH_REGISTRY", registry.c_str(), 1);
  return 0;
}
