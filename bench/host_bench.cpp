// The host's own work, measured through the host library and program as they are: writing a
// 1920 × 1080 frame as PNG in 8 and 16 bits against their time budgets, and `korvath render`
// of 60 Huetrail frames with a job a processor against the same command with one job (the
// speed-up over that serial run, per processor; one thread a job in both).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

// A project a user renders many frames of, where each frame's own work dominates: Huetrail
// drawing along a curved mask at 480 x 270, 8 bits.
std::string HuetrailProject(const std::string& folder) {
  const std::string path = folder + "/huetrail.json";
  std::ofstream(path) << R"({"comp": {"width": 480, "height": 270, "duration": 10},
    "masks": [{"id": 1, "name": "Mask 1", "closed": false, "keys": [{"time": 0, "vertices": [
      {"x": 60, "y": 225, "in": [60, 225], "out": [150, 30]},
      {"x": 420, "y": 75, "in": [330, 250], "out": [420, 75]}]}]}],
    "effect": {"match_name": "QOR_HUETRAIL", "params": {"Path": 1, "Line Width": 50}}})";
  return path;
}

// korvath render of the 60 frames as a user runs it, each job on one thread: jobs = 1 is the
// serial run, jobs = the processor count the concurrent one.
void KorvathRender(benchmark::State& state, int jobs) {
  const std::string folder = TempFolder("render" + std::to_string(jobs));
  const std::string command = BuildFolder() + "/host/cli/korvath --plugins " + BuildFolder() + "/plugins render " +
                              HuetrailProject(folder) + " --frames 0-" + std::to_string(kFrames - 1) +
                              " --jobs " + std::to_string(jobs) + " --threads 1 --out " + folder +
                              "/{frame}.png > /dev/null 2>&1";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("korvath render failed");
      break;
    }
  }
  std::filesystem::remove_all(folder);
}

const bool registered = [] {
  for (bool deep : {false, true}) {
    const std::string name = deep ? "png/write 16-bit" : "png/write 8-bit";
    Repeat(benchmark::RegisterBenchmark(name.c_str(), WriteFrame, deep), 5, 0.5);
    AddBudgetRow(deep ? 26 : 25, deep ? "writing a PNG frame, 16-bit" : "writing a PNG frame, 8-bit", name,
              deep ? 40 : 25);
  }
  Repeat(benchmark::RegisterBenchmark("korvath/render 60 frames, a job a processor", KorvathRender, Cores()), 3, 0);
  Repeat(benchmark::RegisterBenchmark("korvath/render 60 frames, 1 job", KorvathRender, 1), 3, 0);
  GoalRow row;
  row.work = "korvath render, Huetrail 60 frames 480 x 270, speed-up per core";
  row.ours = "korvath/render 60 frames, a job a processor";
  row.anchor = "korvath/render 60 frames, 1 job";
  row.anchor_text = "--jobs 1 --threads 1";
  row.figure = [](double ours, double anchor) { return Efficiency(ours, anchor, Cores()); };
  row.at_most = false;
  row.goal = 0.7;
  row.goal_text = ">= 0.7";
  row.order = 28;
  AddGoalRow(row);
  return true;
}();

}  // namespace
}  // namespace korvath_bench
