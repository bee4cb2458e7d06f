// Font files: the registry lists "Fuzz Sans" at a file holding the input; a text effect
// picks it in its dialog (preview included), opens it for the render, stores and loads
// again. Glintara sets its lines through the framework's layout, Dravix its streams glyph by
// glyph.
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::WriteScratchFile("fuzz.ttf", fuzz::Bytes(data, size));
  for (const char* name : {"Glintara", "Dravix"}) {
    host::Effect& effect = fuzz::Started(name);
    const fuzz::Holdings before = fuzz::Now();
    {
      auto instance = fuzz::NewInstance(effect);
      fuzz::Require(instance != nullptr, "no instance");
      instance->dialog_answers = {{"fonts", {{{"family", "Fuzz Sans"}, {"style", "Regular"}}}},
                                  {"text", "Ag fi\nW\xC3\xA9 \xE2\x82\xAC"}};
      if (instance->Setup() == PF_Err_NONE) {
        fuzz::RenderStoreReload(effect, *instance);
        std::string text;
        instance->GetExternalDependencies(PF_DepCheckType_MISSING_DEPENDENCIES, &text);
      }
    }
    fuzz::RequireNothingNew(before, "a text effect with a fuzzed font");
  }
  return 0;
}
