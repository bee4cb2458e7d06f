// Gradient's render through the host: each shape in 8 and 16 bits judged by its properties
// (the end colours at the ends, monotone ramps, symmetry about the centre), the composite
// over the layer with hand-computed transfer results, the 'KeyG' host, the output extent,
// and nothing left outstanding after an aborted render.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/host_state.h"
#include "host/world.h"
#include "tests/support/host_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using Values = std::vector<std::pair<std::string, nlohmann::json>>;

struct Colour {
  int a, r, g, b;
  bool operator==(const Colour&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Colour& c) {
  return os << "{" << c.a << ", " << c.r << ", " << c.g << ", " << c.b << "}";
}

Colour Px(const host::World& w, A_long x, A_long y) {
  if (PF_WorldIsDeep(&w.Def())) {
    const PF_Pixel16& p = w.At<PF_Pixel16>(x, y);
    return {p.alpha, p.red, p.green, p.blue};
  }
  const PF_Pixel& p = w.At<PF_Pixel>(x, y);
  return {p.alpha, p.red, p.green, p.blue};
}

// An 8-bit expectation in the world's depth: 255 → 32768, 127 → 16320.
Colour Deepen(const Colour& c, bool deep) {
  if (!deep) return c;
  auto d = [](int v) { return static_cast<int>(v * 128.50197 + 0.5); };
  return {d(c.a), d(c.r), d(c.g), d(c.b)};
}

bool Near(const Colour& a, const Colour& b, int tolerance) {
  return std::abs(a.a - b.a) <= tolerance && std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

constexpr Colour kRed{255, 255, 0, 0}, kYellow{255, 255, 255, 0}, kBlue{255, 0, 0, 255};

class GradientRender : public host_test::HostTest {
 protected:
  void TearDown() override {
    if (effect_) effect_->Shutdown();
    effect_.reset();
    host_test::HostTest::TearDown();
  }

  // Loads Gradient for the identity in State() now (once per identity a test uses).
  host::Effect& Fx() {
    if (!effect_) effect_ = StartEffect(host_test::PluginsFolder() + "/Gradient.aex");
    return *effect_;
  }
  void Reload() {
    if (effect_) effect_->Shutdown();
    effect_.reset();
  }

  std::unique_ptr<host::Instance> Make(A_long w, A_long h, bool deep, const Values& values,
                                       host::LayerSource layer = {}) {
    host::CompSettings comp;
    comp.width = w;
    comp.height = h;
    comp.deep = deep;
    std::string error;
    auto inst = host::Instance::Create(Fx(), comp, layer, {}, &error);
    EXPECT_TRUE(inst) << error;
    if (!inst) return nullptr;
    EXPECT_EQ(inst->Setup(), PF_Err_NONE);
    for (const auto& [name, value] : values) EXPECT_TRUE(inst->SetValue(name, value, &error)) << name << ": " << error;
    return inst;
  }

  // Frame 0 of a new instance; the output, or null after a failure.
  std::unique_ptr<host::World> Render(A_long w, A_long h, bool deep, const Values& values,
                                      host::LayerSource layer = {}) {
    auto inst = Make(w, h, deep, values, layer);
    if (!inst) return nullptr;
    host::RenderResult r = inst->RenderFrame(0);
    EXPECT_EQ(r.err, PF_Err_NONE) << r.message;
    return std::move(r.output);
  }

  std::unique_ptr<host::Effect> effect_;
};

host::LayerSource Solid(PF_Pixel c) {
  host::LayerSource l;
  l.kind = host::LayerSource::Kind::kSolid;
  l.colour = c;
  return l;
}

TEST_F(GradientRender, LinearDefaultsRunRedYellowBlueUpTheLayer) {
  for (bool deep : {false, true}) {
    const A_long w = 64, h = 48;
    auto out = Render(w, h, deep, {});
    ASSERT_TRUE(out);
    const std::string depth = deep ? "16 bits" : "8 bits";
    EXPECT_EQ(Px(*out, 5, h - 1), Deepen(kRed, deep)) << depth;
    EXPECT_EQ(Px(*out, 5, h / 2), Deepen(kYellow, deep)) << depth;
    EXPECT_EQ(Px(*out, 5, 0), Deepen(kBlue, deep)) << depth;
    for (A_long y = 0; y < h; ++y)
      for (A_long x = 1; x < w; ++x) ASSERT_EQ(Px(*out, x, y), Px(*out, 0, y)) << depth << " row " << y;
    // Bottom half: red stays, green rises; top half: red falls, blue rises.
    for (A_long y = h - 1; y > h / 2; --y) {
      EXPECT_EQ(Px(*out, 0, y).r, Deepen(kRed, deep).r) << depth << " " << y;
      EXPECT_LE(Px(*out, 0, y).g, Px(*out, 0, y - 1).g) << depth << " " << y;
    }
    for (A_long y = h / 2; y > 0; --y) {
      EXPECT_GE(Px(*out, 0, y).r, Px(*out, 0, y - 1).r) << depth << " " << y;
      EXPECT_LE(Px(*out, 0, y).b, Px(*out, 0, y - 1).b) << depth << " " << y;
    }
  }
}

// Two repeats: each runs red, yellow, blue; where they meet, blue turns back to red over the
// pixel left at each end of a repeat, while the first repeat starts and the last ends flat.
TEST_F(GradientRender, RepeatsBlendAcrossTheirSeam) {
  for (bool deep : {false, true}) {
    auto out = Render(16, 48, deep, {{"#31", 2}});
    ASSERT_TRUE(out);
    const std::string depth = deep ? "16 bits" : "8 bits";
    const int top = deep ? 32768 : 255;
    EXPECT_EQ(Px(*out, 3, 47), Deepen(kRed, deep)) << depth;
    EXPECT_EQ(Px(*out, 3, 36), Deepen(kYellow, deep)) << depth;
    EXPECT_EQ(Px(*out, 3, 25), Deepen(kBlue, deep)) << depth;  // end of the first repeat
    const Colour seam = Px(*out, 3, 24);
    EXPECT_NEAR(seam.r, top / 2, top / 50) << depth << seam;
    EXPECT_NEAR(seam.b, top / 2, top / 50) << depth << seam;
    EXPECT_EQ(seam.g, 0) << depth;
    EXPECT_EQ(Px(*out, 3, 23), Deepen(kRed, deep)) << depth;  // start of the second
    EXPECT_EQ(Px(*out, 3, 12), Deepen(kYellow, deep)) << depth;
    EXPECT_EQ(Px(*out, 3, 1), Deepen(kBlue, deep)) << depth;
    EXPECT_EQ(Px(*out, 3, 0), Deepen(kBlue, deep)) << depth;
  }
}

// Two stops, red to blue, along the direction: flat red at the start, flat blue at the end,
// monotone between, the same across the direction.
TEST_F(GradientRender, TwoStopRampIsMonotoneAlongTheDirection) {
  for (bool deep : {false, true})
    for (int direction : {0, 90}) {
      const A_long w = 50, h = 40;
      auto out = Render(w, h, deep, {{"#6", false}, {"#29", direction}});
      ASSERT_TRUE(out);
      const std::string what = std::string(deep ? "16 bits " : "8 bits ") + std::to_string(direction);
      // The n-th pixel from the start of the ramp.
      auto at = [&](A_long n, A_long across) {
        return direction == 0 ? Px(*out, across, h - 1 - n) : Px(*out, n, across);
      };
      const A_long length = direction == 0 ? h : w, width = direction == 0 ? w : h;
      EXPECT_EQ(at(0, 3), Deepen(kRed, deep)) << what;
      EXPECT_EQ(at(length - 1, 3), Deepen(kBlue, deep)) << what;
      for (A_long n = 1; n < length; ++n) {
        EXPECT_LE(at(n, 0).r, at(n - 1, 0).r) << what << " " << n;
        EXPECT_GE(at(n, 0).b, at(n - 1, 0).b) << what << " " << n;
        EXPECT_EQ(at(n, 0).g, 0) << what << " " << n;
        for (A_long a = 1; a < width; ++a) ASSERT_EQ(at(n, a), at(n, 0)) << what << " " << n;
      }
      EXPECT_LT(at(length / 2, 0).r, Deepen(kRed, deep).r) << what;
      EXPECT_GT(at(length / 2, 0).r, 0) << what;
    }
}

TEST_F(GradientRender, CircularIsSymmetricAboutItsCentre) {
  for (bool deep : {false, true}) {
    // Centre in the middle of 200 × 100: R = 100, the larger reach.
    auto out = Render(200, 100, deep, {{"#28", 2}});
    ASSERT_TRUE(out);
    const std::string depth = deep ? "16 bits" : "8 bits";
    EXPECT_EQ(Px(*out, 100, 50), Deepen(kRed, deep)) << depth;
    EXPECT_EQ(Px(*out, 0, 0), Deepen(kBlue, deep)) << depth;     // 111.8 from the centre
    EXPECT_EQ(Px(*out, 199, 99), Deepen(kBlue, deep)) << depth;  // 110.1
    EXPECT_NE(Px(*out, 100, 0), Deepen(kBlue, deep)) << depth;   // 50: inside
    EXPECT_EQ(Px(*out, 150, 50), Deepen(kYellow, deep)) << depth;
    for (A_long dy = 0; dy < 50; ++dy)
      for (A_long dx = 0; dx < 100; ++dx) {
        const Colour c = Px(*out, 100 + dx, 50 + dy);
        ASSERT_EQ(Px(*out, 100 - dx, 50 - dy), c) << depth << " " << dx << "," << dy;
        ASSERT_EQ(Px(*out, 100 - dx, 50 + dy), c) << depth << " " << dx << "," << dy;
        if (dx < 50) {
          ASSERT_EQ(Px(*out, 100 + dy, 50 + dx), c) << depth << " " << dx << "," << dy;
        }
      }
  }
}

// At direction 0 a pixel's colour depends on max(|dx|, |dy|) from the centre alone.
TEST_F(GradientRender, SquareDependsOnTheLargerOffsetAlone) {
  for (bool deep : {false, true}) {
    auto out = Render(120, 80, deep, {{"#28", 4}});
    ASSERT_TRUE(out);
    const std::string depth = deep ? "16 bits" : "8 bits";
    EXPECT_EQ(Px(*out, 60, 40), Deepen(kRed, deep)) << depth;
    EXPECT_EQ(Px(*out, 0, 40), Deepen(kBlue, deep)) << depth;  // 60 = R: outside
    for (A_long dy = -39; dy < 40; ++dy)
      for (A_long dx = -59; dx < 60; ++dx) {
        const A_long m = std::max(std::abs(dx), std::abs(dy));
        ASSERT_EQ(Px(*out, 60 + dx, 40 + dy), Px(*out, 60 + m, 40)) << depth << " " << dx << "," << dy;
      }
    // Red to yellow over the first half of the reach.
    for (A_long x = 61; x <= 90; ++x) EXPECT_GE(Px(*out, x, 40).g, Px(*out, x - 1, 40).g) << depth << " " << x;
  }
}

// Wrapped runs clockwise from straight up; the seam straight up (where blue meets red) is
// supersampled only while the first and last colours blend.
TEST_F(GradientRender, WrappedRunsAroundTheCentre) {
  for (bool deep : {false, true}) {
    const int tolerance = deep ? 8 * 129 : 8;
    auto out = Render(100, 100, deep, {{"#28", 3}});
    ASSERT_TRUE(out);
    const std::string depth = deep ? "16 bits" : "8 bits";
    EXPECT_TRUE(Near(Px(*out, 50, 80), Deepen(kYellow, deep), tolerance)) << depth << Px(*out, 50, 80);
    EXPECT_TRUE(Near(Px(*out, 80, 50), Deepen(Colour{255, 255, 127, 0}, deep), tolerance)) << depth << Px(*out, 80, 50);
    EXPECT_TRUE(Near(Px(*out, 20, 50), Deepen(Colour{255, 127, 127, 127}, deep), tolerance)) << depth << Px(*out, 20, 50);
    const Colour seam = Px(*out, 50, 20);
    EXPECT_GT(seam.r, Deepen(kBlue, deep).b / 4) << depth << seam;
    EXPECT_GT(seam.b, Deepen(kBlue, deep).b / 4) << depth << seam;

    auto hard = Render(100, 100, deep, {{"#28", 3}, {"#27", false}});
    ASSERT_TRUE(hard);
    EXPECT_EQ(Px(*hard, 50, 20), Deepen(kRed, deep)) << depth;
  }
}

TEST_F(GradientRender, OneStopOrNone) {
  for (bool deep : {false, true}) {
    const std::string depth = deep ? "16 bits" : "8 bits";
    for (int type : {1, 2, 3, 4}) {
      auto out = Render(30, 20, deep, {{"#2", false}, {"#10", false}, {"#9", 0.5}, {"#28", type}});
      ASSERT_TRUE(out);
      const Colour half_yellow = Deepen(Colour{127, 255, 255, 0}, deep);
      for (A_long y = 0; y < 20; ++y)
        for (A_long x = 0; x < 30; ++x) ASSERT_EQ(Px(*out, x, y), half_yellow) << depth << " type " << type;
    }
    const Values none{{"#2", false}, {"#6", false}, {"#10", false}};
    auto empty = Render(30, 20, deep, none);
    ASSERT_TRUE(empty);
    EXPECT_EQ(Px(*empty, 7, 7), (Colour{0, 0, 0, 0})) << depth;
    Values composite = none;
    composite.emplace_back("#34", true);
    auto layer = Render(30, 20, deep, composite, Solid(PF_Pixel{255, 200, 100, 50}));
    ASSERT_TRUE(layer);
    EXPECT_EQ(Px(*layer, 7, 7), Deepen(Colour{255, 200, 100, 50}, deep)) << depth;
  }
}

// One stop (128, 255, 0) over a solid layer (200, 100, 50), by transfer mode, on a usual
// host and on 'KeyG'. The stop's colour is straight: half of it over the layer lies between
// the two colours (a premultiplied reading, or one more un-premultiply, would give red 227).
TEST_F(GradientRender, CompositeOnOriginalByTransferMode) {
  struct Case {
    int mode;
    double transparency;
    Colour expected;  // 8 bits
  } cases[] = {
      {6, 0, {255, 128, 255, 0}},    // "Normal": the stop over the layer
      {2, 0, {255, 128, 255, 0}},    // "In Front"
      {5, 0, {255, 100, 100, 0}},    // "Multiply": b × s
      {4, 0, {255, 255, 255, 50}},   // "Add", clamped
      {10, 0, {255, 128, 100, 0}},   // "Darken"
      {11, 0, {255, 200, 255, 50}},  // "Lighten"
      {12, 0, {255, 72, 155, 50}},   // "Difference"
      {6, 0.5, {255, 164, 177, 25}},  // half the stop over the layer
  };
  for (bool keyg : {false, true}) {
    Reload();
    host::State().identity = keyg ? host::Identity{PF_FourCC("KeyG"), 13, 2} : host::Identity{};
    for (bool deep : {false, true})
    for (const Case& c : cases) {
      auto out = Render(20, 10, deep,
                        {{"#6", false}, {"#10", false}, {"#4", nlohmann::json::array({128, 255, 0})},
                         {"#5", c.transparency}, {"#34", true}, {"#35", c.mode}},
                        Solid(PF_Pixel{255, 200, 100, 50}));
      ASSERT_TRUE(out);
      Colour got = Px(*out, 9, 4);
      if (deep) {
        auto narrow = [](int v) { return (v * 255 + 16384) >> 15; };
        got = {narrow(got.a), narrow(got.r), narrow(got.g), narrow(got.b)};
      }
      EXPECT_TRUE(Near(got, c.expected, 1)) << (keyg ? "KeyG " : "") << (deep ? "16 bits" : "8 bits") << " mode "
                                            << c.mode << " " << c.transparency << ": " << got << " vs " << c.expected;
      EXPECT_EQ(Px(*out, 0, 0), Px(*out, 19, 9));
    }
  }
  Reload();
  host::State().identity = host::Identity{};
}

// The 'KeyG' host runs the 8-bit pass through the framework's own loop; the picture is the
// same as on any host, transparent stops and the composite included.
TEST_F(GradientRender, KeyGHostGivesTheSamePicture) {
  const Values values{{"#28", 2}, {"#9", 0.4}, {"#34", true}, {"#35", 6}, {"#31", 3}};
  const host::LayerSource layer = Solid(PF_Pixel{255, 30, 160, 220});
  for (bool deep : {false, true}) {
    auto usual = Render(90, 60, deep, values, layer);
    Reload();
    host::State().identity = {PF_FourCC("KeyG"), 13, 2};
    auto keyg = Render(90, 60, deep, values, layer);
    Reload();
    host::State().identity = host::Identity{};
    ASSERT_TRUE(usual);
    ASSERT_TRUE(keyg);
    for (A_long y = 0; y < 60; ++y)
      for (A_long x = 0; x < 90; ++x)
        ASSERT_EQ(Px(*keyg, x, y), Px(*usual, x, y)) << (deep ? "16 bits " : "8 bits ") << x << "," << y;
  }
}

// With USE_OUTPUT_EXTENT only the extent hint is written, whichever path the render takes.
TEST_F(GradientRender, WritesOnlyInsideTheOutputExtent) {
  struct Case {
    bool keyg, deep, composite, stops;
  } cases[] = {
      {false, false, false, true}, {false, true, false, true}, {false, false, true, true}, {false, true, true, true},
      {false, false, false, false}, {false, false, true, false}, {true, false, false, true}, {true, false, true, true},
  };
  const PF_Rect extent{10, 5, 30, 20};
  for (const Case& c : cases) {
    Reload();
    host::State().identity = c.keyg ? host::Identity{PF_FourCC("KeyG"), 13, 2} : host::Identity{};
    Values values{{"#34", c.composite}, {"#28", 2}};
    if (!c.stops) values.insert(values.end(), {{"#2", false}, {"#6", false}, {"#10", false}});
    auto inst = Make(40, 30, c.deep, values, Solid(PF_Pixel{255, 200, 100, 50}));
    ASSERT_TRUE(inst);
    host::World out;
    ASSERT_EQ(out.Allocate(40, 30, c.deep, false), PF_Err_NONE);
    const PF_Pixel mark{17, 1, 2, 3};
    out.Fill(mark);
    const Colour marked = Px(out, 0, 0);
    out.Def().extent_hint = extent;
    const host::CommandResult r = inst->Send(PF_Cmd_RENDER, nullptr, &out.Def());
    const std::string what = std::string(c.keyg ? "KeyG " : "") + (c.deep ? "16 bits " : "8 bits ") +
                             (c.composite ? "composite " : "") + (c.stops ? "stops" : "no stops");
    ASSERT_EQ(r.err, PF_Err_NONE) << what << ": " << r.message;
    for (A_long y = 0; y < 30; ++y)
      for (A_long x = 0; x < 40; ++x) {
        const bool inside = x >= extent.left && x < extent.right && y >= extent.top && y < extent.bottom;
        if (inside)
          ASSERT_NE(Px(out, x, y), marked) << what << " " << x << "," << y;
        else
          ASSERT_EQ(Px(out, x, y), marked) << what << " " << x << "," << y;
      }
    inst.reset();
  }
  Reload();
  host::State().identity = host::Identity{};
}

// An abort during the pass ends the render with 517, no message, and the intermediate world
// given back.
TEST_F(GradientRender, AbortedRenderLeavesNothingOutstanding) {
  for (bool keyg : {false, true})
    for (bool composite : {false, true}) {
      Reload();
      host::State().identity = keyg ? host::Identity{PF_FourCC("KeyG"), 13, 2} : host::Identity{};
      auto inst = Make(40, 30, false, {{"#34", composite}});
      ASSERT_TRUE(inst);
      // One iterate thread, so that the host's own abort check meets every row.
      host::State().switches.threads = 1;
      host::State().switches.abort_after = 1;
      const host::RenderResult r = inst->RenderFrame(0);
      host::State().switches.abort_after = 0;
      host::State().switches.threads = 0;
      EXPECT_EQ(r.err, PF_Interrupt_CANCEL) << keyg << composite;
      EXPECT_TRUE(r.message.empty()) << r.message;
      EXPECT_EQ(host::State().accounting.worlds.load(), 0) << keyg << composite;
      inst.reset();
    }
  Reload();
  host::State().identity = host::Identity{};
}

}  // namespace

namespace {

// Gradient's errors reach the host undecorated: the composite's world that the host cannot
// make gives the host's 4 and leaves the message empty.
TEST_F(GradientRender, AllocationFailureGivesFourWithoutAMessage) {
  for (bool deep : {false, true}) {
    auto inst = Make(40, 30, deep, {{"#34", true}});
    ASSERT_TRUE(inst);
    host::State().switches.fail_new_world_at = 1;
    const host::RenderResult r = inst->RenderFrame(0);
    host::State().switches.fail_new_world_at = 0;
    EXPECT_EQ(r.err, PF_Err_OUT_OF_MEMORY) << deep;
    EXPECT_EQ(r.message, "") << deep;
    EXPECT_EQ(host::State().accounting.worlds.load(), 0) << deep;
    inst.reset();
  }
}

}  // namespace

namespace {

// "Use Radius" and "Corner to Corner" through the render, on a 200 × 100 layer with the centre
// in the middle: the radius sets where the last stop begins; corner to corner stretches a
// circle to the corners (R = 111) and a diagonal linear ramp from corner to corner.
TEST_F(GradientRender, RadiusAndCornerToCorner) {
  for (bool deep : {false, true}) {
    const std::string depth = deep ? "16 bits" : "8 bits";
    const int tolerance = deep ? 3 * 129 : 3;
    auto radius = Render(200, 100, deep, {{"#28", 2}, {"#38", true}, {"#37", 30.0}});
    ASSERT_TRUE(radius);
    EXPECT_TRUE(Near(Px(*radius, 115, 50), Deepen(kYellow, deep), tolerance)) << depth << Px(*radius, 115, 50);
    EXPECT_EQ(Px(*radius, 131, 50), Deepen(kBlue, deep)) << depth;
    EXPECT_NE(Px(*radius, 128, 50), Deepen(kBlue, deep)) << depth;

    auto corners = Render(200, 100, deep, {{"#28", 2}, {"#36", true}});
    ASSERT_TRUE(corners);
    EXPECT_TRUE(Near(Px(*corners, 155, 50), Deepen(kYellow, deep), tolerance)) << depth << Px(*corners, 155, 50);
    EXPECT_NE(Px(*corners, 199, 50), Deepen(kBlue, deep)) << depth;  // 99.5 of 111: not yet the rim
    EXPECT_EQ(Px(*corners, 0, 0), Deepen(kBlue, deep)) << depth;     // 111.8

    // Linear at 45°: the plain length leaves flat corners of the end colours; corner to
    // corner runs the ramp over the whole diagonal.
    long flat[2] = {};
    for (bool c2c : {false, true}) {
      auto linear = Render(64, 48, deep, {{"#29", 45}, {"#36", c2c}});
      ASSERT_TRUE(linear);
      for (A_long y = 0; y < 48; ++y)
        for (A_long x = 0; x < 64; ++x) {
          const Colour c = Px(*linear, x, y);
          flat[c2c] += c == Deepen(kRed, deep) || c == Deepen(kBlue, deep);
        }
    }
    EXPECT_GT(flat[0], 64 * 48 / 15) << depth;
    EXPECT_LT(flat[1], 64 * 48 / 50) << depth;
  }
}

// "Brightness" and "Contrast" on a flat grey (100, 100, 100) stop, by the render's 16.16
// arithmetic: +50 % brightness moves half-way to white, −50 % halves, contrast +50 pushes away
// from the middle by (3k)³ (k = 0.5, 0.25), −100 lands on the middle grey; alpha stays.
TEST_F(GradientRender, BrightnessAndContrast) {
  struct Case {
    double brightness, contrast;
    int expected;  // 8-bit channel
  } cases[] = {{0, 0, 100}, {50, 0, 177}, {-50, 0, 50}, {0, 50, 6}, {0, -100, 128}, {0, 25, 89}};
  for (bool deep : {false, true})
    for (const Case& c : cases) {
      auto out = Render(8, 6, deep,
                        {{"#6", false}, {"#10", false}, {"#4", nlohmann::json::array({100, 100, 100})},
                         {"#32", c.brightness}, {"#33", c.contrast}});
      ASSERT_TRUE(out);
      Colour got = Px(*out, 3, 3);
      if (deep) {
        auto narrow = [](int v) { return (v * 255 + 16384) >> 15; };
        got = {narrow(got.a), narrow(got.r), narrow(got.g), narrow(got.b)};
      }
      const std::string what = std::string(deep ? "16 bits" : "8 bits") + " brightness " +
                               std::to_string(c.brightness) + " contrast " + std::to_string(c.contrast);
      EXPECT_EQ(got.a, 255) << what;
      EXPECT_NEAR(got.r, c.expected, deep ? 2 : 0) << what;
      EXPECT_EQ(got.r, got.g) << what;
      EXPECT_EQ(got.r, got.b) << what;
    }
}

}  // namespace
