// The host session the benchmarks render through: the plug-ins folder beside the benchmark
// program, the fonts fixture for the text effects, and effects loaded once per program.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/effect.h"
#include "host/instance.h"
#include "host/world.h"

namespace korvath_bench {

using Values = std::vector<std::pair<std::string, nlohmann::json>>;

// build/ (the folder that holds bench/, plugins/ and host/cli/).
std::string BuildFolder();
// The source tree (fixtures).
std::string SourceFolder();

// The started effect of a plug-in ("Gradient" for Gradient.aex), loaded on first use.
host::Effect& EffectNamed(const std::string& name);

// A set-up instance at 1920 × 1080 (or the comp given) with the values set; the text effects'
// dialog answered with DejaVu Sans and the text.
std::unique_ptr<host::Instance> MakeInstance(const std::string& effect, host::CompSettings comp, const Values& values,
                                             const std::string& text = "", std::vector<host::Mask> masks = {});

host::CompSettings FullHd(bool deep);

// One RENDER of the instance at the frame into an output world it keeps (the module's work
// alone: no output world made by the host).
class RenderInto {
 public:
  explicit RenderInto(host::Instance& instance);
  // False (and the benchmark's error set by the caller) when the render failed.
  bool Frame(A_long frame);
  host::World& Output() { return output_; }

 private:
  host::Instance& instance_;
  host::World output_;
};

}  // namespace korvath_bench
