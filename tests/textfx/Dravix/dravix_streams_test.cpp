// Dravix's stream operations on their own: randomised values, a stream's motion, exit
// distance, layout and visibility off a path and on a preset path, snapping, and the random
// character changes; and the stream array that owns each stream's arrays.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "textfx/Dravix/dravix_params.h"
#include "textfx/Dravix/dravix_render.h"
#include "textfx/Dravix/dravix_streams.h"
#include "textfx/common/layout/glyph_lookup.h"
#include "textfx/common/paths/preset_paths.h"
#include "fxbase/random_generator.h"

namespace {

using Dravix::StreamArray;
using Dravix::StreamBounds;
using Dravix::StreamPath;
using Dravix::StreamRecord;

constexpr float kPi = std::numbers::pi_v<float>;

// The expected values fit a linear draw between base × (1 - spread) and base × (1 + spread). With
// base 10 and spread 0.5, draw 0 gives 5 and draw 0.5 gives 10. With spread 2 the low end would be
// -10, so it is raised to the minimum of 0 before the draw is applied, which moves the middle from
// 10 to 15.
TEST(DravixRandomValues, AroundBaseAndTwoSided) {
  struct Case {
    float draw, base, spread, minimum, around;
  };
  const Case cases[] = {
      {0.0f, 10.0f, 0.5f, 0.0f, 5.0f},   {0.5f, 10.0f, 0.5f, 0.0f, 10.0f}, {0.99f, 10.0f, 0.0f, 0.0f, 10.0f},
      {0.0f, 10.0f, 2.0f, 0.0f, 0.0f},   // the low end held at the minimum
      {0.5f, 10.0f, 2.0f, 0.0f, 15.0f},  // between 0 and 30
      {0.25f, 1.0f, 0.0f, 1.0f, 1.0f},   {0.5f, 0.5f, 0.0f, 1.0f, 1.0f},  // the high end at least the low end
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Dravix::AroundBase(c.draw, c.base, c.spread, c.minimum), c.around);

  // A draw of 0.5 is the neutral point: above it the base is multiplied, below it divided.
  // Randomness 1 therefore doubles 5 to 10 or halves it to 2.5, and can't bring it to zero.
  EXPECT_FLOAT_EQ(Dravix::TwoSided(0.5f, 5.0f, 1.0f), 5.0f);
  EXPECT_FLOAT_EQ(Dravix::TwoSided(1.0f, 5.0f, 1.0f), 10.0f);  // base (1 + r)
  EXPECT_FLOAT_EQ(Dravix::TwoSided(0.0f, 5.0f, 1.0f), 2.5f);   // base / (1 + r)
  EXPECT_FLOAT_EQ(Dravix::TwoSided(0.0f, 5.0f, 0.0f), 5.0f);
}

TEST(DravixRandomValues, AutoFontSizeFitsTheStreamsAndKeepsTheSizeWithoutStreams) {
  // Ten streams have nine gaps of 2 pixels between them, so (320 - 18) / 10 = 30.2 is left for
  // each. A single stream has no gap and takes the full 320, and a count of 0 must return the size
  // passed in instead of dividing by it.
  EXPECT_FLOAT_EQ(Dravix::AutoFontSize(320.0f, 10, 2.0f, 16.0f), (320.0f - 9 * 2.0f) / 10);
  EXPECT_FLOAT_EQ(Dravix::AutoFontSize(320.0f, 1, 2.0f, 16.0f), 320.0f);
  EXPECT_FLOAT_EQ(Dravix::AutoFontSize(320.0f, 0, 2.0f, 16.0f), 16.0f);
}

class StreamTest : public testing::Test {
 protected:
  // A stream of `length` characters of size 10 (spacing 1, no randomness) at (100, 50)
  // heading in direction radians at speed.
  StreamRecord& NewStream(float direction, float speed, float length, bool mask = false) {
    // The array grows with each call, and the tests finish with one stream's reference before
    // asking for the next, so none of them relies on a reference surviving a Resize.
    streams_.Resize(streams_.Count() + 1);
    StreamRecord& s = streams_[streams_.Count() - 1];
    const PF_Pixel colors[2] = {{255, 255, 255, 255}, {255, 0, 255, 0}};
    s.Init(rng_, math_, 100.0f, 50.0f, 0.0f, direction, 0.0f, speed, 0.0f, 1.0f, 0.0f, mask, 0.0f, 0.0f, colors,
           length, 0.0f);
    // Init leaves the number of characters in count. SetCount has to come before the loop, which
    // writes Chars() up to that number.
    s.SetCount(s.count);
    for (int i = 0; i < s.count; ++i) s.Chars()[i].Init(rng_, 10.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, false);
    return s;
  }
  // Each frame is laid out before it is advanced, and the closing Layout brings visibility, exit
  // distance and character places up to the distance reached. With n = 0 the stream is laid out at
  // its start without moving.
  void Frames(StreamRecord& s, int n) {
    for (int i = 0; i < n; ++i) {
      s.Layout(math_, bounds_, false, -1.0f, StreamPath{}, false);
      s.Advance();
    }
    s.Layout(math_, bounds_, false, -1.0f, StreamPath{}, false);
  }

