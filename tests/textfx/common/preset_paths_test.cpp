// The eight preset paths: positions and tangents at known distances, distance
// parametrisation, continuity at the seams between segments and laps, and degenerate sizes.
#include "textfx/common/paths/preset_paths.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/host_state.h"

namespace {

using Qor::PresetPath;

constexpr double kPi = 3.14159265358979323846;
constexpr double kR = 10;
const double kS3 = std::sqrt(3.0);

// A host record with the host's ANSI callbacks.
class PresetPathTest : public ::testing::Test {
 protected:
  PresetPathTest() {
    host::InstallAnsiCallbacks(utils_);
    in_.utils = &utils_;
  }
  PresetPath Make(int kind, float size = kR) { return PresetPath(&in_, kind, size); }
  // Total arc length of a kind's unit curve, in units of r.
  double Total(int kind) { return Make(kind).lengths()[PresetPath::kSteps]; }

  PF_UtilCallbacks utils_{};
  PF_InData in_{};
};

struct Pos {
  double x, y, tx, ty;
};
Pos At(const PresetPath& p, double s) {
  Pos q{};
  p.PositionAt(s, q.x, q.y, q.tx, q.ty);
  return q;
}

TEST_F(PresetPathTest, KnownPointsAndTangents) {
  const double wave = Total(Qor::kPresetWave), inf = Total(Qor::kPresetInfinity);
  struct Case {
    int kind;
    double s;            // pixels
    double x, y, ux, uy;  // point (pixels) and unit tangent
  } cases[] = {
      {Qor::kPresetSpiral, 0, 0, 0, 1, 0},
      {Qor::kPresetCircle, 0, kR, 0, 0, 1},
      {Qor::kPresetCircle, kPi / 2 * kR, 0, kR, -1, 0},
      {Qor::kPresetCircle, -kPi / 2 * kR, 0, -kR, 1, 0},  // the other way round
      {Qor::kPresetWave, 0, 0, 0, 1 / std::sqrt(2.0), 1 / std::sqrt(2.0)},
      {Qor::kPresetWave, wave * kR, 2 * kPi * kR, 0, 1 / std::sqrt(2.0), 1 / std::sqrt(2.0)},
      {Qor::kPresetWave, wave * kR / 2, kPi * kR, 0, 1 / std::sqrt(2.0), -1 / std::sqrt(2.0)},
      {Qor::kPresetDoubleWave, 0, 0, 0, 1 / std::hypot(1, 1.25), 1.25 / std::hypot(1, 1.25)},
      {Qor::kPresetSquareSpiral, 0, 0, 0, 1, 0},
      {Qor::kPresetSquareSpiral, kR, kR, 0, 0, 1},
      {Qor::kPresetSquareSpiral, 1.5 * kR, kR, 0.5 * kR, 0, 1},
      {Qor::kPresetSquareSpiral, 3 * kR, 0, kR, -1, 0},
      {Qor::kPresetSquareSpiral, 5 * kR, -kR, 0, 0, -1},
      {Qor::kPresetSquareSpiral, 7 * kR, 0, -kR, 1, 0},
      {Qor::kPresetSquareWave, 0, 0, 0, 1, 0},
      {Qor::kPresetSquareWave, 1.5 * kR, kR, 0.5 * kR, 0, 1},
      {Qor::kPresetSquareWave, 2.5 * kR, 1.5 * kR, kR, 1, 0},
      {Qor::kPresetSquareWave, 3.5 * kR, 2 * kR, 0.5 * kR, 0, -1},
      {Qor::kPresetSquareWave, 4.5 * kR, 2.5 * kR, 0, 1, 0},
      {Qor::kPresetSquareWave, -0.5 * kR, 0, 0.5 * kR, 0, -1},  // floored: the lap before
      {Qor::kPresetTriangle, 0, 0, -kR / kS3, 0.5, kS3 / 2},
      {Qor::kPresetTriangle, kR, kR / 2, kR / (2 * kS3), -1, 0},
      {Qor::kPresetTriangle, 3 * kR, 0, -kR / kS3, 0.5, kS3 / 2},
      {Qor::kPresetTriangle, -0.5 * kR, -kR / 4, kR / (2 * kS3) - kR * kS3 / 4, 0.5, -kS3 / 2},
      {Qor::kPresetInfinity, 0, 0, 0, 1 / std::sqrt(2.0), 1 / std::sqrt(2.0)},
      {Qor::kPresetInfinity, inf * kR / 2, 2 * kR, 0, 0, -1},
      {Qor::kPresetInfinity, inf * kR, 0, 0, -1 / std::sqrt(2.0), 1 / std::sqrt(2.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " s " << c.s);
    const Pos p = At(Make(c.kind), c.s);
    EXPECT_NEAR(p.x, c.x, 1e-6 * kR);
    EXPECT_NEAR(p.y, c.y, 1e-6 * kR);
    const double n = std::hypot(p.tx, p.ty);
    EXPECT_NEAR(p.tx / n, c.ux, 1e-6);
    EXPECT_NEAR(p.ty / n, c.uy, 1e-6);
  }
}

// Walking a short step moves that far along the shape, in the direction of the tangent;
// steps across a seam (segment corners, laps) move no further: the shapes are continuous.
TEST_F(PresetPathTest, DistanceParametrisedAndContinuous) {
  struct Case {
    int kind;
    double tol;  // relative error of a step length (the table kinds vary in speed within a step)
    std::vector<double> at;  // units of r
  };
  const double wave = Total(Qor::kPresetWave), dbl = Total(Qor::kPresetDoubleWave),
               inf = Total(Qor::kPresetInfinity);
  const Case cases[] = {
      {Qor::kPresetCircle, 1e-6, {0.3, 2, -7}},
      {Qor::kPresetSquareSpiral, 1e-6, {0.5, 1, 2, 4, 6, 9, 12, 16.3}},
      {Qor::kPresetSquareWave, 1e-6, {-1, 0, 1, 2, 3, 4, 5.5, 8}},
      {Qor::kPresetTriangle, 1e-6, {-1, 0, 1, 2, 3, 4.2}},
      {Qor::kPresetWave, 1e-2, {0.1, wave / 4, wave, 2 * wave, -wave}},
      {Qor::kPresetDoubleWave, 1e-2, {0.1, dbl / 2}},
      {Qor::kPresetInfinity, 1e-2, {0.1, inf / 4, inf / 2, inf, -inf}},
      {Qor::kPresetSpiral, 1e-2, {40, 400}},  // an arc length only far from the centre
  };
  const double h = 1e-3 * kR;
  for (const Case& c : cases) {
    const PresetPath path = Make(c.kind);
    for (double u : c.at) {
      SCOPED_TRACE(testing::Message() << "kind " << c.kind << " at " << u << " r");
      const double s = u * kR;
      const Pos a = At(path, s - h), b = At(path, s + h), mid = At(path, s);
      // Each half step is h long: at a corner too, where the shape turns without a jump.
      EXPECT_NEAR(std::hypot(mid.x - a.x, mid.y - a.y), h, h * c.tol);
      EXPECT_NEAR(std::hypot(b.x - mid.x, b.y - mid.y), h, h * c.tol);
      const double dx = b.x - a.x, dy = b.y - a.y;
      if (c.kind == Qor::kPresetSquareSpiral || c.kind == Qor::kPresetSquareWave ||
          c.kind == Qor::kPresetTriangle) {
        if (u == std::floor(u)) continue;  // at a corner the tangent turns
      }
      const double cosine = (dx * mid.tx + dy * mid.ty) / (std::hypot(dx, dy) * std::hypot(mid.tx, mid.ty));
      EXPECT_GT(cosine, 0.9999);
    }
  }
  // The second lap of Double Wave is another shape walked with the first lap's table: only
  // approximately distance-parametrised, but it joins the first without a jump.
  const PresetPath path = Make(Qor::kPresetDoubleWave);
  const Pos a = At(path, dbl * kR - h), b = At(path, dbl * kR + h);
  EXPECT_LT(std::hypot(b.x - a.x, b.y - a.y), 3 * h);
}

TEST_F(PresetPathTest, SizeZeroOrNegativeAndUnknownKinds) {
  for (int kind = Qor::kPresetSpiral; kind <= Qor::kPresetInfinity; ++kind) {
    for (float size : {0.0f, -5.0f, NAN}) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " size " << size);
      for (double s : {0.0, 12.5, -3.0}) {
        const Pos p = At(Make(kind, size), s);
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
        EXPECT_EQ(p.tx, 1);
        EXPECT_EQ(p.ty, 0);
      }
    }
  }
  for (int kind : {0, 9, -1}) {
    const Pos p = At(Make(kind), 5);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.tx, 0);
    EXPECT_EQ(p.ty, 0);
  }
}

