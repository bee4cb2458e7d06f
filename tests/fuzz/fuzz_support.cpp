// The fuzz targets' shared support.
#include "tests/fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "host/host_state.h"
#include "platform/live_objects.h"

namespace fuzz {
namespace {

// Prepares the process-wide state the targets rely on, then checks each input against it. Started
// makes the scratch folder and its registry before it loads a module, and keeps the module for
// later inputs. A target takes the counts from Now before it creates an instance and hands them to
// RequireNothingNew once that instance is gone. Failed checks end in Fail, which aborts the
// process.
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string PluginsFolder() {
  const char* folder = std::getenv("KORVATH_PLUGINS");
  return folder != nullptr ? folder : "build/plugins";
}

}  // namespace

void Fail(const std::string& what) {
  std::fprintf(stderr, "fuzz target: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

const std::vector<std::string>& TextEffects() {
  static const std::vector<std::string> names = {"Glintara", "Dravix",  "Quillon",  "Phosvel",
                                                 "Torvane",  "Morphel", "Latticor", "Wranglet"};
  return names;
}

const std::string& ScratchFolder() {
  // The initialiser runs once per process, so the folder, the registry file and the environment
  // variable are set up together on the first call.
  static const std::string folder = [] {
    namespace fs = std::filesystem;
    const fs::path path = fs::temp_directory_path() / ("korvath-fuzz-" + std::to_string(::getpid()));
    std::error_code error;
    // Clears what an earlier process with the same id may have left; the error is ignored.
    fs::remove_all(path, error);
    fs::create_directories(path);
    // The exit handler must be a lambda without captures, so the path is static. It is constructed
    // before the handler is registered, so it is destroyed only after the handler has run.
    static const fs::path removed_at_exit = path;
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(removed_at_exit, ignored);
    });
    const std::string registry = (path / "fonts.registry").string();
    std::ofstream out(registry, std::ios::binary);
    out << "[SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts]\n"
        << "\"DejaVu Sans (TrueType)\" = sz \"" << kDejaVuSans << "\"\n"
        << "\"Fuzz Sans (TrueType)\" = sz \"" << (path / "fuzz.ttf").string() << "\"\n"
        << "[font families]\n"
        << "\"DejaVu Sans\" \"DejaVu Sans\" \"Book\"\n"
        << "\"Fuzz Sans\" \"Fuzz Sans\" \"Regular\"\n";
    // Closed first, so that the whole text is on file before the variable names it.
    out.close();
    setenv("KORVATH_REGISTRY", registry.c_str(), 1);
    return path.string();
  }();
  return folder;
}

std::string WriteScratchFile(const std::string& name, std::string_view bytes) {
  const std::string path = ScratchFolder() + "/" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the check below also catches a write that fails only at that
  // point.
  out.close();
  if (!out) Fail("cannot write " + path);
  return path;
}

host::Effect& Started(const std::string& name) {
  static std::map<std::string, std::unique_ptr<host::Effect>> effects;
  // A new name gives a null entry, which the block below fills; later calls skip the load and only
  // clear the messages and the log.
  auto& effect = effects[name];
  if (!effect) {
    ScratchFolder();  // the registry is in place before a module reads it
    std::string error;
    effect = host::Effect::Load(PluginsFolder() + "/" + name + ".aex", &error);
    if (!effect) Fail("cannot load " + name + ": " + error);
    if (effect->Start() != PF_Err_NONE) Fail("cannot start " + name);
    effect->on_message = nullptr;
  }
  effect->ClearMessages();
  effect->ClearCommandLog();
  return *effect;
}

Holdings Now() {
  const host::Accounting& a = host::State().accounting;
  Holdings h;
  h.handles = a.handles.load();
  h.locked = a.locked_handles.load();
  h.worlds = a.worlds.load();
  h.params = a.param_checkouts.load();
  h.paths = a.path_checkouts.load();
  h.suites = a.suites.load();
  h.platform_objects = platform::LiveObjectCount();
  return h;
}

// The counts must be equal, so one that fell since the first reading fails just like one that
// rose.
void RequireNothingNew(const Holdings& before, const char* after) {
  const Holdings now = Now();
  if (now.handles == before.handles && now.locked == before.locked && now.worlds == before.worlds &&
      now.params == before.params && now.paths == before.paths && now.suites == before.suites &&
      now.platform_objects == before.platform_objects)
    return;
  Fail(std::string("held after ") + after + ": " + host::State().accounting.Outstanding() + "; platform objects " +
       std::to_string(now.platform_objects) + " (before " + std::to_string(before.platform_objects) + ")");
}

std::string StoredText(std::string_view text) {
  // The length is given because the bytes contain NULs: 8 leading bytes, 12 for the family and 5
  // for the style, each with its NUL, make 25. The literal is split before the D, which would
  // otherwise be read as another hex digit of the escape.
  return std::string("\x06\x01\0\0\0\0\0\x01" "DejaVu Sans\0Book\0", 25) + std::string(text);
}

host::CompSettings SmallComp() {
  host::CompSettings comp;
  comp.width = 96;
  comp.height = 64;
  comp.frame_rate = 10;
  comp.duration = 1;
  return comp;
}

std::unique_ptr<host::Instance> NewInstance(host::Effect& effect, const host::CompSettings& comp) {
  std::string error;
  return host::Instance::Create(effect, comp, host::LayerSource{}, {}, &error);
}

void RenderStoreReload(host::Effect& effect, host::Instance& instance) {
  // The results of these renders are not checked: an input may make a frame fail, and the store is
  // still tried.
  for (A_long frame : {0, 2}) instance.RenderFrame(frame);
  std::string stored;
  bool has = false;
  if (instance.StoreSequenceData(&stored, &has) != PF_Err_NONE) return;  // refused, with its message
  if (!has) return;
  auto again = NewInstance(effect, instance.Comp());
  Require(again != nullptr, "a second instance could not be made");
  // From here on failure is fatal, since these bytes were written by the effect itself and not
  // taken from the input.
  if (again->Restore(&stored) != PF_Err_NONE) Fail("stored sequence data does not load again");
  again->RenderFrame(1);
  std::string restored;
  // The call stands left of the &&, so has is tested only after this store has set it.
  Require(again->StoreSequenceData(&restored, &has) == PF_Err_NONE && has, "reloaded sequence data is not stored");
  Require(restored == stored, "reloaded sequence data stores other bytes");
}

}  // namespace fuzz
