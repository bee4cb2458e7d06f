// Huetrail's frames along a mask pinned to their bytes (straight and curved strokes, RGB and
// HSL, 8 and 16 bits), so that a faster or parallel distance search can be checked to draw
// the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/world.h"
#include "tests/support/byte_hash.h"
#include "tests/support/host_fixture.h"
#include "tests/support/test_paths.h"

namespace {

using Values = std::vector<std::pair<std::string, nlohmann::json>>;

host::Mask MaskOf(std::vector<host::MaskVertex> vertices, bool closed) {
  host::Mask m;
  m.id = 1;
  m.name = "Mask 1";
  m.closed = closed;
  // A second key a second later, the whole path moved by (12, -9): the frames differ.
  std::vector<host::MaskVertex> moved = vertices;
  for (host::MaskVertex& v : moved) {
    v.x += 12, v.in_x += 12, v.out_x += 12;
    v.y -= 9, v.in_y -= 9, v.out_y -= 9;
  }
  m.keys.push_back({0.0, std::move(vertices)});
  m.keys.push_back({1.0, std::move(moved)});
  return m;
}

using HuetrailFrameHash = host_test::EffectTest;

TEST_F(HuetrailFrameHash, FramesKeepTheirBytes) {
  const host::Mask curved = MaskOf({{40, 200, 40, 200, 100, 40}, {280, 60, 220, 220, 280, 60}}, false);
  const host::Mask closed =
      MaskOf({{60, 60, 20, 90, 100, 30}, {250, 80, 220, 40, 290, 120}, {160, 210, 230, 220, 90, 200}}, true);
  const host::Mask straight = MaskOf({{40.25, 120, 40.25, 120, 40.25, 120}, {280.25, 120, 280.25, 120, 280.25, 120}},
                                     false);
  // Four tight bends: each pixel of the wide band lies near several segments, and far from
  // others whose boxes still hold it.
  const host::Mask winding = MaskOf({{30, 40, 30, 40, 150, 20},
                                     {250, 60, 160, 90, 90, 70},
                                     {40, 120, 20, 100, 290, 110},
                                     {260, 180, 300, 220, 60, 150},
                                     {50, 220, 50, 220, 50, 220}},
                                    false);
  struct Case {
    const char* name;
    host::Mask mask;
    Values values;
    uint64_t hash8, hash16;
  };
  const Case cases[] = {
      {"curved, defaults", curved, {}, 0xab4e577941fae9d7ull, 0xdc25cc3128b88fa7ull},
      {"curved, HSL", curved, {{"Path", 1}, {"Line Width", 50}, {"Gradient Interpolation", "HSL"}}, 0x9a30724f9d911fe6ull, 0x5b46df2225c554b7ull},
      {"closed", closed, {{"Path", 1}, {"Line Width", 30}}, 0xf6c6911028a8a3fcull, 0x906a75413b8676edull},
      {"winding, wide, flat ends", winding, {{"Path", 1}, {"Line Width", 70}, {"End Point Style", "Flat"}}, 0x1f8d11e1c56a8f4bull, 0x61f43e50ede7cf28ull},
      {"straight, flat ends", straight, {{"Path", 1}, {"End Point Style", "Flat"}, {"Falloff", 0}}, 0x1ba5d0ba24588db1ull, 0xf01a075f89ab9a4dull},
  };
  effect_ = StartEffect(host_test::PluginsFolder() + "/Huetrail.aex");
  ASSERT_TRUE(effect_);
  for (const Case& c : cases) {
    for (bool deep : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (deep ? ", 16 bits" : ", 8 bits"));
      host::CompSettings comp;
      comp.deep = deep;
      std::string error;
      auto inst = host::Instance::Create(*effect_, comp, host::LayerSource{}, {c.mask}, &error);
      ASSERT_TRUE(inst) << error;
      ASSERT_EQ(inst->Setup(), PF_Err_NONE);
      for (const auto& [name, value] : c.values) ASSERT_TRUE(inst->SetValue(name, value, &error)) << error;
      EXPECT_EQ(host_test::HashFrames(*inst, {0, 5, 30}), deep ? c.hash16 : c.hash8);
    }
  }
}

}  // namespace
