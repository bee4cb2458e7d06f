// The Wranglet module through the host: its parameter list on hosts with and without groups,
// and renders of DejaVu text: coverage where the text is, repeatable frames, 8 and 16 bits
// alike, and no fault for an empty text, a missing font or a failing host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "host/effect.h"
#include "host/host_state.h"
#include "host/instance.h"
#include "host/world.h"
#include "tests/support/host_fixture.h"
#include "tests/support/test_paths.h"
#include "tests/textfx/common/text_render_scene.h"

namespace {

const char* const kDejaVuFolder = "/usr/share/fonts/truetype/dejavu/";

class WrangletTest : public host_test::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // The fonts folder the platform's registry is built from.
    setenv("KORVATH_FONTS_DIR", kDejaVuFolder, 1);
  }

  std::unique_ptr<host::Effect> Load() { return StartEffect(host_test::PluginsFolder() + "/Wranglet.aex"); }

  // An instance whose dialog picked DejaVu Sans (and random_family, DejaVu Sans Mono unless
  // said, as the random font) and typed text; values are set by name or "#id".
  std::unique_ptr<host::Instance> Make(host::Effect& effect, const std::string& text, const nlohmann::json& values,
                                       bool deep = false, bool with_fonts = true,
                                       const char* random_family = "DejaVu Sans Mono") {
    host::CompSettings comp;
    comp.deep = deep;
    std::string error;
    host::LayerSource layer;
    layer.kind = host::LayerSource::Kind::kSolid;
    layer.colour = {255, 30, 60, 90};
    auto inst = host::Instance::Create(effect, comp, layer, {}, &error);
    EXPECT_NE(inst, nullptr) << error;
    if (inst == nullptr) return nullptr;
    inst->dialog_answers = {{"text", text}};
    if (with_fonts)
      inst->dialog_answers["fonts"] = {{{"family", "DejaVu Sans"}, {"style", "Book"}},
                                       {{"family", random_family}, {"style", "Book"}}};
    EXPECT_EQ(inst->Setup(), PF_Err_NONE);
    for (const auto& [name, value] : values.items()) EXPECT_TRUE(inst->SetValue(name, value, &error)) << error;
    return inst;
  }
};

// Alpha (0..255) of a pixel of an 8- or 16-bit output.
int Alpha(const host::World& w, A_long x, A_long y) {
  if (w.Def().world_flags & PF_WorldFlag_DEEP) return (w.At<PF_Pixel16>(x, y).alpha * 255 + 16384) >> 15;
  return w.At<PF_Pixel>(x, y).alpha;
}