  Qor::RandomGenerator rng_{7};
  Dravix::HostMath math_{nullptr};
  // The start (100, 50) is the middle of these bounds: 50 pixels from the top and bottom edges,
  // 100 from the sides.
  StreamBounds bounds_{0, 0, 200, 100};
  StreamArray streams_;
};

TEST_F(StreamTest, AStreamFallsWithItsCharactersBehindTheHead) {
  StreamRecord& s = NewStream(kPi, 5.0f, 3.0f);  // 180 degrees: down the layer
  ASSERT_EQ(s.count, 3);
  // Nothing counts as visible until the first Layout has run.
  EXPECT_EQ(s.visible, 0);
  EXPECT_NEAR(s.velocityY, 5.0f, 1e-5f);
  EXPECT_NEAR(s.velocityX, 0.0f, 1e-5f);

  // Four advances at speed 5 give 20 pixels. Characters are 10 + 1 = 11 pixels apart, so the last
  // one in the array leads at 20, the middle one follows at 9 and the first is at -2.
  Frames(s, 4);  // head 20 pixels down
  EXPECT_NEAR(s.y, 70.0f, 1e-4f);
  EXPECT_FLOAT_EQ(s.exitDistance, 50.0f);  // the bottom edge, 50 pixels below the start
  EXPECT_EQ(s.visible, 1);
  // The pointer is read again after the next Frames call, so Layout and Advance must leave the
  // character array in place.
  const Dravix::StreamCharRecord* c = s.Chars();
  EXPECT_EQ(c[2].visible, 1);  // leading: distance 20
  EXPECT_NEAR(c[2].y, 70.0f, 1e-3f);
  EXPECT_EQ(c[1].visible, 1);  // 20 - (10 + 1)
  EXPECT_NEAR(c[1].y, 59.0f, 1e-3f);
  EXPECT_NEAR(c[1].x, 100.0f, 1e-3f);
  EXPECT_EQ(c[0].visible, 0);  // not yet out of the start: distance -2

  // After 104 advances the head is at 520 and the rearmost character at 520 - 22 = 498, both far
  // past the exit at 50.
  Frames(s, 100);  // far below the layer
  EXPECT_EQ(s.visible, 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(c[i].visible, 0);
}

TEST_F(StreamTest, ExitDistanceIsTheEdgeAheadOrTheHeadWhenStill) {
  struct Case {
    float direction, exit;
  };
  // From (100, 50) in a 200 x 100 layer.
  const Case cases[] = {{0.0f, 50.0f}, {kPi / 2, 100.0f}, {kPi, 50.0f}, {-kPi / 2, 100.0f}, {kPi / 4, 50.0f * std::sqrt(2.0f)}};
  // Direction 0 points up and angles turn clockwise. At 45 degrees the top edge is met first,
  // after 50 / cos 45° = 70.7 pixels, well before the right edge at 141.4.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    StreamRecord& s = NewStream(c.direction, 2.0f, 1.0f);
    Frames(s, 0);
    EXPECT_NEAR(s.exitDistance, c.exit, 1e-3f);
  }
  StreamRecord& still = NewStream(kPi, 0.0f, 2.0f);
  Frames(still, 30);
  EXPECT_FLOAT_EQ(still.exitDistance, 0.0f);
  EXPECT_EQ(still.visible, 1);  // motionless, on screen for ever
  EXPECT_FLOAT_EQ(still.y, 50.0f);
}

TEST_F(StreamTest, AnEmptyStreamIsVisibleWhileItsHeadIsWithinTheExit) {
  StreamRecord& s = NewStream(kPi, 5.0f, 0.0f);
  ASSERT_EQ(s.count, 0);
  // Ten frames put the head at 50, exactly the exit distance, which still counts as inside. The
  // eleventh takes it to 55 and out.
  Frames(s, 10);
  EXPECT_EQ(s.visible, 1);
  Frames(s, 1);
  EXPECT_EQ(s.visible, 0);
}

TEST_F(StreamTest, SnappingRoundsTheHeadToTheGrid) {
  StreamRecord& s = NewStream(kPi, 13.0f, 1.0f);
  s.Advance();  // 13 pixels down
  // 13 / 8 = 1.625 rounds to 2 grid steps, so 16 pixels; rounding down would give 8.
  s.Layout(math_, bounds_, false, 8.0f, StreamPath{}, false);
  EXPECT_NEAR(s.Chars()[0].y, 50.0f + 16.0f, 1e-3f);
  // A grid of zero or less turns snapping off. Layout does not move the stream, so the distance is
  // still the unrounded 13.
  for (float no_grid : {0.0f, -1.0f}) {
    s.Layout(math_, bounds_, false, no_grid, StreamPath{}, false);
    EXPECT_NEAR(s.Chars()[0].y, 50.0f + 13.0f, 1e-3f);
  }
}

TEST_F(StreamTest, OrientingTurnsCharactersAlongTheMotion) {
  StreamRecord& s = NewStream(kPi / 2, 5.0f, 1.0f);  // 90 degrees: to the right
  s.Advance();
  s.Layout(math_, bounds_, true, -1.0f, StreamPath{}, false);
  EXPECT_NEAR(s.Chars()[0].rotation, 0.0f, 1e-5f);
  StreamRecord& down = NewStream(kPi, 5.0f, 1.0f);
  down.Advance();
  down.Layout(math_, bounds_, true, -1.0f, StreamPath{}, false);
  EXPECT_NEAR(down.Chars()[0].rotation, -kPi / 2, 1e-5f);  // y grows down the layer
}

TEST_F(StreamTest, OnAPresetPathCharactersArePlacedOnlyOnTheLastFrame) {
  const Qor::PresetPath circle(nullptr, Qor::kPresetCircle, 50.0f);
  StreamPath path;
  path.preset = &circle;
  path.length = 2 * kPi * 50.0f;
  for (bool reverse : {false, true}) {
    SCOPED_TRACE(reverse);
    StreamRecord& s = NewStream(kPi, 0.0f, 1.0f);
    s.presetPath = Qor::kPresetCircle;
    s.pathSize = 50.0f;
    s.reverse = reverse;
    // The speed is 0, so the distance is set by hand: about 78.5 of the circle's 314.2 pixels.
    s.distance = 50.0f * kPi / 2;  // a quarter turn
    // The last argument says that more frames follow. Such a pass still has to settle visibility
    // and the exit distance, here the whole path length.
    s.Layout(math_, bounds_, false, -1.0f, path, true);
    EXPECT_EQ(s.visible, 1);
    EXPECT_FLOAT_EQ(s.exitDistance, path.length);
    EXPECT_FLOAT_EQ(s.Chars()[0].x, 0.0f);  // not placed before the last frame

    s.Layout(math_, bounds_, true, -1.0f, path, false);
    // From the circle's point at 0, (50, 0), to its point a quarter turn on (or back).
    EXPECT_NEAR(s.Chars()[0].x, 100.0f - 50.0f, 1e-3f);
    EXPECT_NEAR(s.Chars()[0].y, reverse ? 50.0f - 50.0f : 50.0f + 50.0f, 1e-3f);
    // The tangent there runs to the left: (-r, 0) ahead, and (r, 0) behind, negated.
    EXPECT_NEAR(std::fabs(s.Chars()[0].rotation), kPi, 1e-4f);
  }
}

TEST_F(StreamTest, CharactersChangeAtTheirRateWithinTheLimits) {
  struct Case {
    A_long limits, lower, upper;
  };
  const Case cases[] = {{Dravix::kLimitsOff, 33, 126},
                        {Dravix::kLimitsCharacters, 65, 70},
                        {Dravix::kLimitsSymbols, 65, 70},
                        {Dravix::kLimitsCharacters, 200, 100}};  // a span taken as unsigned
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limits);
    StreamRecord& s = NewStream(kPi, 1.0f, 8.0f);
    // The last argument forces a new code for each character, even though their rate is 0 here.
    s.UpdateCodes(rng_, c.limits, c.lower, c.upper, true);
    for (int i = 0; i < s.count; ++i) {
      const uint32_t code = s.Codes()[i];
      if (c.limits == Dravix::kLimitsOff) {
        EXPECT_NE(code & Qor::kRandomGlyphCode, 0u);
      } else if (c.lower <= c.upper) {
        EXPECT_EQ((code & Qor::kGlyphIndexCode) != 0, c.limits == Dravix::kLimitsSymbols);
        // The index flag is masked off first, because it would push the number far outside 65 ..
        // 70.
        const uint32_t base = code & ~Qor::kGlyphIndexCode;
        EXPECT_GE(base, static_cast<uint32_t>(c.lower));
        EXPECT_LE(base, static_cast<uint32_t>(c.upper));
      }
      EXPECT_DOUBLE_EQ(s.Chars()[i].countdown, 1.0);
    }
  }
}

