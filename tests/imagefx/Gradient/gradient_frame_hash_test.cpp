// Gradient's frames pinned to their bytes: each shape, repeats and a composite over the
// layer, in 8 and 16 bits, so that a faster pixel loop can be checked to draw the same.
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

using GradientFrameHash = host_test::EffectTest;

TEST_F(GradientFrameHash, FramesKeepTheirBytes) {
  struct Case {
    const char* name;
    // Only the parameters that differ from the defaults, keyed by "#" and a number.
    Values values;
    // Each depth has its own hash, since 8 and 16 bit frames hold different bytes.
    uint64_t hash8, hash16;
  };
  const Case cases[] = {
      {"defaults", {}, 0x72e891ce1e3f1b02ull, 0x6405fdabc4e74b70ull},
      {"circular, three cycles", {{"#28", 2}, {"#31", 3}}, 0x7643c0aa38e262deull, 0x85f16c5538b057b6ull},
      {"wrapped", {{"#28", 3}}, 0x01f88f2fe9792632ull, 0x82afda6651d2ec4eull},
      {"square, composited", {{"#28", 4}, {"#34", true}, {"#35", 6}}, 0xf1212d3273bebf61ull, 0xdc52007444b89f25ull},
      {"linear, turned, no blend", {{"#28", 1}, {"#27", false}, {"#29", 30}}, 0x8b32c1e04f27f077ull, 0x4484c5b057413bd3ull},
      {"linear, two cycles, brighter, more contrast", {{"#31", 2}, {"#32", 30}, {"#33", 40}}, 0x856aa8e879c567e8ull, 0x50088e45464735ccull},
      {"linear, five cycles, darker, less contrast", {{"#31", 5}, {"#32", -45}, {"#33", -60}}, 0xd58eeb6e3c1e6f12ull, 0x04d5a71a4b3a19e2ull},
      {"linear, upside down, four cycles", {{"#29", 180}, {"#31", 4}}, 0xb67fdede17663f88ull, 0x78bac2d955037758ull},
      {"circular, one cycle, brighter", {{"#28", 2}, {"#32", 20}}, 0x903d16abc7428d72ull, 0x04eecc4ccf120236ull},
      {"wrapped, four cycles, no blend", {{"#28", 3}, {"#31", 4}, {"#27", false}, {"#33", 25}}, 0xfca748ccc66430c5ull, 0x6cf2329ac9d7d214ull},
  };
  // One started effect serves all ten cases at both depths.
  effect_ = StartEffect(host_test::PluginsFolder() + "/Gradient.aex");
  ASSERT_TRUE(effect_);
  for (const Case& c : cases) {
    for (bool deep : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (deep ? ", 16 bits" : ", 8 bits"));
      host::CompSettings comp;
      // The hashes hold for this frame size only; another width or height changes all of them.
      comp.width = 97;
      comp.height = 61;
      comp.deep = deep;
      std::string error;
      // A fresh instance for each case and depth keeps values set by one case from leaking into
      // the next.
      auto inst = host::Instance::Create(*effect_, comp, host::LayerSource{}, {}, &error);
      ASSERT_TRUE(inst) << error;
      ASSERT_EQ(inst->Setup(), PF_Err_NONE);
      // A rejected value ends the test here, before a frame with the wrong settings could be
      // hashed and reported as a changed picture.
      for (const auto& [name, value] : c.values) ASSERT_TRUE(inst->SetValue(name, value, &error)) << error;
      // The second colour's position moves over the frames.
      const int mid = inst->FindParam("#9", &error);
      ASSERT_GE(mid, 0) << error;
      // The value runs from 0.3 at time 0 to 0.7 at time 1, so the hash also covers a parameter
      // that changes over time.
      ASSERT_TRUE(inst->SetKeys(mid, {{0.0, 0.3}, {1.0, 0.7}}, &error)) << error;
      // Frames 0 and 7 go into a single hash: a mismatch names the case and the depth, but not
      // which of the two frames changed.
      EXPECT_EQ(host_test::HashFrames(*inst, {0, 7}), deep ? c.hash16 : c.hash8);
    }
  }
}

}  // namespace
