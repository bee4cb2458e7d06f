// The separable blur of a 1920 × 1080 coverage plane at small, medium and large sigma on one
// thread, against OpenCV's GaussianBlur of the same plane (one thread, black border), and
// at sigma 8 banded over every processor (our own threads, as a host without
// iterate_generic runs it) against its own one-thread time.
#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/goal_table.h"
#include "textfx/common/render/blur.h"
#include "textfx/common/threads/parallel_for.h"

namespace {

constexpr A_long kWidth = 1920;
constexpr A_long kHeight = 1080;

// Mostly 0 and 255 with some greys, as glyph coverage looks.
std::vector<Qor::Cadra_Int> Coverage() {
  // The cast comes first so that the product is worked out in size_t: 1920 × 1080 = 2,073,600
  // values.
  std::vector<Qor::Cadra_Int> plane(static_cast<size_t>(kWidth) * kHeight);
  // A fixed start value gives the same plane on every call, so both blurs work on identical input.
  uint32_t s = 1;
  for (auto& v : plane) {
    s = s * 1664525u + 1013904223u;
    // The top byte picks the value: 0 to 95 become 0, 161 to 255 become 255, and the 65 values
    // from 96 to 160 stay as greys, about a quarter of the plane.
    const uint32_t r = s >> 24;
    v = static_cast<Qor::Cadra_Int>(r < 96 ? 0 : r > 160 ? 255 : r);
  }
  return plane;
}

void OurBlur(benchmark::State& state, float sigma, A_long bands) {
  const std::vector<Qor::Cadra_Int> source = Coverage();
  // The buffers are made before the loop and stay out of the timing. The Cadra_Blur object is
  // built inside it, so its preparation counts as part of the blur.
  std::vector<Qor::Cadra_Int> destination(source.size()), intermediate(source.size());
  const Qor::Cadra_Rect rect{0, kWidth, 0, kHeight};
  const Qor::Cadra_AE_Environ environ{nullptr, 0};
  Qor::SetBandCount(bands);
  for (auto _ : state) {
    Qor::Cadra_Blur blur(environ, source.data(), destination.data(), intermediate.data(), kWidth, kWidth, rect, rect,
                         sigma, kWidth, sigma);
    blur.Run();
    benchmark::DoNotOptimize(destination.data());
    benchmark::ClobberMemory();
  }
  // Puts the band count back to 0, so the one set above does not carry over into benchmarks that
  // run later.
  Qor::SetBandCount(0);
}

void OpenCvBlur(benchmark::State& state, double sigma) {
  std::vector<Qor::Cadra_Int> plane = Coverage();
  cv::setNumThreads(1);
  // This Mat wraps the plane's memory without copying it, so plane must live as long as source
  // does.
  const cv::Mat source(kHeight, kWidth, CV_8UC1, plane.data());
  cv::Mat destination(kHeight, kWidth, CV_8UC1);
  for (auto _ : state) {
    // A size of 0 × 0 makes OpenCV derive the kernel size from sigma.
    cv::GaussianBlur(source, destination, cv::Size(0, 0), sigma, sigma, cv::BORDER_CONSTANT);
    benchmark::DoNotOptimize(destination.data);
    benchmark::ClobberMemory();
  }
}

// The lambda runs while the program's statics are initialised, before main looks for benchmarks to
// run. Its return value just gives the constant something to hold.
const bool registered = [] {
  int order = 10;
  for (int sigma : {2, 8, 32}) {
    const std::string s = std::to_string(sigma);
    korvath_bench::Repeat(
        benchmark::RegisterBenchmark(("blur/sigma " + s + "/ours").c_str(), OurBlur, static_cast<float>(sigma), 1), 7,
        0.2);
    korvath_bench::Repeat(
        benchmark::RegisterBenchmark(("blur/sigma " + s + "/opencv").c_str(), OpenCvBlur, static_cast<double>(sigma)),
        7, 0.2);
    korvath_bench::GoalRow row;
    row.work = "separable blur, 8-bit plane, 1 thread, sigma " + s;
    // Rows find their times by name, so these strings must equal the registered names exactly.
    row.ours = "blur/sigma " + s + "/ours";
    row.anchor = "blur/sigma " + s + "/opencv";
    row.anchor_text = "OpenCV GaussianBlur, 1 thread";
    row.goal = 1.0;
    row.goal_text = "<= 1.0x";
    row.order = order++;
    korvath_bench::AddGoalRow(row);
  }
  const A_long cores = korvath_bench::Cores();
  korvath_bench::Repeat(benchmark::RegisterBenchmark("blur/sigma 8/every processor", OurBlur, 8.0f, cores), 7, 0.2);
  korvath_bench::GoalRow row;
  row.work = "blur banded over " + std::to_string(cores) + " threads, sigma 8 (efficiency)";
  row.ours = "blur/sigma 8/every processor";
  // The sigma 8 run registered in the loop serves again as the anchor here.
  row.anchor = "blur/sigma 8/ours";
  row.anchor_text = "the same blur on 1 thread";
  // The lambda is called long after this initialiser returns, so it keeps its own copy of cores.
  // With 8 cores, 8 ms on one thread and 1.25 ms banded give 8 / (1.25 × 8) = 0.8, which just
  // meets the goal.
  row.figure = [cores](double ours, double anchor) { return korvath_bench::Efficiency(ours, anchor, cores); };
  row.at_most = false;
  row.goal = 0.8;
  row.goal_text = ">= 0.8";
  row.order = order;
  korvath_bench::AddGoalRow(row);
  return true;
}();

}  // namespace
