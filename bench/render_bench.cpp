// Effects rendered through the host at 1920 × 1080, each against its anchor in the same run:
// Gradient against a copy of the frame, Glintara against FreeType rasterising its glyphs
// plus a copy of the frame, Huetrail, Filamo and Streakon against their time budgets, a far
// Dravix frame against a near one, and the host's own share of a frame outside RENDER.
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_host.h"
#include "bench/goal_table.h"
#include "host/host_state.h"

namespace korvath_bench {
namespace {

// 100 characters of running text.
const std::string kHundredCharacters =
    "The quick brown fox jumps over the lazy dog while five boxing wizards jump quickly past the old mill";

// Host iteration threads for the benchmark's life (0: one per processor).
class HostThreads {
 public:
  // The initialiser list saves the old count before the body overwrites it. The destructor puts it
  // back however the scope is left, including after a failed render.
  explicit HostThreads(int threads) : saved_(host::State().switches.threads) { host::State().switches.threads = threads; }
  ~HostThreads() { host::State().switches.threads = saved_; }

 private:
  int saved_;
};

// The thread count and the output world are set up before the loop, so the timing covers the
// RENDER calls alone. Each iteration renders the same frame again, into the same world.
void RenderFrames(benchmark::State& state, host::Instance& inst, int threads, A_long frame = 0) {
  HostThreads use(threads);
  RenderInto render(inst);
  for (auto _ : state) {
    if (!render.Frame(frame)) {
      state.SkipWithError("the render failed");
      break;
    }
    benchmark::ClobberMemory();
  }
}

void Gradient(benchmark::State& state, int threads) {
  auto inst = MakeInstance("Gradient", FullHd(true), {});
  RenderFrames(state, *inst, threads);
}

// Unlike RenderFrames, this times the whole of RenderFrame, whose result carries its own output
// world. The difference from the "gradient/16-bit" benchmark is the host's share of a frame.
void GradientThroughTheHost(benchmark::State& state) {
  auto inst = MakeInstance("Gradient", FullHd(true), {});
  for (auto _ : state) {
    host::RenderResult r = inst->RenderFrame(0);
    if (r.err != PF_Err_NONE) {
      state.SkipWithError("the render failed");
      break;
    }
    benchmark::DoNotOptimize(r.output.get());
  }
}

void CopyFrame(benchmark::State& state, bool deep) {
  // Four channels take 8 bytes a pixel in 16 bits and 4 in 8 bits, so a deep frame is 16,588,800
  // bytes.
  const size_t bytes = size_t{1920} * 1080 * (deep ? 8 : 4);
  // Filling both buffers touches their memory before the loop, which keeps first-use page faults
  // out of the timing.
  std::vector<char> from(bytes, 1), to(bytes, 2);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::ClobberMemory();
  }
}

void Glintara(benchmark::State& state) {
  auto inst = MakeInstance("Glintara", FullHd(true), {}, kHundredCharacters);
  RenderFrames(state, *inst, 0);
}

// The same 100 glyphs at Glintara's default 16 pixels, outlines loaded and rasterised to
// 8-bit coverage, then one copy of the 16-bit frame.
void FreeTypeGlyphsAndCopy(benchmark::State& state) {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  if (FT_Init_FreeType(&library) != 0 ||
      FT_New_Face(library, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, &face) != 0) {
    state.SkipWithError("no DejaVu Sans");
    return;
  }
  // Sizes are in 64ths of a point, and at 72 dpi a point is one pixel, so 16 * 64 asks for 16
  // pixels.
  FT_Set_Char_Size(face, 16 * 64, 16 * 64, 72, 72);
  const size_t bytes = size_t{1920} * 1080 * 8;
  std::vector<char> from(bytes, 1), to(bytes, 2);
  for (auto _ : state) {
    // The text is plain ASCII, so each byte is also its character code.
    for (unsigned char c : kHundredCharacters) {
      // Each load reuses the face's single glyph slot, so a glyph must be rendered before the next
      // one is loaded. Nothing is cached between iterations: outlines are loaded and rasterised
      // anew.
      if (FT_Load_Char(face, c, FT_LOAD_NO_HINTING | FT_LOAD_PEDANTIC) == 0)
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL);
    }
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::ClobberMemory();
  }
  // The face goes first, because closing the library also destroys the faces still open in it.
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}

host::Mask CurvedMask() {
  host::Mask m;
  m.id = 1;
  m.name = "Mask 1";
  // An open path, so its two vertices make one segment and no second one leads back to the start.
  m.closed = false;
  // One cubic across the frame.
  m.keys.push_back({0.0, {{240, 900, 240, 900, 600, 120}, {1680, 300, 1320, 1000, 1680, 300}}});
  return m;
}