TEST_F(WrangletTest, ParameterListOnHostsWithAndWithoutGroups) {
  struct Case {
    const char id[5];
    A_short major, minor;
    size_t count;  // the input layer included
    bool groups;
  };
  const Case cases[] = {{"KRVH", 13, 2, 47, true}, {"PrMr", 13, 2, 41, false}, {"KRVH", 11, 0, 41, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    host::State().identity = {PF_FourCC(c.id), c.major, c.minor};
    auto effect = Load();
    ASSERT_NE(effect, nullptr);
    const auto& params = effect->Params();
    ASSERT_EQ(params.size(), c.count);
    auto find = [&](const std::string& name) -> const host::ParamDefinition* {
      for (const auto& p : params)
        if (p.Name() == name || (p.Name().empty() && p.Label() == name)) return &p;
      return nullptr;
    };
    struct Spot {
      const char* name;
      A_long id;
    };
    for (const Spot& s : {Spot{"Text Position", 2}, Spot{"Alt Color ROC Randomness", 13}, Spot{"Change Style", 16},
                          Spot{"Reverse When Completed", 30}, Spot{"Character Limits", 55},
                          Spot{"Lower Character Limit", 33}, Spot{"Numbers Only", 40}, Spot{"Randomness Seed", 42},
                          Spot{"Hinting", 43}, Spot{"Force Fixed Width", 56}, Spot{"Composite On Original", 45}}) {
      const host::ParamDefinition* p = find(s.name);
      ASSERT_NE(p, nullptr) << s.name;
      EXPECT_EQ(p->DiskId(), s.id) << s.name;
    }
    EXPECT_EQ(find("Main Setup") != nullptr, c.groups);
    EXPECT_EQ(params.back().Label(), "Composite On Original");
    EXPECT_EQ(find("Change Style")->PopupNames(), "Random => Target|Source => Target|Source => Random => Target");
    EXPECT_EQ(find("Change Alignment")->PopupNames(), "Left to Right|Center|Right to Left|Random");
    EXPECT_EQ(find("Character Limits")->PopupNames(), "Off|Characters|Symbols");
    EXPECT_EQ(find("Lock EC ROC to ROC")->Def().u.bd.dephault, 1);
    EXPECT_EQ(find("Time Between Targets")->Def().u.fd.dephault, 90 << 16);
    EXPECT_EQ(find("Alt Color Tolerance")->Def().u.fd.display_flags, PF_ValueDisplayFlag_PERCENT);
    const PF_ParamDef& seed = find("Randomness Seed")->Def();
    EXPECT_EQ(seed.u.sd.valid_min, INT32_MIN);
    EXPECT_EQ(seed.u.sd.valid_max, INT32_MAX);
    EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
  }
}

TEST_F(WrangletTest, ARefusedParameterStopsTheSetupWithTheHostsError) {
  host::State().switches.fail_add_param_at = 20;
  std::string error;
  auto effect = host::Effect::Load(host_test::PluginsFolder() + "/Wranglet.aex", &error);
  ASSERT_NE(effect, nullptr) << error;
  EXPECT_EQ(effect->Start(), PF_Err_OUT_OF_MEMORY);
  EXPECT_EQ(effect->Params().size(), 20u) << "the input layer and the 19 added before";
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
}

TEST_F(WrangletTest, SettledTextCoversWhereItIsDrawn) {
  auto effect = Load();
  ASSERT_NE(effect, nullptr);
  // "HELLO" at 40 pixels from (40, 140): settled within a few frames.
  auto inst = Make(*effect, "HELLO", {{"Font Size", 40}, {"Text Position", {40, 140}}, {"Time Between Targets", 1}});
  ASSERT_NE(inst, nullptr);
  host::RenderResult r = inst->RenderFrame(20);
  ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
  const host::World& out = *r.output;
  int inside = 0;
  for (A_long y = 0; y < out.Def().height; ++y)
    for (A_long x = 0; x < out.Def().width; ++x) {
      const bool near_text = x >= 36 && x < 215 && y >= 100 && y < 146;
      if (!near_text) ASSERT_EQ(Alpha(out, x, y), 0) << "(" << x << ", " << y << ")";
      else if (Alpha(out, x, y) > 128) ++inside;
    }
  EXPECT_GT(inside, 800) << "five capitals of 40 pixels";
  // Each capital stands in its own column range: coverage at the start and at the end.
  int left = 0, right = 0;
  for (A_long y = 110; y < 141; ++y) {
    left += Alpha(out, 44, y) > 128;
    right += Alpha(out, 165, y) > 128;
  }
  EXPECT_GT(left, 20) << "the H's stem";
  EXPECT_GT(right, 5) << "the O";
  inst.reset();
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
}

// A frame in mid-change: random characters of the random font, colours and sizes changing.
const nlohmann::json kBusy = {{"Font Size", 30},        {"Text Position", {20, 120}}, {"Font Size Randomness", 50},
                              {"FS Rate of Change", 2}, {"Alt Color", {255, 40, 40}}, {"Alt Color Tolerance", 0.5},
                              {"Alt Color ROC", 2},     {"Time Between Targets", 12}, {"Change Style", 3},
                              {"#45", true}};

TEST_F(WrangletTest, TheSameFrameRendersBitIdenticallyAloneOrAfterOthers) {
  auto effect = Load();
  ASSERT_NE(effect, nullptr);
  auto a = Make(*effect, "ONE\nTWO\nTHREE", kBusy);
  auto b = Make(*effect, "ONE\nTWO\nTHREE", kBusy);
  ASSERT_TRUE(a && b);
  for (A_long f = 0; f < 9; ++f) ASSERT_EQ(a->RenderFrame(f).err, PF_Err_NONE);
  host::RenderResult first = a->RenderFrame(9);
  host::RenderResult again = a->RenderFrame(9);
  host::RenderResult alone = b->RenderFrame(9);
  ASSERT_TRUE(first.output && again.output && alone.output);
  const PF_LayerDef& d = first.output->Def();
  const size_t row = static_cast<size_t>(d.width) * sizeof(PF_Pixel);
  bool differs_from_input = false;
  for (A_long y = 0; y < d.height; ++y) {
    ASSERT_EQ(std::memcmp(first.output->Row<PF_Pixel>(y), again.output->Row<PF_Pixel>(y), row), 0) << "row " << y;
    ASSERT_EQ(std::memcmp(first.output->Row<PF_Pixel>(y), alone.output->Row<PF_Pixel>(y), row), 0) << "row " << y;
    differs_from_input = differs_from_input ||
                         std::memcmp(first.output->Row<PF_Pixel>(y), a->InputWorld().Row<PF_Pixel>(y), row) != 0;
  }
  EXPECT_TRUE(differs_from_input) << "text was drawn";
  a.reset();
  b.reset();
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
}

TEST_F(WrangletTest, EightAndSixteenBitsAgree) {
  auto effect = Load();
  ASSERT_NE(effect, nullptr);
  auto narrow = Make(*effect, "ONE\nTWO\nTHREE", kBusy, false);
  auto deep = Make(*effect, "ONE\nTWO\nTHREE", kBusy, true);
  ASSERT_TRUE(narrow && deep);
  host::RenderResult a = narrow->RenderFrame(14);
  host::RenderResult b = deep->RenderFrame(14);
  ASSERT_EQ(a.err, PF_Err_NONE);
  ASSERT_EQ(b.err, PF_Err_NONE);
  auto down = [](A_u_short c) { return static_cast<int>((c * 255u + 16384u) >> 15); };
  int worst = 0, text_pixels = 0;
  for (A_long y = 0; y < a.output->Def().height; ++y)
    for (A_long x = 0; x < a.output->Def().width; ++x) {
      const PF_Pixel p = a.output->At<PF_Pixel>(x, y);
      const PF_Pixel16 q = b.output->At<PF_Pixel16>(x, y);
      for (auto [c8, c16] : {std::pair{p.alpha, q.alpha}, {p.red, q.red}, {p.green, q.green}, {p.blue, q.blue}})
        worst = std::max(worst, std::abs(int{c8} - down(c16)));
      text_pixels += p.red > 120;
    }
  EXPECT_LE(worst, 2) << "the same image after conversion";
  EXPECT_GT(text_pixels, 100) << "text over the dark layer";
  narrow.reset();
  deep.reset();
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
}

TEST_F(WrangletTest, EmptyTextOrMissingFontRendersNothingWithoutFault) {
  struct Case {
    const char* name;
    const char* text;
    bool fonts;  // false: the new instance's default font, which this machine lacks
    bool deep;
  };
  const Case cases[] = {{"empty text", "", true, false},
                        {"empty text, 16 bits", "", true, true},
                        {"missing font", "HELLO", false, false},
                        {"missing font, 16 bits", "HELLO", false, true}};
  auto effect = Load();
  ASSERT_NE(effect, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto inst = Make(*effect, c.text, {{"Change Style", 1}}, c.deep, c.fonts);
    ASSERT_NE(inst, nullptr);
    for (A_long frame : {0, 30}) {
      host::RenderResult r = inst->RenderFrame(frame);
      ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
      ASSERT_NE(r.output, nullptr);
      for (A_long y = 0; y < r.output->Def().height; y += 3)
        for (A_long x = 0; x < r.output->Def().width; x += 3) ASSERT_EQ(Alpha(*r.output, x, y), 0);
    }
  }
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
}

TEST_F(WrangletTest, AFailedCheckoutDuringTheReplayIsReportedAndReleasesEverything) {
  auto effect = Load();
  ASSERT_NE(effect, nullptr);
  auto inst = Make(*effect, "ONE\nTWO", kBusy);
  ASSERT_NE(inst, nullptr);
  host::State().switches.fail_checkout_at = 40;
  host::RenderResult r = inst->RenderFrame(10);
  EXPECT_NE(r.err, PF_Err_NONE);
  host::State().switches.fail_checkout_at = 0;
  EXPECT_EQ(inst->RenderFrame(10).err, PF_Err_NONE) << "the next render is whole again";
  inst.reset();
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
}

TEST_F(WrangletTest, ANewTargetClearsWhatALongerOneLeftBehind) {
  // Source => Target, lines that shrink: "LONGER LINE" -> "ab" leaves "NGER LINE" on screen
  // (extra characters do not fade), but only until the next target begins. Late in the clip
  // the screen shows "ef" alone, as wide as "ef" settled on its own.
  auto effect = Load();
  ASSERT_NE(effect, nullptr);
  const nlohmann::json values = {{"Change Style", "Source => Target"}, {"Time Between Targets", 4},
                                 {"Text Position", {20, 100}}, {"Font Size", 24}};
  auto shrinking = Make(*effect, "LONGER LINE\nab\ncd\nef", values);
  nlohmann::json alone = values;
  alone["Change Style"] = "Random => Target";
  auto ef = Make(*effect, "ef", alone);
  ASSERT_NE(shrinking, nullptr);
  ASSERT_NE(ef, nullptr);
  host::RenderResult early = shrinking->RenderFrame(2), late = shrinking->RenderFrame(60), want = ef->RenderFrame(60);
  ASSERT_NE(early.output, nullptr);
  ASSERT_NE(late.output, nullptr);
  ASSERT_NE(want.output, nullptr);
  const PF_Rect first = text_render::Inked(*early.output), last = text_render::Inked(*late.output),
                expected = text_render::Inked(*want.output);
  EXPECT_GT(first.right - first.left, 3 * (expected.right - expected.left)) << "the long line's tail while ab settles";
  EXPECT_EQ(last.left, expected.left);
  EXPECT_EQ(last.right, expected.right);
  EXPECT_GT(last.right, last.left);
}

TEST_F(WrangletTest, KerningCarriesAcrossTheChangeToTheRandomFont) {
  // "AV" with every random character a 'V' and the random font the same family: once 'A' has
  // settled (in the first font) and the 'V' still shows its random twin (in the second face),
  // the pair is kerned across the change of face, so the frame looks exactly as when both
  // have settled. Left to right, with 20 frames between targets: 'A' settles at frame 10,
  // 'V' at frame 20.
  auto effect = Load();
  ASSERT_NE(effect, nullptr);
  const nlohmann::json values = {{"Time Between Targets", 20}, {"Character Limits", "Characters"},
                                 {"Lower Character Limit", 'V'}, {"Upper Character Limit", 'V'},
                                 {"Text Position", {20, 100}}, {"Font Size", 48}};
  auto inst = Make(*effect, "AV", values, false, true, "DejaVu Sans");
  ASSERT_NE(inst, nullptr);
  host::RenderResult mixed = inst->RenderFrame(15), settled = inst->RenderFrame(40);
  ASSERT_NE(mixed.output, nullptr);
  ASSERT_NE(settled.output, nullptr);
  EXPECT_EQ(text_render::PixelBytes(*mixed.output), text_render::PixelBytes(*settled.output));
  EXPECT_GT(text_render::InkedCount(*settled.output), 200);
}

}  // namespace
