// The effect windows' animation: a record's attack, return and hold, and a slot's window
// moved over a piece frame by frame.
#include <gtest/gtest.h>

#include <vector>

#include "textfx/Glintara/effect_windows.h"

namespace {

using Glintara::SlotFrame;

// A slot whose parameters stay the same for frames 0 .. last.
std::vector<SlotFrame> Constant(A_long last, SlotFrame f) { return std::vector<SlotFrame>(last + 1, f); }

// Positions count from 1, so a width of 1 at position p covers text index p - 1. The amount of 1
// and the return can be changed by the caller afterwards.
SlotFrame Window(A_long position, A_long width, float time, float ret) {
  return SlotFrame{.smooth = true, .position = position, .width = width, .amount = 1.0f, .attack_time = time,
                   .return_time = ret, .dont_return = false, .affect_all = false};
}

struct Replayed {
  Qor::SpanRecordArray records;
  Replayed(const std::vector<SlotFrame>& frames, A_long count, A_long first = 0,
           A_long type = Glintara::kEffectScale) {
    // The records show the state at the last frame in the list, so a test picks the frame it looks
    // at by the list's length.
    Glintara::ReplaySlot(frames, type, first, count, records);
  }
  const Qor::EffectRecord& operator[](int i) const { return records[i]; }
};

TEST(EffectWindows, ACharacterAttacksReturnsAndRestsAtTheFramesItsTimesGive) {
  struct Case {
    A_long frame;
    double value;
    int32_t state;
  };
  // Width 1 at Position 5: character 4, Time 10, Time to Return 10.
  for (const Case& c : {Case{0, 0.0, 0}, Case{5, 0.5, 0}, Case{10, 1.0, 1}, Case{15, 0.5, 1}, Case{20, 0.0, 3}}) {
    SCOPED_TRACE(c.frame);
    Replayed r(Constant(c.frame, Window(5, 1, 10, 10)), 8);
    EXPECT_NEAR(r[4].value, c.value, 1e-5);
    // State 0 is the attack, 1 the return, 2 the hold and 3 rest. At frame 10 the value has just
    // reached 1 and the state is already 1; ten frames later it is back at 0 and at rest.
    EXPECT_EQ(r[4].state, c.state);
    for (int i : {0, 3, 5, 7}) EXPECT_EQ(r[i].state, 3) << i;
  }
}

TEST(EffectWindows, TimesOfZeroJumpOrDoNothing) {
  SlotFrame hold = Window(1, 1, 0, 0);
  hold.dont_return = true;
  Replayed none(Constant(3, hold), 2);
  EXPECT_EQ(none[0].state, 3) << "no time either way: no effect, even with hold";
  EXPECT_EQ(none[0].value, 0.0);

  // With no attack time the first frame is already at the target and returning, and four frames
  // later the record is at rest.
  Replayed jump(Constant(0, Window(1, 1, 0, 4)), 2);
  EXPECT_EQ(jump[0].state, 1);
  EXPECT_EQ(jump[0].value, 1.0) << "at the target at once";
  Replayed back(Constant(4, Window(1, 1, 0, 4)), 2);
  EXPECT_EQ(back[0].state, 3);

  SlotFrame held = Window(1, 1, 2, 2);
  held.dont_return = true;
  // Frame 30 is far past the 2 + 2 frames of attack and return, so the value of 1 can come from
  // the hold alone.
  Replayed stays(Constant(30, held), 2);
  EXPECT_EQ(stays[0].state, 2);
  EXPECT_EQ(stays[0].value, 1.0);
}

TEST(EffectWindows, SmoothWindowsTriggerEveryCharacterTheyPass) {
  // The window jumps three characters a frame.
  for (bool smooth : {true, false}) {
    SCOPED_TRACE(smooth);
    std::vector<SlotFrame> frames;
    for (A_long k = 0; k <= 3; ++k) {
      // The positions 1, 4, 7 and 10 cover characters 0, 3, 6 and 9. Times of 100 keep every
      // triggered character from coming to rest within the four frames, so its state tells whether
      // it was reached.
      SlotFrame f = Window(1 + 3 * k, 1, 100, 100);
      f.smooth = smooth;
      frames.push_back(f);
    }
    Replayed r(frames, 12);
    for (int i = 0; i <= 9; ++i) {
      const bool on_a_window = i % 3 == 0;
      EXPECT_EQ(r[i].state != 3, smooth || on_a_window) << i;
    }
    EXPECT_EQ(r[10].state, 3);
  }
}

TEST(EffectWindows, TurningTheWindowBackTriggersThePassedCharactersAgain) {
  std::vector<SlotFrame> frames;
  // The window covers characters 0 1 2 3 2 1 in turn. Character 2 is triggered at frames 2 and 4
  // and character 1 at frames 1 and 5, the latter being the rendered frame.
  for (A_long p : {1, 2, 3, 4, 3, 2}) frames.push_back(Window(p, 1, 1, 1));
  Replayed r(frames, 6);
  EXPECT_EQ(r[0].generation, 1) << "passed once";
  EXPECT_EQ(r[3].generation, 1);
  EXPECT_EQ(r[2].generation, 2) << "passed again on the way back";
  EXPECT_EQ(r[1].generation, 2);
  EXPECT_EQ(r[1].state, 0) << "triggered on the rendered frame: drawn with value 0";
  EXPECT_EQ(r[1].value, 0.0);
}

TEST(EffectWindows, AffectAllTriggersThePieceOnItsFirstFrame) {
  // Position -500 lies before the text, so the window itself reaches nothing and the flag alone
  // must trigger the piece, even one starting at text index 30. Two of four attack frames give
  // 0.5.
  SlotFrame all = Window(-500, 1, 4, 4);
  all.affect_all = true;
  Replayed r(Constant(2, all), 5, 30);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(r[i].state, 0) << i;
    EXPECT_NEAR(r[i].value, 0.5, 1e-6) << i;
  }
}

