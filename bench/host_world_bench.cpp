// The host's world services at 1920×1080: transform_world of a mostly transparent drawing
// world (as the grid generators composite theirs), fill, and writing a frame to PNG.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "bench/bench_host.h"
#include "host/effect.h"
#include "host/host_state.h"
#include "host/png_io.h"
#include "host/project.h"
#include "host/world.h"

namespace {

constexpr A_long kWidth = 1920;
constexpr A_long kHeight = 1080;

// A world of sparse opaque strokes on transparent black, side × side.
void DrawWorld(host::World& w, A_long side, bool deep) {
  w.Allocate(side, side, deep, true);
  // Every 37th row becomes a stroke. At a side of 2208 that is 60 rows, under 3 % of the world.
  for (A_long y = 0; y < side; y += 37)
    for (A_long x = 0; x < side; ++x) {
      // Alpha comes first in both pixel types, and full alpha is 32768 in 16 bits against 255 in
      // 8.
      if (deep)
        w.At<PF_Pixel16>(x, y) = {32768, 30000, 2000, 9000};
      else
        w.At<PF_Pixel>(x, y) = {255, 230, 20, 70};
    }
}

// range(0): 8 or 16 bits; range(1): rotation in degrees; range(2): threads (0: processors).
void BM_TransformWorld(benchmark::State& state) {
  const bool deep = state.range(0) == 16;
  // The thread switch is shared host state, so it is put back to 0 after the loop for the
  // benchmarks that follow.
  host::State().switches.threads = static_cast<int>(state.range(2));
  PF_UtilCallbacks u{};
  host::InstallWorldCallbacks(u);
  host::World src;
  DrawWorld(src, 2208, deep);
  host::World dst;
  dst.Allocate(kWidth, kHeight, deep, true);
  // Degrees to radians: 30 becomes about 0.524, giving a cosine of 0.866 and a sine of 0.5.
  const double a = state.range(1) * 3.14159265358979 / 180;
  PF_FloatMatrix m{};
  m.mat[0][0] = std::cos(a);
  m.mat[0][1] = std::sin(a);
  m.mat[1][0] = -std::sin(a);
  m.mat[1][1] = std::cos(a);
  // The third row holds the shift. The source is 2208 on a side, so (2208 - 1920) / 2 = 144 and
  // (2208 - 1080) / 2 = 564 would centre the unrotated frame in it. The extra 0.25 and 0.5 make
  // samples fall between source pixels.
  m.mat[2][0] = -144.25;
  m.mat[2][1] = -564.5;
  m.mat[2][2] = 1;
  // Opacity is given at full for both depths, 255 for 8 bits and PF_MAX_CHAN16 for 16.
  PF_CompositeMode mode{PF_Xfer_IN_FRONT, 456321, 255, false, PF_MAX_CHAN16};
  for (auto _ : state) {
    // The true after the matrix count says that the matrix maps source to destination. The
    // destination is not cleared between iterations, so each composite lands on the one before.
    u.transform_world(nullptr, PF_Quality_HI, PF_MF_Alpha_STRAIGHT, PF_Field_FRAME, &src.Def(), &mode, nullptr, &m, 1,
                      true, &dst.Def().extent_hint, &dst.Def());
    benchmark::ClobberMemory();
  }
  host::State().switches.threads = 0;
}
// Every combination is run: 2 depths × 2 rotations × 2 thread settings = 8 benchmarks.
BENCHMARK(BM_TransformWorld)->ArgsProduct({{8, 16}, {0, 30}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Fill(benchmark::State& state) {
  PF_UtilCallbacks u{};
  host::InstallWorldCallbacks(u);
  host::World dst;
  dst.Allocate(kWidth, kHeight, state.range(0) == 16, true);
  for (auto _ : state) {
    // In the SDK's terms a null colour means transparent black and a null rectangle means the
    // whole world.
    u.fill(nullptr, nullptr, nullptr, &dst.Def());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Fill)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

// A frame with smooth gradients and sparse detail, written to a temporary file.
void BM_WritePng(benchmark::State& state) {
  const bool deep = state.range(0) == 16;
  host::World w;
  w.Allocate(kWidth, kHeight, deep, true);
  for (A_long y = 0; y < kHeight; ++y)
    for (A_long x = 0; x < kWidth; ++x) {
      // Red rises along x and green along y, each from 0 to 254: 1919 × 255 / 1920 rounds down to
      // 254.
      unsigned r = static_cast<unsigned>(x * 255 / kWidth), g = static_cast<unsigned>(y * 255 / kHeight);
      // Blue is a checkerboard of 64-pixel squares, which puts hard edges into the smooth
      // gradients.
      unsigned b = (x / 64 + y / 64) % 2 ? 200u : 40u;
      // Scaling by 128 keeps 16-bit values within 32768: the largest green is 254 × 128 + 6 =
      // 32518. The x % 7 term varies the low bits from pixel to pixel.
      if (deep)
        w.At<PF_Pixel16>(x, y) = {32768, static_cast<A_u_short>(r * 128), static_cast<A_u_short>(g * 128 + x % 7),
                                  static_cast<A_u_short>(b * 128)};
      else
        w.At<PF_Pixel>(x, y) = {255, static_cast<A_u_char>(r), static_cast<A_u_char>(g), static_cast<A_u_char>(b)};
    }
  std::string path = (std::filesystem::temp_directory_path() / "korvath_bench_frame.png").string();
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(host::WritePng(w, path, &error));
  std::filesystem::remove(path);
}
BENCHMARK(BM_WritePng)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

namespace {

// One frame of an effect at its defaults, 1920×1080, through the host (RENDER only).
// range(0): 0 Filamo, 1 Streakon; range(1): threads (0: processors).
void BM_RenderDefaults(benchmark::State& state) {
  // The order must match the meaning of range(0), which indexes this array.
  static const char* const kModules[] = {"Filamo.aex", "Streakon.aex"};
  host::State().switches.threads = static_cast<int>(state.range(1));
  std::string error;
  auto effect = host::Effect::Load(korvath_bench::BuildFolder() + "/plugins/" + kModules[state.range(0)], &error);
  if (!effect || effect->Start() != PF_Err_NONE) {
    state.SkipWithError(error.c_str());
    return;
  }
  host::Project project;
  project.comp.width = kWidth;
  project.comp.height = kHeight;
  {
    // The inner block destroys the opened project and its instance before the effect is shut down
    // below.
    host::OpenedProject opened = host::OpenProject(*effect, project);
    A_long frame = 10;
    // The frame number goes up with each iteration, so no frame is rendered twice within a run.
    for (auto _ : state) benchmark::DoNotOptimize(opened.instance->RenderFrame(frame++));
  }
  effect->Shutdown();
  host::State().switches.threads = 0;
}
BENCHMARK(BM_RenderDefaults)->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
