// Frames of Filamo and Streakon at their defaults through the host, pixel for pixel as they
// were before the host's transform, fill and copy were spread over threads and learned to
// skip transparent sources: a hash of each frame's pixels, on one thread and on several.
// Neither module is deep-colour aware, so a 16-bit comp gets its 8-bit frame widened.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/effect.h"
#include "host/instance.h"
#include "host/world.h"
#include "tests/support/byte_hash.h"
#include "tests/support/host_fixture.h"
#include "tests/support/test_paths.h"

namespace {

struct Case {
  const char* module;
  bool deep;
  A_long frame;
  std::uint64_t hash;
};
const Case kCases[] = {
    {"Filamo", false, 0, 0xa9f9ae1164ae00e4ull},   {"Filamo", false, 5, 0x1257524b4f70e5feull},
    {"Filamo", true, 3, 0xac59411e7abe411cull},    {"Streakon", false, 0, 0x4bd87a07a4536325ull},
    {"Streakon", false, 5, 0x858524ac929f6460ull},
};

class GridFrameHashesTest : public host_test::HostTest {};

TEST_F(GridFrameHashesTest, FramesAreThePixelsTheyWereOnAnyThreadCount) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.module) + (c.deep ? " 16-bit" : " 8-bit") + " frame " + std::to_string(c.frame));
    auto effect = StartEffect(host_test::PluginsFolder() + "/" + c.module + ".aex");
    ASSERT_NE(effect, nullptr);
    for (int threads : {1, 4}) {
      host::State().switches.threads = threads;
      host::CompSettings comp;
      comp.width = 640;
      comp.height = 360;
      comp.deep = c.deep;
      auto inst = NewInstance(*effect, comp);
      ASSERT_NE(inst, nullptr);
      host::RenderResult r = inst->RenderFrame(c.frame);
      ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
      ASSERT_NE(r.output, nullptr);
      const std::uint64_t hash = host_test::HashWorld(*r.output);
      EXPECT_EQ(hash, c.hash) << std::hex << hash << " on " << threads << " threads";
    }
    host::State().switches.threads = 0;
    EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
  }
}

// Filamo's other drawing paths at 640 x 360: wide lines of many widths (the drawer steps over
// samples), lines with ends that wrap, colours blended along the bend on a rotated grid with
// uneven opacity, the displacement pass, fast draw, and a grown frame; values by disk id.
struct ParameterCase {
  const char* what;
  A_long frame;
  std::vector<std::pair<int, nlohmann::json>> values;
  std::uint64_t hash;
};

TEST_F(GridFrameHashesTest, FilamoParameterSetsAreThePixelsTheyWere) {
  const ParameterCase cases[] = {
      {"wide lines", 2, {{15, 40}, {16, 500}, {17, -60}}, 0x8dee54704a750306ull},
      {"lines with ends wrapping", 12, {{31, true}, {44, true}, {41, 40.0}, {42, 25.0}, {35, 300}},
       0xe59a0b5af231384aull},
      {"blended colours rotated", 1, {{22, 0.3}, {6, 33.0}, {24, 0.6}, {15, 5}}, 0x540dd715f39b2667ull},
      {"displacement", 3, {{59, true}, {61, 20}, {15, 9}}, 0x750376e866632d59ull},
      {"fast draw", 4, {{28, true}, {53, 5.5}}, 0x06b1a0fcba3fbed7ull},
  };
  auto effect = StartEffect(host_test::PluginsFolder() + "/Filamo.aex");
  ASSERT_NE(effect, nullptr);
  for (const ParameterCase& c : cases) {
    SCOPED_TRACE(c.what);
    host::CompSettings comp;
    comp.width = 640;
    comp.height = 360;
    auto inst = NewInstance(*effect, comp);
    ASSERT_NE(inst, nullptr);
    for (const auto& [id, value] : c.values) {
      std::string error;
      ASSERT_TRUE(inst->SetValue("#" + std::to_string(id), value, &error)) << error;
    }
    host::RenderResult r = inst->RenderFrame(c.frame);
    ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
    ASSERT_NE(r.output, nullptr);
    const std::uint64_t hash = host_test::HashWorld(*r.output);
    EXPECT_EQ(hash, c.hash) << std::hex << hash;
  }
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
}

}  // namespace