void Huetrail(benchmark::State& state) {
  // The Path value of 1 matches the id that CurvedMask gives its mask.
  auto inst = MakeInstance("Huetrail", FullHd(false), {{"Path", 1}, {"Line Width", 200}}, "", {CurvedMask()});
  RenderFrames(state, *inst, 0);
}

void Generator(benchmark::State& state, const char* name) {
  auto inst = MakeInstance(name, FullHd(false), {});
  RenderFrames(state, *inst, 0);
}

// The frame is passed on to RenderFrames. The 400-second comp from FullHd leaves room for frame
// 8000 at any rate above 20 frames a second.
void Dravix(benchmark::State& state, A_long frame) {
  auto inst = MakeInstance("Dravix", FullHd(false), {}, "Streams of falling text");
  RenderFrames(state, *inst, 0, frame);
}

const bool registered = [] {
  Repeat(benchmark::RegisterBenchmark("gradient/16-bit 1 thread", Gradient, 1), 7, 0.2);
  Repeat(benchmark::RegisterBenchmark("memcpy/16-bit frame", CopyFrame, true), 7, 0.2);
  // The values follow the member order of GoalRow: 0 is the unused fixed anchor time, nullptr asks
  // for the plain ratio and true means "at most". Reordering that struct's members would break
  // these rows.
  AddGoalRow({"Gradient render, 16-bit, 1 thread", "gradient/16-bit 1 thread", "memcpy/16-bit frame", 0,
              "memcpy of the frame", nullptr, true, 3.0, "<= 3x", 20});

  Repeat(benchmark::RegisterBenchmark("glintara/100 characters 16-bit", Glintara), 7, 0.2);
  Repeat(benchmark::RegisterBenchmark("freetype/100 glyphs + memcpy", FreeTypeGlyphsAndCopy), 7, 0.2);
  AddGoalRow({"Glintara, 100 characters, 16-bit", "glintara/100 characters 16-bit", "freetype/100 glyphs + memcpy",
              0, "FreeType same glyphs + memcpy", nullptr, true, 2.0, "<= 2x", 21});

  // A minimum time of 0 gives one iteration a repetition, so this slow render runs three times in
  // all.
  Repeat(benchmark::RegisterBenchmark("huetrail/mask 8-bit", Huetrail), 3, 0);
  AddBudgetRow(22, "Huetrail with a mask, " + std::to_string(Cores()) + " threads", "huetrail/mask 8-bit", 150);

  Repeat(benchmark::RegisterBenchmark("filamo/defaults", Generator, "Filamo"), 5, 0.2);
  Repeat(benchmark::RegisterBenchmark("streakon/defaults", Generator, "Streakon"), 5, 0.2);
  // Orders 25, 26 and 28 belong to rows from host_bench.cpp, which print between the ones added
  // here.
  AddBudgetRow(23, "Filamo at its defaults", "filamo/defaults", 25);
  AddBudgetRow(24, "Streakon at its defaults", "streakon/defaults", 25);

  Repeat(benchmark::RegisterBenchmark("gradient/16-bit through the host", GradientThroughTheHost), 7, 0.2);
  Repeat(benchmark::RegisterBenchmark("gradient/16-bit", Gradient, 0), 7, 0.2);
  // The figure is the part of the whole frame spent outside RENDER: 10.1 ms through the host
  // against 10 ms alone gives 0.1 / 10.1, just under 0.01.
  AddGoalRow({"host outside RENDER, Gradient 16-bit, " + std::to_string(Cores()) + " threads",
              "gradient/16-bit through the host", "gradient/16-bit", 0, "RENDER alone",
              [](double ours, double anchor) { return (ours - anchor) / ours; }, true, 0.01, "<= 1 % of the frame",
              27});

  Repeat(benchmark::RegisterBenchmark("dravix/frame 1000", Dravix, 1000), 3, 0);
  Repeat(benchmark::RegisterBenchmark("dravix/frame 8000", Dravix, 8000), 3, 0);
  // Frame 8000 replays eight times as many frames as frame 1000, so a cost that grows evenly gives
  // about 8x. The goal of 9x leaves a little room above that.
  AddGoalRow({"Dravix frame 8000 (replay from frame 0)", "dravix/frame 8000", "dravix/frame 1000", 0,
              "Dravix frame 1000", nullptr, true, 9.0, "<= 9x", 30});
  return true;
}();

}  // namespace
}  // namespace korvath_bench