TEST_F(StreamTest, ARateOfZeroKeepsTheCodeAndARateOfThreeChangesEveryThirdFrame) {
  StreamRecord& s = NewStream(kPi, 1.0f, 2.0f);
  s.UpdateCodes(rng_, Dravix::kLimitsOff, 0, 0, true);
  s.Chars()[1].rate = 3.0f;  // character 0 keeps rate 0
  const uint32_t kept = s.Codes()[0];
  int changes = 0;
  uint32_t last = s.Codes()[1];
  for (int frame = 0; frame < 9; ++frame) {
    s.UpdateCodes(rng_, Dravix::kLimitsOff, 0, 0, false);
    // A draw that repeats the previous code would not be counted, so the total of 9 / 3 = 3 also
    // relies on the fixed seed of the generator.
    if (s.Codes()[1] != last) ++changes;
    last = s.Codes()[1];
  }
  EXPECT_EQ(s.Codes()[0], kept);
  EXPECT_EQ(changes, 3);
}

TEST_F(StreamTest, SpinShowsInAdvancesAndFractions) {
  StreamRecord& s = NewStream(kPi, 1.0f, 1.0f);
  s.Chars()[0].spin = 0.5f;
  Frames(s, 0);
  ASSERT_EQ(s.Chars()[0].visible, 1);
  // A whole advance adds the full spin of 0.5 and the half advance adds 0.25, giving 0.75; the
  // distance grows by 1 + 0.5 in the same way.
  s.Advance();
  s.AdvanceBy(0.5f);
  EXPECT_FLOAT_EQ(s.Chars()[0].rotation, 0.75f);
  EXPECT_FLOAT_EQ(s.distance, 1.5f);
}

