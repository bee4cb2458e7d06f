// Time per frame of the separable blur over a 1920×1080 coverage plane, at small, medium and
// large sigma, on one band and on one band per processor (our own threads, as a host
// without iterate_generic runs it).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/thread.h"
#include "textfx/common/render/blur.h"
#include "textfx/common/threads/parallel_for.h"

namespace {

constexpr A_long kWidth = 1920;
constexpr A_long kHeight = 1080;

void BM_Blur(benchmark::State& state) {
  const float sigma = static_cast<float>(state.range(0)) / 10.0f;
  const A_long bands = state.range(1) == 0 ? static_cast<A_long>(platform::ProcessorCount()) : 1;
  std::vector<Qor::Cadra_Int> source(static_cast<size_t>(kWidth) * kHeight);
  uint32_t s = 1;
  for (auto& v : source) {
    s = s * 1664525u + 1013904223u;
    v = (s >> 24) < 128 ? 0 : 255;
  }
  std::vector<Qor::Cadra_Int> destination(source.size()), intermediate(source.size());
  const Qor::Cadra_Rect rect{0, kWidth, 0, kHeight};
  const Qor::Cadra_AE_Environ environ{nullptr, 0};
  Qor::SetBandCount(bands);
  for (auto _ : state) {
    Qor::Cadra_Blur blur(environ, source.data(), destination.data(), intermediate.data(), kWidth, kWidth, rect,
                         rect, sigma, kWidth, sigma);
    blur.Run();
    benchmark::DoNotOptimize(destination.data());
    benchmark::ClobberMemory();
  }
  Qor::SetBandCount(0);
  state.SetLabel(bands == 1 ? "1 thread" : std::to_string(bands) + " threads");
}

// sigma × 10 (small 1.0, medium 5.0, large 20.0); 1 = one thread, 0 = every processor.
BENCHMARK(BM_Blur)
    ->ArgNames({"sigma_x10", "single"})
    ->ArgsProduct({{10, 50, 200}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
