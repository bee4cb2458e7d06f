// Dravix's render through the host with DejaVu Sans: coverage where the streams are, straight
// and along a mask path, at full and half resolution and on 'PrMr'; the same frame always the
// same; 8 and 16 bits alike; and no fault for an empty text, a missing font, a mask without
// vertices or streams that drop to none under automatic sizing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/host_state.h"
#include "tests/support/host_fixture.h"
#include "tests/textfx/Dravix/dravix_host.h"

namespace {

using dravix_test::Coverage;
using dravix_test::CoverageOf;

class DravixRenderTest : public host_test::HostTest {
 protected:
  void Start() {
    std::string error;
    effect_ = dravix_test::StartDravix(&error);
    ASSERT_NE(effect_, nullptr) << error;
  }
  void TearDown() override {
    instances_.clear();
    if (effect_) effect_->Shutdown();
    effect_.reset();
    host_test::HostTest::TearDown();
  }
  host::Instance* NewInstance(const nlohmann::json& answers, std::vector<host::Mask> masks = {},
                              host::CompSettings comp = Small()) {
    auto inst = dravix_test::NewInstance(*effect_, comp, answers, std::move(masks));
    if (inst == nullptr) return nullptr;
    instances_.push_back(std::move(inst));
    return instances_.back().get();
  }
  static host::CompSettings Small() {
    host::CompSettings comp;
    comp.width = 160;
    comp.height = 120;
    return comp;
  }
  static void Set(host::Instance* inst, const nlohmann::json& values) {
    std::string error;
    for (const auto& [name, value] : values.items()) ASSERT_TRUE(inst->SetValue(name, value, &error)) << name << ": " << error;
  }
  static host::RenderResult Render(host::Instance* inst, A_long frame) {
    host::RenderResult r = inst->RenderFrame(frame);
    EXPECT_EQ(r.err, PF_Err_NONE) << r.message;
    return r;
  }
  // One stream of "ABC", 5 pixels a frame, spawned once at frame 0.
  static nlohmann::json OneStream(double x, double y) {
    return {{"Number of Streams", 1}, {"Speed", 5}, {"Time Between Streams", 1000}, {"Center of Streams", {x, y}}};
  }

  std::unique_ptr<host::Effect> effect_;
  std::vector<std::unique_ptr<host::Instance>> instances_;
};

// Bytes of a world's rows (without the padding).
std::string Pixels(const host::World& w) {
  const PF_LayerDef& d = w.Def();
  const size_t row = static_cast<size_t>(d.width) * (PF_WorldIsDeep(&d) ? sizeof(PF_Pixel16) : sizeof(PF_Pixel));
  std::string bytes;
  for (A_long y = 0; y < d.height; ++y) bytes.append(static_cast<const char*>(d.data) + y * d.rowbytes, row);
  return bytes;
}

TEST_F(DravixRenderTest, CoverageFollowsTheStreamDownTheLayer) {
  struct Case {
    const char* title;
    A_u_long downsample;
  };
  const Case cases[] = {{"full", 1}, {"half", 2}};
  ASSERT_NO_FATAL_FAILURE(Start());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    host::CompSettings comp = Small();
    comp.downsample_x = comp.downsample_y = {1, c.downsample};
    host::Instance* inst = NewInstance(dravix_test::DejaVuAnswers("ABC"), {}, comp);
    ASSERT_NE(inst, nullptr);
    Set(inst, OneStream(80, 20));
    // The head is 50 pixels below the start; C, B, A stand on baselines 70, 53 and 36.
    host::RenderResult r = Render(inst, 10);
    ASSERT_NE(r.output, nullptr);
    const Coverage cov = CoverageOf(*r.output);
    const int s = static_cast<int>(c.downsample);
    ASSERT_FALSE(cov.Empty());
    EXPECT_GE(cov.left, 79 / s);
    EXPECT_LE(cov.right, 96 / s);
    EXPECT_GE(cov.top, 22 / s);
    EXPECT_LE(cov.bottom, 72 / s);
    EXPECT_GE(cov.bottom, 66 / s);  // the leading character reached its place
  }
}