TEST(DravixStreamArray, EraseAndRemoveInvisibleKeepTheOrderOfTheRest) {
  StreamArray a;
  a.Resize(6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(a[i].count, 0);
    EXPECT_FLOAT_EQ(a[i].maxSpeed, Dravix::kNoLimit);
    a[i].slot = i;
    a[i].SetCount(i + 1);
    // The last code of each stream is marked, so a record that moves without its own arrays, or
    // with too short a copy, shows up below.
    a[i].Codes()[i] = static_cast<uint32_t>(100 + i);
    a[i].visible = i % 2;
  }
  a.Erase(1, 2);  // 0 3 4 5
  ASSERT_EQ(a.Count(), 4);
  const int after_erase[] = {0, 3, 4, 5};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(a[i].slot, after_erase[i]);
  // Of 0 3 4 5, the even slots were set invisible, so 0 and 4 go.
  a.RemoveInvisible();  // 3 5
  ASSERT_EQ(a.Count(), 2);
  EXPECT_EQ(a[0].slot, 3);
  EXPECT_EQ(a[1].slot, 5);
  EXPECT_EQ(a[1].count, 6);
  EXPECT_EQ(a[1].Codes()[5], 105u);
  // Shrinking drops streams from the end and keeps the first.
  a.Resize(1);
  EXPECT_EQ(a[0].slot, 3);
  a.Destroy();
  EXPECT_EQ(a.Count(), 0);
}

}  // namespace
