// Opening a text effect in a new process with the machine's own fonts (no registry file, no
// Fonts folder setting): loading Glintara, its global setup and a new instance whose dialog
// picks DejaVu Sans, against the same process doing nothing. The fonts' caches are warm
// after the first run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <exception>

#include "bench/bench_host.h"
#include "bench/goal_table.h"

namespace korvath_bench {
namespace {

int OpenTextEffect() {
  unsetenv("KORVATH_REGISTRY");
  unsetenv("KORVATH_FONTS_DIR");
  unsetenv("KORVATH_WINDOWS_DIR");
  try {
    std::string error;
    auto effect = host::Effect::Load(BuildFolder() + "/plugins/Glintara.aex", &error);
    if (!effect || effect->Start() != PF_Err_NONE) return 1;
    auto inst = host::Instance::Create(*effect, host::CompSettings{}, host::LayerSource{}, {}, &error);
    if (!inst) return 1;
    inst->dialog_answers = {{"fonts", nlohmann::json::array({{{"family", "DejaVu Sans"}, {"style", "Book"}}})},
                            {"text", "Text"}};
    if (inst->Setup() != PF_Err_NONE) return 1;
    inst.reset();
    effect->Shutdown();
    return 0;
  } catch (const std::exception&) {
    return 1;
  }
}

int DoNothing() { return 0; }

void InNewProcess(benchmark::State& state, const char* flag) {
  for (auto _ : state) {
    if (!RunProgramMode(flag)) {
      state.SkipWithError("the process failed");
      break;
    }
  }
}

const bool registered = [] {
  AddProgramMode("--open-text-effect", OpenTextEffect);
  AddProgramMode("--do-nothing", DoNothing);
  for (const char* flag : {"--open-text-effect", "--do-nothing"}) {
    Repeat(benchmark::RegisterBenchmark((std::string("process") + flag).c_str(), InNewProcess, flag), 5, 0.5);
  }
  GoalRow row;
  row.work = "opening a text effect, warm font caches";
  row.ours = "process--open-text-effect";
  row.anchor = "process--do-nothing";
  row.anchor_text = "the process doing nothing";
  row.figure = [](double ours, double anchor) { return ours - anchor; };
  row.goal = 20;
  row.goal_text = "<= 20 ms more";
  row.order = 40;
  AddGoalRow(row);
  return true;
}();

}  // namespace
}  // namespace korvath_bench