TEST_F(DravixRenderTest, AStreamOnAMaskPathRunsAlongTheMask) {
  ASSERT_NO_FATAL_FAILURE(Start());
  host::Mask mask;
  mask.id = 1;
  mask.closed = false;
  host::MaskVertex a, b;
  a.x = a.in_x = a.out_x = 10;
  a.y = a.in_y = a.out_y = 60;
  b.x = b.in_x = b.out_x = 150;
  b.y = b.in_y = b.out_y = 60;
  mask.keys = {{0.0, {a, b}}};
  for (int path : {1, 0}) {
    SCOPED_TRACE(path);
    host::Instance* inst = NewInstance(dravix_test::DejaVuAnswers("ABC"), {mask});
    ASSERT_NE(inst, nullptr);
    Set(inst, OneStream(10, 60));
    Set(inst, {{"Text Path", path}});
    host::RenderResult r = Render(inst, 8);  // the head 40 pixels on
    ASSERT_NE(r.output, nullptr);
    const Coverage cov = CoverageOf(*r.output);
    ASSERT_FALSE(cov.Empty());
    if (path != 0) {
      // A, B, C side by side on the mask's line at 16, 33 and 50.
      EXPECT_LE(cov.bottom, 62);
      EXPECT_GE(cov.top, 44);
      EXPECT_GE(cov.left, 15);
      EXPECT_GE(cov.right, 55);
      EXPECT_LE(cov.right, 66);
    } else {
      // Straight down from (10, 60).
      EXPECT_LE(cov.right, 26);
      EXPECT_GE(cov.bottom, 95);
    }
  }
}

TEST_F(DravixRenderTest, PremiereFindsEveryParameterWithoutGroups) {
  host::State().identity = {PF_FourCC("PrMr"), 12, 0};
  ASSERT_NO_FATAL_FAILURE(Start());
  host::Instance* inst = NewInstance(dravix_test::DejaVuAnswers("ABC"));
  ASSERT_NE(inst, nullptr);
  Set(inst, OneStream(30, 20));
  // "Orient Characters to Path" is id 48 without the path parameter.
  Set(inst, {{"Direction of Streams", 90}, {"#48", true}});
  host::RenderResult r = Render(inst, 10);
  ASSERT_NE(r.output, nullptr);
  const Coverage cov = CoverageOf(*r.output);
  ASSERT_FALSE(cov.Empty());
  // To the right from (30, 20): A, B, C upright on one baseline at 46, 63 and 80.
  EXPECT_GE(cov.left, 45);
  EXPECT_LE(cov.right, 95);
  EXPECT_GE(cov.right, 85);
  EXPECT_LE(cov.bottom, 21);
  EXPECT_GE(cov.top, 6);
}

nlohmann::json Busy() {
  return {{"#1", true},  // "Random Characters"
          {"Character Limits", 2},      {"Number of Streams", 6},   {"Time Between Streams", 3},
          {"Font Size Randomness", 50}, {"Speed Randomness", 50},   {"Direction Randomness", 10},
          {"Opacity Randomness", 40},   {"Character Spin", 20},     {"Spin Randomness", 50},
          {"Rate of Change", 2},        {"ROC Randomness", 50},     {"Color Blending", 0.5},
          {"Fade In", 3},               {"Fade Out", 5},            {"Time Offset", 1.5},
          {"Randomness Seed", 1234},    {"Color", {40, 220, 60}},   {"Center Randomness", 30}};
}

TEST_F(DravixRenderTest, TheSameFrameIsTheSameWhateverWasRenderedBefore) {
  ASSERT_NO_FATAL_FAILURE(Start());
  host::Instance* inst = NewInstance(dravix_test::DejaVuAnswers("ABC"));
  ASSERT_NE(inst, nullptr);
  Set(inst, Busy());
  host::RenderResult first = Render(inst, 12);
  Render(inst, 30);
  Render(inst, 3);
  host::RenderResult again = Render(inst, 12);
  ASSERT_NE(first.output, nullptr);
  ASSERT_NE(again.output, nullptr);
  EXPECT_FALSE(CoverageOf(*first.output).Empty());
  EXPECT_EQ(Pixels(*first.output), Pixels(*again.output));

  host::Instance* fresh = NewInstance(dravix_test::DejaVuAnswers("ABC"));
  ASSERT_NE(fresh, nullptr);
  Set(fresh, Busy());
  host::RenderResult alone = Render(fresh, 12);
  ASSERT_NE(alone.output, nullptr);
  EXPECT_EQ(Pixels(*first.output), Pixels(*alone.output));
}

