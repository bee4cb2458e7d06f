// Ripple curves: octaves from the turbulence, draws in a fixed order, and lookups that never
// leave the table whatever the randomness makes of wavelength and speed.
#include "gridfx/Filamo/curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "filamo_helper.h"
#include "gridfx/Filamo/frame_data.h"

namespace {

using filamo::curve;
using filamo::frame_data;

// Builds curves straight from a frame record and an arena, without a host instance, and checks the
// numbers they report and the values they look up. Each test starts from a Fixture, which fills
// the frame from a fake call; a test then changes the call and fills again, or overwrites frame
// fields directly. Curves live in the fixture's arena, so they are used only while it stands and
// before any rollback past them.
struct Fixture {
  filamo_test::fake_call call;
  frame_data frame;
  std::vector<unsigned char> memory = std::vector<unsigned char>(8 << 20);
  // The arena points into memory, so it has to be declared after it.
  gridfx::arena_record arena{memory.data(), memory.size()};
  Fixture() { frame.fill(&call.in_data, &call.out_data, call.params.data(), &call.output.Def()); }
};

std::vector<double> Profile(const curve& c, int n) {
  std::vector<double> out;
  double v = 0;
  // A refused lookup becomes NAN, which lets the caller tell it from a ripple of height 0.
  for (int s = 0; s < n; ++s) out.push_back(c.ripple(s, &v) ? v : NAN);
  return out;
}

TEST(FilamoCurveTest, OctavesFromTurbulence) {
  struct Case {
    double turbulence;
    short octaves;
    float fraction;
  };
  // Octaves are the whole part of the turbulence but at least 2, and the fraction is what follows
  // the point: 6.5 gives 6 and 0.5, while 1.5 gives 2 and 0.5.
  const Case cases[] = {{1.0, 2, 0.0f}, {1.5, 2, 0.5f}, {3.0, 3, 0.0f}, {6.5, 6, 0.5f}, {7.0, 7, 0.0f}};
  Fixture f;
  for (const Case& c : cases) {
    curve* k = curve::make(&f.arena, f.frame, 99, c.turbulence);
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->octaves(), c.octaves) << c.turbulence;
    EXPECT_FLOAT_EQ(k->fraction(), c.fraction) << c.turbulence;
  }
}

TEST(FilamoCurveTest, SameSeedSameProfile) {
  Fixture f;
  f.call.set_frame(12);
  // The constructor filled the frame at time 0; without a second fill the curves would not see
  // frame 12.
  f.frame.fill(&f.call.in_data, &f.call.out_data, f.call.params.data(), &f.call.output.Def());
  const curve* a = curve::make(&f.arena, f.frame, 4711, 3);
  const curve* b = curve::make(&f.arena, f.frame, 4711, 3);
  const curve* c = curve::make(&f.arena, f.frame, 4712, 3);
  ASSERT_TRUE(a && b && c);
  const auto pa = Profile(*a, 200), pb = Profile(*b, 200), pc = Profile(*c, 200);
  for (size_t i = 0; i < pa.size(); ++i) {
    ASSERT_FALSE(std::isnan(pa[i])) << i;
    EXPECT_EQ(pa[i], pb[i]) << i;
  }
  EXPECT_NE(pa, pc);
  // The diagonal of 200 × 200 is 282.8, cut to 282; 12 frames at 5 pixels each add 60, which makes
  // 342.
  EXPECT_EQ(a->length(), 282 + 12 * 5) << "the diagonal plus the distance travelled";
  // The profile stays within the octaves' sum of amplitudes.
  for (double v : pa) EXPECT_LE(std::fabs(v), a->amplitude() * (1 + 0.5 + 0.25 + 1.0 / 6) + 1e-9);
}

TEST(FilamoCurveTest, ExtremeRandomnessStaysInTheTable) {
  Fixture f;
  f.frame.frame_count = 40;
  f.frame.ripple_wavelength = 10;
  f.frame.frequency_randomness = 100;  // wavelengths 0..20: 0 would divide by zero
  f.frame.ripple_speed = 2;
  f.frame.speed_randomness = 2000;  // speeds -38..42: negative ones reach back before the table
  f.frame.size_randomness = 2000;
  bool saw_negative_speed = false, saw_short_wavelength = false;
  for (int seed = 1; seed <= 200; ++seed) {
    // Each seed's curve is dropped again at the end of its round, so the arena's use does not grow
    // over 200 seeds.
    std::byte* mark = f.arena.cursor;
    const curve* c = curve::make(&f.arena, f.frame, seed, 7);
    ASSERT_NE(c, nullptr);
    EXPECT_GE(c->wavelength(), 1);
    EXPECT_GE(c->length(), 1);
    saw_negative_speed |= c->speed() < 0;
    saw_short_wavelength |= c->wavelength() == 1;
    for (double s : {0.0, 1.0, 50.0, 5000.0, 1e12}) {
      double v = 0;
      // A lookup may refuse a position, even one as far out as 1e12; only a value it does give
      // must be finite.
      if (c->ripple(s, &v)) {
        EXPECT_TRUE(std::isfinite(v));
      }
    }
    f.arena.rollback(mark);
  }
  // These two show that the seeds really reached the extreme cases; otherwise the loop could pass
  // without testing them.
  EXPECT_TRUE(saw_negative_speed);
  EXPECT_TRUE(saw_short_wavelength);
}

TEST(FilamoCurveTest, NoRoomNoCurve) {
  Fixture f;
  std::vector<unsigned char> small(256);
  gridfx::arena_record arena(small.data(), small.size());
  const size_t left = arena.left;
  EXPECT_EQ(curve::make(&arena, f.frame, 1, 3), nullptr);
  EXPECT_EQ(arena.left, left) << "the curve gave its block back";
  EXPECT_EQ(arena.live_objects(), 0u);
}

}  // namespace
