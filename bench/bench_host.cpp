// The benchmarks' host session.
#include "bench/bench_host.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "host/host_state.h"

namespace korvath_bench {

// The program sits at build/bench/PROGRAM, so taking the parent folder twice gives build/. When
// the link cannot be read, the result is "..", which is relative to the working directory.
std::string BuildFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string("..") : self.parent_path().parent_path().string();
}

std::string SourceFolder() { return KORVATH_SOURCE_DIR; }

host::Effect& EffectNamed(const std::string& name) {
  static std::map<std::string, std::unique_ptr<host::Effect>> effects;
  // operator[] makes an empty entry for a new name, so a load that fails leaves null and a later
  // call tries again. The map owns the effects, and the references handed out stay valid as more
  // are added.
  auto& effect = effects[name];
  if (!effect) {
    // The text effects' fonts: DejaVu Sans from the registry fixture.
    setenv("KORVATH_REGISTRY", (SourceFolder() + "/tests/fixtures/registry/fonts.registry").c_str(), 0);
    // The last argument of 0 keeps a value that the environment already has.
    setenv("KORVATH_FONTS_DIR", "/usr/share/fonts/truetype/dejavu/", 0);
    std::string error;
    effect = host::Effect::Load(BuildFolder() + "/plugins/" + name + ".aex", &error);
    if (!effect) throw std::runtime_error("cannot load " + name + ": " + error);
    if (effect->Start() != PF_Err_NONE) throw std::runtime_error("cannot start " + name);
  }
  return *effect;
}

host::CompSettings FullHd(bool deep) {
  host::CompSettings comp;
  comp.width = 1920;
  comp.height = 1080;
  comp.deep = deep;
  comp.duration = 400;  // seconds: frames far into a replay exist
  return comp;
}

std::unique_ptr<host::Instance> MakeInstance(const std::string& effect, host::CompSettings comp, const Values& values,
                                             const std::string& text, std::vector<host::Mask> masks) {
  std::string error;
  auto inst = host::Instance::Create(EffectNamed(effect), comp, host::LayerSource{}, std::move(masks), &error);
  if (!inst) throw std::runtime_error(effect + ": " + error);
  // The answers are in place before Setup, ready if sequence setup asks for them.
  if (!text.empty()) {
    inst->dialog_answers = {{"fonts", nlohmann::json::array({{{"family", "DejaVu Sans"}, {"style", "Book"}}})},
                            {"text", text}};
  }
  if (inst->Setup() != PF_Err_NONE) throw std::runtime_error(effect + ": sequence setup failed");
  // Values go in after Setup, in the order given, and the first one refused throws with its name.
  for (const auto& [name, value] : values)
    if (!inst->SetValue(name, value, &error)) throw std::runtime_error(effect + " " + name + ": " + error);
  return inst;
}

// The instance is held by reference and must outlive this object. The output world takes its input
// size and the comp's depth once, so later frames allocate none here.
RenderInto::RenderInto(host::Instance& instance) : instance_(instance) {
  output_.Allocate(instance.InputWorld().Width(), instance.InputWorld().Height(), instance.Comp().deep, true);
}

bool RenderInto::Frame(A_long frame) {
  // The time must be set before the command is sent, since Send is not given the frame.
  instance_.current_time = instance_.TimeOfFrame(frame);
  return instance_.Send(PF_Cmd_RENDER, nullptr, &output_.Def()).err == PF_Err_NONE;
}

}  // namespace korvath_bench