TEST_F(DravixRenderTest, EightAndSixteenBitsAgree) {
  ASSERT_NO_FATAL_FAILURE(Start());
  host::CompSettings deep = Small();
  deep.deep = true;
  host::Instance* i8 = NewInstance(dravix_test::DejaVuAnswers("ABC"));
  host::Instance* i16 = NewInstance(dravix_test::DejaVuAnswers("ABC"), {}, deep);
  ASSERT_NE(i8, nullptr);
  ASSERT_NE(i16, nullptr);
  Set(i8, Busy());
  Set(i16, Busy());
  host::RenderResult r8 = Render(i8, 15);
  host::RenderResult r16 = Render(i16, 15);
  ASSERT_NE(r8.output, nullptr);
  ASSERT_NE(r16.output, nullptr);
  ASSERT_FALSE(CoverageOf(*r8.output).Empty());
  auto narrow = [](A_u_short c) { return static_cast<int>((uint32_t{c} * 255u + 16384u) >> 15); };
  long alpha_off = 0, compared = 0;
  for (int y = 0; y < 120; ++y) {
    for (int x = 0; x < 160; ++x) {
      const PF_Pixel& p = r8.output->At<PF_Pixel>(x, y);
      const PF_Pixel16& q = r16.output->At<PF_Pixel16>(x, y);
      const int da = std::abs(p.alpha - narrow(q.alpha));
      EXPECT_LE(da, 3) << x << ", " << y;
      if (da > 1) ++alpha_off;
      // Straight colour from premultiplied 8-bit channels is within 255 / alpha of its value.
      if (p.alpha < 64) continue;
      ++compared;
      const int tolerance = 2 + 510 / p.alpha;
      EXPECT_LE(std::abs(p.red - narrow(q.red)), tolerance) << x << ", " << y;
      EXPECT_LE(std::abs(p.green - narrow(q.green)), tolerance) << x << ", " << y;
      EXPECT_LE(std::abs(p.blue - narrow(q.blue)), tolerance) << x << ", " << y;
    }
  }
  EXPECT_GT(compared, 50);
  EXPECT_LT(alpha_off, 160 * 120 / 100);
}

TEST_F(DravixRenderTest, NothingToDrawRendersWithoutFault) {
  ASSERT_NO_FATAL_FAILURE(Start());
  struct Case {
    const char* title;
    nlohmann::json answers;
    bool random_characters;
  };
  const Case cases[] = {
      {"empty text", dravix_test::DejaVuAnswers(""), false},
      {"missing font", nullptr, true},  // the default font is not installed here
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    host::Instance* inst = NewInstance(c.answers);
    ASSERT_NE(inst, nullptr);
    Set(inst, {{"#1", c.random_characters}, {"Time Between Streams", 2}});
    host::RenderResult r = Render(inst, 20);
    ASSERT_NE(r.output, nullptr);
    EXPECT_TRUE(CoverageOf(*r.output).Empty());
  }
}

TEST_F(DravixRenderTest, AMaskWithoutVerticesLeavesTheStreamStraight) {
  ASSERT_NO_FATAL_FAILURE(Start());
  host::Mask empty;
  empty.id = 1;
  empty.keys = {{0.0, {}}};
  host::Instance* inst = NewInstance(dravix_test::DejaVuAnswers("ABC"), {empty});
  ASSERT_NE(inst, nullptr);
  Set(inst, OneStream(80, 60));
  Set(inst, {{"Text Path", 1}, {"Preset Path", 1}});
  host::RenderResult r = Render(inst, 6);
  ASSERT_NE(r.output, nullptr);
  // Laid out without a path: a stream made for a path does not move, its characters wait at
  // the start.
  const Coverage cov = CoverageOf(*r.output);
  ASSERT_FALSE(cov.Empty());
  EXPECT_GE(cov.left, 79);
  EXPECT_LE(cov.bottom, 62);
}

TEST_F(DravixRenderTest, AutomaticSizingWithNoStreamsLeftKeepsTheFontSize) {
  ASSERT_NO_FATAL_FAILURE(Start());
  host::Instance* inst = NewInstance(dravix_test::DejaVuAnswers("ABC"));
  ASSERT_NE(inst, nullptr);
  Set(inst, OneStream(80, 20));
  Set(inst, {{"#33", true}});  // "Auto-point size/spacing"
  std::string error;
  const int index = inst->FindParam("Number of Streams", &error);
  ASSERT_GT(index, 0) << error;
  ASSERT_TRUE(inst->SetKeys(index, {{0.0, 2}, {inst->TimeOfFrame(2) / 3000.0, 2}, {inst->TimeOfFrame(3) / 3000.0, 0}},
                            &error))
      << error;
  // The two streams spawned at frame 0 keep falling at "Font Size" 16 once no stream is left to
  // fit across the layer.
  host::RenderResult r = Render(inst, 12);
  ASSERT_NE(r.output, nullptr);
  const Coverage cov = CoverageOf(*r.output);
  ASSERT_FALSE(cov.Empty());
  EXPECT_LE(cov.bottom, 84);
  EXPECT_GE(cov.top, 30);
  EXPECT_LE(cov.right, 120);
}

}  // namespace

