// Project files: any text is read or refused with a message naming the field; a project
// that reads opens its instance, renders, saves, and the saved project reads, opens and
// saves the same again.
#include <nlohmann/json.hpp>

#include "host/project.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// Nesting deeper than any project needs; the reader's recursion is not what this target is for.
bool TooDeep(const std::uint8_t* data, std::size_t size) {
  int depth = 0;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '[' || data[i] == '{') ++depth;
    if (depth > 64) return true;
  }
  return false;
}

// What a fuzzing process should not be asked for: layers of many pixels, files outside the
// scratch folder, frames far from time zero (the generators simulate from there).
bool OutOfBounds(const host::Project& p) {
  if (std::int64_t{p.comp.width} * p.comp.height > (1 << 16)) return true;
  if (p.layer.kind == host::LayerSource::Kind::kPng) return true;
  if (p.dialog.is_object() && p.dialog.contains("text_file")) return true;
  return false;
}

// The effect of a match name, among the modules of the plug-ins folder.
host::Effect* EffectFor(const std::string& match_name) {
  static const char* const names[] = {"Glintara", "Dravix",  "Quillon",  "Phosvel",  "Torvane",
                                      "Morphel",  "Latticor", "Wranglet", "Bendwick", "Huetrail",
                                      "Mosavel",  "Gradient", "Tessly",   "Filamo",   "Streakon"};
  for (const char* name : names) {
    host::Effect& effect = fuzz::Started(name);
    if (effect.Desc().match_name == match_name) return &effect;
  }
  return nullptr;
}

// Opens, renders and saves; the reason when the project is refused, else "".
std::string OpenRenderSave(host::Effect& effect, const host::Project& project, nlohmann::json* saved) {
  host::OpenedProject opened = host::OpenProject(effect, project);
  if (!opened.instance || !opened.error.empty()) return "refused: " + opened.error;
  for (A_long frame : {0, 1}) opened.instance->RenderFrame(frame);
  std::string error;
  return host::ProjectToJson(*opened.instance, project, saved, &error) ? "" : "not saved: " + error;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (TooDeep(data, size)) return 0;
  const std::string path = fuzz::WriteScratchFile("project.json", fuzz::Bytes(data, size));
  host::Project project;
  std::string error;
  if (!host::LoadProjectFile(path, &project, &error)) {
    fuzz::Require(!error.empty(), "a project refused without a message");
    return 0;
  }
  if (OutOfBounds(project)) return 0;
  host::Effect* effect = EffectFor(project.match_name);
  if (effect == nullptr) return 0;
  const fuzz::Holdings before = fuzz::Now();
  nlohmann::json saved;
  if (OpenRenderSave(*effect, project, &saved).empty()) {
    host::Project again;
    if (!host::ParseProject(saved, &again, &error)) fuzz::Fail("a saved project does not read: " + error);
    nlohmann::json resaved;
    if (const std::string problem = OpenRenderSave(*effect, again, &resaved); !problem.empty())
      fuzz::Fail("a saved project is " + problem + "\n" + saved.dump());
    if (resaved != saved) fuzz::Fail("a saved project saves otherwise:\n" + saved.dump() + "\n" + resaved.dump());
  }
  fuzz::RequireNothingNew(before, "a project");
  return 0;
}