TEST(EffectWindows, WindowsCountTextIndicesAndTargetsFollowTheType) {
  // A piece starting at text index 10: Position 12 is its character 1.
  SlotFrame f = Window(12, 1, 2, 2);
  f.amount = -0.5f;
  // Text index 12 - 1 = 11 less the piece's start of 10 is character 1. One of two attack frames
  // has passed, so the value is half of -0.5.
  Replayed rotate(Constant(1, f), 4, 10, Glintara::kEffectRotate);
  EXPECT_EQ(rotate[1].state, 0);
  EXPECT_FLOAT_EQ(rotate[1].target, -0.5f) << "Rotate, Color and Blur aim at Amount / 100";
  EXPECT_NEAR(rotate[1].value, -0.25, 1e-6);
  Replayed fade(Constant(1, f), 4, 10, Glintara::kEffectOpacity);
  EXPECT_FLOAT_EQ(fade[1].target, 1.0f) << "the others at 1";
  // Windows beyond the piece, or reaching far past int32 character counts, trigger nothing.
  Replayed outside(Constant(3, Window(1000, 1000, 1, 1)), 4, -2000000000);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(outside[i].state, 3);
}

TEST(EffectRecordStep, AnAttackOfNoTimeReachesItsTargetInsteadOfDividingByZero) {
  Qor::EffectRecord r{};
  Qor::EffectRecord::InitNew(r);
  r.state = 0;
  r.target = 0.0f;
  r.attack_time = 0.0f;
  r.return_time = 0.0f;
  r.hold = false;
  // Dividing the target by the attack time would be 0 / 0 and leave a NaN in the value. The step
  // has to go straight to the target, and the next one, with no return time either, straight to
  // rest.
  r.Step();
  EXPECT_EQ(r.value, 0.0);
  EXPECT_EQ(r.state, 1);
  r.Step();
  EXPECT_EQ(r.state, 3);
}

}  // namespace
