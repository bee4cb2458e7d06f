// A stand-in effect instance for the mask-path tests: a host record whose effect_ref reaches
// a list of masks, with the host's basic suite, handle and ANSI callbacks; and a fixture that
// fails a test which leaves a suite, path, handle or segment preparation behind.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/basic_suite.h"
#include "host/host_state.h"
#include "host/path_suites.h"

namespace pathtest {

constexpr double kPi = 3.14159265358979323846;

class Instance : public host::CallContext {
 public:
  Instance() {
    host::InstallPathSuites();
    host::InstallHandleCallbacks(utils_);
    host::InstallAnsiCallbacks(utils_);
    in_.utils = &utils_;
    in_.pica_basicP = host::BasicSuite();
    in_.effect_ref = &prog_;
    in_.version = {13, 2};
    in_.time_scale = 30;
    in_.time_step = 1;
    in_.downsample_x = {1, 1};
    in_.downsample_y = {1, 1};
    prog_.context = this;
  }
  PF_InData* InData() override { return &in_; }
  const std::vector<host::Mask>& Masks() const override { return masks; }
  PF_Err UpdateParamUI(PF_ParamIndex, const PF_ParamDef*) override { return PF_Err_NONE; }

  std::vector<host::Mask> masks;
  PF_InData in_{};
  PF_OutData out_{};

 private:
  PF_UtilCallbacks utils_{};
  PF_ProgressInfo prog_{};
};

// A static mask of the given vertices.
inline host::Mask MakeMask(PF_PathID id, bool closed, std::vector<host::MaskVertex> vertices) {
  host::Mask m;
  m.id = id;
  m.closed = closed;
  m.keys.push_back({0.0, std::move(vertices)});
  return m;
}

// A vertex with retracted tangents (a corner of a polyline).
inline host::MaskVertex Corner(double x, double y) { return {x, y, x, y, x, y}; }

// A circle of radius r about (cx, cy) from four cubic segments, clockwise on screen. The
// control distance 0.551915·r keeps the radius within 2e-4 of r everywhere, and the length
// within 4e-5 of 2πr (the common 4/3·(√2 − 1) is 1.4e-4 long).
inline std::vector<host::MaskVertex> Circle(double cx, double cy, double r) {
  const double k = 0.551915024494 * r;
  return {{cx + r, cy, cx + r, cy - k, cx + r, cy + k},
          {cx, cy + r, cx + k, cy + r, cx - k, cy + r},
          {cx - r, cy, cx - r, cy + k, cx - r, cy - k},
          {cx, cy - r, cx - k, cy - r, cx + k, cy - r}};
}

// An open S-curve of two segments.
inline std::vector<host::MaskVertex> SCurve() {
  return {{10, 10, 10, 10, 60, 10}, {50, 50, 20, 50, 80, 50}, {90, 90, 40, 90, 90, 90}};
}

// The arc length of a cubic by composite Simpson over many steps: independent of the host's
// adaptive quadrature.
inline double SimpsonLength(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                            double y3) {
  auto speed = [&](double t) {
    const double s = 1 - t;
    const double dx = 3 * s * s * (x1 - x0) + 6 * s * t * (x2 - x1) + 3 * t * t * (x3 - x2);
    const double dy = 3 * s * s * (y1 - y0) + 6 * s * t * (y2 - y1) + 3 * t * t * (y3 - y2);
    return std::hypot(dx, dy);
  };
  const int n = 200000;
  double sum = speed(0) + speed(1);
  for (int i = 1; i < n; ++i) sum += (i % 2 ? 4 : 2) * speed(static_cast<double>(i) / n);
  return sum / (3.0 * n);
}

class Test : public ::testing::Test {
 protected:
  void SetUp() override {
    host::State().switches.Reset();
    host::State().accounting.Reset();
  }
  void TearDown() override {
    EXPECT_EQ(host::State().accounting.Outstanding(), "");
    EXPECT_EQ(host::LivePathPreps(), 0);
    host::State().switches.Reset();
  }
};

}  // namespace pathtest
