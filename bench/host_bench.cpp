// The host's own work, measured through the host library and program as they are: writing a
// 1920 × 1080 frame as PNG in 8 and 16 bits against their time budgets, and `korvath render`
// of 60 frames against the same frames rendered and written one after another in this
// process (the speed-up over that serial run, per processor).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/bench_host.h"
#include "bench/goal_table.h"
#include "host/png_io.h"

namespace korvath_bench {
namespace {

std::string TempFolder(const std::string& stem) {
  const std::filesystem::path p =
      std::filesystem::temp_directory_path() / ("korvath-bench-" + stem + "-" + std::to_string(getpid()));
  std::filesystem::create_directories(p);
  return p.string();
}

void WriteFrame(benchmark::State& state, bool deep) {
  auto inst = MakeInstance("Gradient", FullHd(deep), {});
  host::RenderResult frame = inst->RenderFrame(0);
  if (!frame.output) {
    state.SkipWithError("the render failed");
    return;
  }
  const std::string folder = TempFolder("png");
  const std::string path = folder + "/frame.png";
  for (auto _ : state) {
    std::string error;
    if (!host::WritePng(*frame.output, path, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  std::filesystem::remove_all(folder);
}

constexpr int kFrames = 60;
constexpr const char* kSize = "960x540";

// korvath render of 60 Gradient frames at 960 × 540, 8 bits, as a user runs it.
void KorvathRender(benchmark::State& state) {
  const std::string folder = TempFolder("render");
  const std::string command = BuildFolder() + "/host/cli/korvath --plugins " + BuildFolder() +
                              "/plugins render Gradient --frames 0-" + std::to_string(kFrames - 1) + " --size " +
                              kSize + " --out " + folder + "/{name}_{frame}.png > /dev/null 2>&1";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("korvath render failed");
      break;
    }
  }
  std::filesystem::remove_all(folder);
}

// The same frames one after another: render, then write.
void SerialRender(benchmark::State& state) {
  const std::string folder = TempFolder("serial");
  host::CompSettings comp;
  comp.width = 960;
  comp.height = 540;
  comp.duration = 10;
  for (auto _ : state) {
    auto inst = MakeInstance("Gradient", comp, {});
    for (int f = 0; f < kFrames; ++f) {
      host::RenderResult r = inst->RenderFrame(f);
      std::string error;
      if (!r.output || !host::WritePng(*r.output, folder + "/Gradient_" + std::to_string(f) + ".png", &error)) {
        state.SkipWithError("a frame failed");
        break;
      }
    }
  }
  std::filesystem::remove_all(folder);
}

const bool registered = [] {
  for (bool deep : {false, true}) {
    const std::string name = deep ? "png/write 16-bit" : "png/write 8-bit";
    benchmark::RegisterBenchmark(name.c_str(), WriteFrame, deep)
        ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(5)->ReportAggregatesOnly(true);
    AddBudgetRow(deep ? 26 : 25, deep ? "writing a PNG frame, 16-bit" : "writing a PNG frame, 8-bit", name,
              deep ? 40 : 25);
  }
  benchmark::RegisterBenchmark("korvath/render 60 frames", KorvathRender)
      ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
  benchmark::RegisterBenchmark("serial/60 frames", SerialRender)
      ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
  GoalRow row;
  row.work = "korvath render, 60 frames 960 x 540, speed-up per core";
  row.ours = "korvath/render 60 frames";
  row.anchor = "serial/60 frames";
  row.anchor_text = "the frames one after another";
  row.figure = [](double ours, double anchor) { return anchor / ours / Cores(); };
  row.at_most = false;
  row.goal = 0.7;
  row.goal_text = ">= 0.7";
  row.order = 28;
  AddGoalRow(row);
  return true;
}();

}  // namespace
}  // namespace korvath_bench