TEST_F(PresetPathTest, ParamAtLengthCountsLapsAndStaysInTheTable) {
  for (int kind : {Qor::kPresetWave, Qor::kPresetDoubleWave, Qor::kPresetInfinity}) {
    SCOPED_TRACE(kind);
    const PresetPath p = Make(kind);
    const double total = p.lengths()[PresetPath::kSteps];
    ASSERT_GT(total, 0);
    EXPECT_EQ(p.lengths()[0], 0);
    EXPECT_NEAR(p.ParamAtLength(0), 0, 1e-12);
    EXPECT_NEAR(p.ParamAtLength(total), 1, 1e-12);
    EXPECT_NEAR(p.ParamAtLength(3 * total), 3, 1e-12);
    EXPECT_NEAR(p.ParamAtLength(-total), -1, 1e-12);
    // Just below a lap's start: fmod plus total rounds to total itself.
    EXPECT_NEAR(p.ParamAtLength(-1e-17), 0, 1e-9);
    // Monotone through a lap.
    double last = -1;
    for (int i = 0; i <= 100; ++i) {
      const double t = p.ParamAtLength(total * i / 100);
      EXPECT_GT(t, last);
      last = t;
    }
  }
  // Wave: equal halves by symmetry. Kinds without a table answer 0.
  const PresetPath wave = Make(Qor::kPresetWave);
  const double total = wave.lengths()[PresetPath::kSteps];
  EXPECT_NEAR(wave.ParamAtLength(2.5 * total), 2.5, 1e-9);
  EXPECT_EQ(Make(Qor::kPresetCircle).ParamAtLength(1.0), 0);
}

TEST_F(PresetPathTest, WithoutHostRecordTheCLibraryGivesTheSameShapes) {
  for (int kind = Qor::kPresetSpiral; kind <= Qor::kPresetInfinity; ++kind) {
    const Pos a = At(Make(kind), 37), b = At(PresetPath(nullptr, kind, kR), 37);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
  }
}

}  // namespace