namespace {

class DravixAbortTest : public host_test::HostTest {};

TEST_F(DravixAbortTest, AnAbortStopsTheReplayWithItsResult) {
  std::string error;
  auto effect = dravix_test::StartDravix(&error);
  ASSERT_NE(effect, nullptr) << error;
  host::CompSettings comp;
  comp.width = 64;
  comp.height = 48;
  auto inst = dravix_test::NewInstance(*effect, comp, dravix_test::DejaVuAnswers("ABC"));
  ASSERT_NE(inst, nullptr);
  ASSERT_TRUE(inst->SetValue("#1", true, &error)) << error;  // "Random Characters"
  host::State().switches.abort_after = 5;  // the fifth replayed frame asks
  EXPECT_EQ(inst->RenderFrame(40).err, PF_Interrupt_CANCEL);
  host::State().switches.abort_after = 0;
  EXPECT_EQ(inst->RenderFrame(40).err, PF_Err_NONE);
  inst.reset();
  effect->Shutdown();
}

}  // namespace

namespace {

class DravixSpeedTest : public DravixRenderTest {
 protected:
  // One column of streams of "ABC" from (80, 0), one every Time Between Streams frames, the
  // speed keyed from `from` to `to` pixels a frame between frames 0 and 3 (30 frames a second).
  host::Instance* Streams(bool lock_speed, double from, double to, double every) {
    nlohmann::json answers = dravix_test::DejaVuAnswers("ABC");
    answers["options"]["Lock Speed"] = lock_speed;
    host::Instance* inst = NewInstance(answers);
    if (inst == nullptr) return nullptr;
    Set(inst, {{"Number of Streams", 1}, {"Time Between Streams", every}, {"Center of Streams", {80, 0}}});
    std::string error;
    EXPECT_TRUE(inst->SetKeys(inst->FindParam("Speed", &error), {{0.0, from}, {0.1, to}}, &error)) << error;
    return inst;
  }
  static int Lowest(host::Instance* inst, A_long frame) {
    host::RenderResult r = Render(inst, frame);
    return r.output != nullptr ? CoverageOf(*r.output).bottom : -1;
  }
};

TEST_F(DravixSpeedTest, LockSpeedKeepsTheSpeedAStreamWasBornWith) {
  // Speed 5, then 0 from frame 3: a locked stream goes on at 5 pixels a frame; one that follows
  // the parameter stops near where it was at frame 3.
  ASSERT_NO_FATAL_FAILURE(Start());
  host::Instance* locked = Streams(true, 5, 0, 1000);
  host::Instance* follows = Streams(false, 5, 0, 1000);
  ASSERT_NE(locked, nullptr);
  ASSERT_NE(follows, nullptr);
  const int locked_at = Lowest(locked, 14), follows_at = Lowest(follows, 14);
  EXPECT_GE(locked_at, follows_at + 40) << "11 more frames at 5 pixels";
  EXPECT_EQ(follows_at, Lowest(follows, 8)) << "the stream that follows stands still";
}

TEST_F(DravixSpeedTest, NewStreamsOvertakeOldOnlyWhenAsked) {
  // The first stream is born at 2 pixels a frame and keeps it (Lock Speed); the second, born
  // at frame 10, gets 12. Unless it may overtake, it is slowed so that it reaches the bottom
  // no sooner than the first: at frame 16 it has not passed it.
  ASSERT_NO_FATAL_FAILURE(Start());
  host::Instance* held = Streams(true, 2, 12, 10);
  host::Instance* overtakes = Streams(true, 2, 12, 10);
  ASSERT_NE(held, nullptr);
  ASSERT_NE(overtakes, nullptr);
  Set(overtakes, {{"#31", true}});  // "New Streams Overtake Old"
  const int first_alone = Lowest(held, 9);  // only the first stream is on screen
  const int held_at = Lowest(held, 16), overtaken_at = Lowest(overtakes, 16);
  // The first stream alone moves 2 pixels a frame: 14 more by frame 16.
  EXPECT_LE(held_at, first_alone + 14 + 2);
  EXPECT_GE(overtaken_at, held_at + 30) << "six frames at 12 pixels pass the first";
}

}  // namespace
