// The three grid generator modules through the host: their descriptors, global setup, the
// one input-layer parameter, a render, the arena's failure paths with nothing left behind, and
// what the line generators draw when the host refuses a checkout.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/effect.h"
#include "host/instance.h"
#include "tests/support/host_fixture.h"
#include "tests/support/test_paths.h"

namespace {

// Loads the grid generators through the host and checks what comes back: descriptor fields, error
// codes, counters and pixels. The first two tests walk kModules; the other two carry case tables
// of their own, with settings given by disk id. Instances and their frames live in an inner block,
// so they are gone before Shutdown is called on the effect. Refusals are injected through the
// switches in host::State(), which outlive a single render, so a test that sets one resets it
// before it expects normal rendering again. Inked and Same reduce frames to a count and a yes or
// no.
struct GridModule {
  const char* name;
  A_u_long flags;
};
// The flags are compared as a whole, so a bit gained or lost in a module's global_out_flags fails
// the test. Tessly's value is the others' 0x46 plus 0x8000.
const GridModule kModules[] = {{"Tessly", 0x8046}, {"Filamo", 0x46}, {"Streakon", 0x46}};

class GridModulesTest : public host_test::HostTest {};

TEST_F(GridModulesTest, DescriptorsGlobalSetupAndParameters) {
  for (const GridModule& m : kModules) {
    SCOPED_TRACE(m.name);
    std::string error;
    auto effect = host::Effect::Load(host_test::PluginsFolder() + "/" + m.name + ".aex", &error);
    ASSERT_NE(effect, nullptr) << error;
    const host::Descriptor& d = effect->Desc();
    EXPECT_EQ(d.name, m.name);
    EXPECT_EQ(d.category, "Korvath");
    EXPECT_EQ(d.match_name, std::string("Zarn ") + m.name);
    EXPECT_EQ(d.entry_point, "PluginEntry");
    EXPECT_EQ(d.version, 0x99600u);
    EXPECT_EQ(d.global_out_flags, m.flags);
    // The host checks that global setup sets the descriptor's flags.
    ASSERT_EQ(effect->Start(), PF_Err_NONE);
    EXPECT_GT(effect->Params().size(), 1u) << "the input layer and the generator's own parameters";
    EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
  }
}

TEST_F(GridModulesTest, RendersAndFailsCleanlyWithoutAnArena) {
  for (const GridModule& m : kModules) {
    SCOPED_TRACE(m.name);
    std::string error;
    auto effect = host::Effect::Load(host_test::PluginsFolder() + "/" + m.name + ".aex", &error);
    ASSERT_NE(effect, nullptr) << error;
    ASSERT_EQ(effect->Start(), PF_Err_NONE);
    {
      auto inst = NewInstance(*effect);
      ASSERT_NE(inst, nullptr);
      // A plain render comes first, so the errors below can be put down to the switches and not to
      // a module that never worked.
      host::RenderResult r = inst->RenderFrame(3);
      ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
      ASSERT_NE(r.output, nullptr);

      host::State().switches.fail_handle_at = 1;
      EXPECT_EQ(inst->RenderFrame(4).err, PF_Err_OUT_OF_MEMORY) << "no arena handle";
      host::State().switches.fail_lock_at = 1;
      EXPECT_EQ(inst->RenderFrame(5).err, PF_Err_OUT_OF_MEMORY) << "arena handle not locked";
      // The counters are read while the instance is still alive. Zero therefore means that the
      // failed renders gave back what they took, not that tearing down the instance did it for
      // them.
      EXPECT_EQ(host::State().accounting.handles.load(), 0);
      EXPECT_EQ(host::State().accounting.locked_handles.load(), 0);
      // Without the reset the next render could be refused as well. That render shows that the
      // same instance recovers after two failed frames.
      host::State().switches.Reset();
      EXPECT_EQ(inst->RenderFrame(6).err, PF_Err_NONE);
    }
    EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
  }
}

// Counts pixels with any alpha at all, so alpha 1 weighs as much as 255. The pixels are read as
// PF_Pixel, so the world must be an 8-bit one.
long Inked(const host::World& w) {
  long n = 0;
  for (A_long y = 0; y < w.Def().height; ++y)
    for (A_long x = 0; x < w.Def().width; ++x) n += w.At<PF_Pixel>(x, y).alpha != 0;
  return n;
}

// Compares row by row over the visible width only, so padding at the end of a row cannot matter.
// Both worlds must be 8-bit, and b at least as large as a, because a's size bounds the reads. The
// colour of fully transparent pixels counts here.
bool Same(const host::World& a, const host::World& b) {
  for (A_long y = 0; y < a.Def().height; ++y)
    if (std::memcmp(a.Row<PF_Pixel>(y), b.Row<PF_Pixel>(y), sizeof(PF_Pixel) * a.Def().width) != 0) return false;
  return true;
}

TEST_F(GridModulesTest, SixteenBitsShowTheEightBitPicture) {
  struct Case {
    const char* module;
    std::vector<std::pair<int, nlohmann::json>> settings;  // disk id, value
  };
  // Defaults, and the grid overlay over the layer ("Show Grid", "Composite On Original").
  const Case cases[] = {
      {"Tessly", {}},   {"Tessly", {{9, true}, {89, true}}},     {"Filamo", {}},
      {"Filamo", {{9, true}, {27, true}}}, {"Streakon", {}}, {"Streakon", {{9, true}, {60, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.module << (c.settings.empty() ? "" : " with grid over the layer"));
    auto effect = StartEffect(host_test::PluginsFolder() + "/" + c.module + ".aex");
    ASSERT_NE(effect, nullptr);
    {
      host::CompSettings deep;
      deep.deep = true;
      // Two instances of one effect, differing only in the comp's depth, so a difference in the
      // frames comes from the depth.
      auto narrow = NewInstance(*effect), wide = NewInstance(*effect, deep);
      ASSERT_TRUE(narrow && wide);
      std::string error;
      // "#" before the number addresses a parameter by its disk id. Both instances must get the
      // same values, or the pictures would differ for that reason alone.
      for (const auto& [id, value] : c.settings) {
        ASSERT_TRUE(narrow->SetValue("#" + std::to_string(id), value, &error)) << error;
        ASSERT_TRUE(wide->SetValue("#" + std::to_string(id), value, &error)) << error;
      }
      host::RenderResult a = narrow->RenderFrame(20), b = wide->RenderFrame(20);
      ASSERT_EQ(a.err, PF_Err_NONE) << a.message;
      ASSERT_EQ(b.err, PF_Err_NONE) << b.message;
      ASSERT_EQ(b.output->Width(), a.output->Width());
      // Two blank frames would agree perfectly, so the 8-bit frame must have something drawn in
      // it.
      EXPECT_GT(Inked(*a.output), 100);
      long off = 0;
      for (A_long y = 0; y < a.output->Height(); ++y) {
        for (A_long x = 0; x < a.output->Width(); ++x) {
          const PF_Pixel& p = a.output->At<PF_Pixel>(x, y);
          // The wide instance may still deliver an 8-bit frame. The zero pixel is then only a
          // placeholder, and the block below fills it by widening: 128 becomes 128 * 32768 / 255 =
          // 16448, and 255 becomes 32768.
          PF_Pixel16 q = b.output->Deep() ? b.output->At<PF_Pixel16>(x, y) : PF_Pixel16{};
          if (!b.output->Deep()) {
            const PF_Pixel& n = b.output->At<PF_Pixel>(x, y);
            q = PF_Pixel16{static_cast<A_u_short>(n.alpha * 32768 / 255), static_cast<A_u_short>(n.red * 32768 / 255),
                           static_cast<A_u_short>(n.green * 32768 / 255), static_cast<A_u_short>(n.blue * 32768 / 255)};
          }
          // Premultiplied, so that the colour of a transparent pixel does not count.
          const double a8 = p.alpha / 255.0, a16 = q.alpha / 32768.0;
          // Compares on the 0..255 scale and allows 2 levels for rounding. Red 200 at alpha 51
          // premultiplies to 40; 16-bit red 25700 at alpha 6553 gives about 5139.5, which scales
          // back to about 40.0, so the two match.
          auto near = [](double c8, double c16) { return std::abs(c8 - c16 * 255 / 32768) <= 2; };
          const bool bad = !(near(p.alpha, q.alpha) && near(p.red * a8, q.red * a16) &&
                             near(p.green * a8, q.green * a16) && near(p.blue * a8, q.blue * a16));
          // Summed up and checked once after the loops, so a wrong picture gives one failure with
          // a count instead of one for each pixel.
          off += bad;
        }
      }
      EXPECT_EQ(off, 0) << "pixels that differ from the 8-bit frame";
    }
    EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
  }
}

TEST_F(GridModulesTest, RefusedCheckoutsOfTheLineGenerators) {
  // What the refused frame should hold: no ink when a step of Streakon loses its values, even a
  // later step, or the remaining lines when the refusal touches a single line or family.
  enum class drawn { nothing, all_but_the_refused };
  struct Case {
    const char* module;
    const char* what;
    std::vector<std::pair<int, nlohmann::json>> settings;  // disk id, value
    // Counted from 1. Streakon's first step takes 31 + 2 * 7 = 45 checkouts, so 46 opens the
    // second step and 32 is the first one made for a line. Filamo at frame 6 goes through the 7
    // frames 0 to 6 with two checkouts each for the vertical lines, so 15 is the first for the
    // horizontal ones.
    long refused;  // the n-th checkout of the render
    A_long frame;
    drawn expected;
  };
  // Streakon checks 31 values out a step, then its two lines their 7 locked attributes each;
  // Filamo's lines with ends check "Growth Randomness" and the growth out at every frame,
  // the vertical family's first.
  const Case cases[] = {
      {"Streakon", "values of the first step", {}, 1, 12, drawn::nothing},
      {"Streakon", "values of a later step", {}, 31 + 14 + 1, 12, drawn::nothing},
      {"Streakon", "a locked attribute of the first line", {}, 32, 12, drawn::all_but_the_refused},
      {"Streakon", "the layer for the first line's colour", {{19, false}, {58, true}}, 32, 12,
       drawn::all_but_the_refused},
      {"Filamo", "the vertical lines' growth", {{31, true}}, 1, 6, drawn::all_but_the_refused},
      {"Filamo", "the horizontal lines' growth", {{31, true}}, 7 * 2 + 1, 6, drawn::all_but_the_refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.module << ": " << c.what);
    auto effect = StartEffect(host_test::PluginsFolder() + "/" + c.module + ".aex");
    ASSERT_NE(effect, nullptr);
    {
      auto inst = NewInstance(*effect);
      ASSERT_NE(inst, nullptr);
      std::string error;
      for (const auto& [id, value] : c.settings) ASSERT_TRUE(inst->SetValue("#" + std::to_string(id), value, &error));
      // The reference is rendered before the switch is set, on the same instance and at the same
      // frame, so the refusal is the only difference between the two pictures.
      host::RenderResult whole = inst->RenderFrame(c.frame);
      ASSERT_EQ(whole.err, PF_Err_NONE) << whole.message;
      host::State().switches.fail_checkout_at = c.refused;
      host::RenderResult r = inst->RenderFrame(c.frame);
      // Reset ahead of the checks, because a failing ASSERT leaves the test at once and would keep
      // the switch set.
      host::State().switches.Reset();
      EXPECT_EQ(r.err, PF_Err_NONE) << "the frame as far as drawn counts as rendered";
      ASSERT_NE(r.output, nullptr);
      // Checkouts that succeeded before the refused one must still be checked in when drawing
      // stops early.
      EXPECT_EQ(inst->OpenCheckouts(), 0);
      if (c.expected == drawn::nothing) {
        EXPECT_EQ(Inked(*r.output), 0);
      } else {
        EXPECT_GT(Inked(*r.output), 50) << "the other lines are drawn";
        // Ink alone would also be found if the refusal had changed nothing, so the frame must
        // differ from the whole one too.
        EXPECT_FALSE(Same(*r.output, *whole.output)) << "the refused line is not";
      }
    }
    EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
  }
}

}  // namespace
