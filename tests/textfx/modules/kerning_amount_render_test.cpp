// A stored "Kerning Data" amount as the four kerning effects draw it: a NaN or an infinity
// (a damaged or foreign value) spaces the pair as 0 does, and a huge amount sends the rest of
// the line far away without fault, leaving what stands before the pair as it was. And the
// stored value itself: saved with the size it was loaded with, empty keys interpolated.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "host/base64.h"
#include "host/handles.h"
#include "host/project.h"
#include "tests/support/host_fixture.h"
#include "tests/textfx/common/text_render_scene.h"

namespace {

using text_render::Scene;

class KerningAmountRender : public host_test::HostTest {};

// The flat form of one amount: 4 bytes, big-endian.
nlohmann::json Flat(float amount) {
  const auto bits = std::bit_cast<uint32_t>(amount);
  const std::string bytes = {static_cast<char>(bits >> 24), static_cast<char>(bits >> 16),
                             static_cast<char>(bits >> 8), static_cast<char>(bits)};
  return {{"flat", host::Base64Encode(bytes)}};
}

struct Effect {
  const char* module;
  nlohmann::json values;  // text at about (20, 70), 40 pixels, left aligned, shown whole
};

const Effect kEffects[] = {
    {"Glintara", {{"Text Position", {20, 70}}, {"Font Size", 40}}},
    {"Quillon", {{"Position", {20, 70}}, {"Font Size", 40}, {"Completion", 1}}},
    {"Phosvel", {{"Starting Point", {20, 70}}, {"Font Size", 40}, {"Scroll Speed", 0}}},
    {"Morphel", {{"Text Position", {20, 70}}, {"Font Size", 40}}},
};

long Ink(const Effect& e, const char* text, const nlohmann::json& kerning) {
  Scene s;
  s.text = text;
  s.values = e.values;
  s.values["Kerning Data"] = kerning;
  host::RenderResult r = text_render::RenderScene(e.module, s, 0);
  return r.output != nullptr ? text_render::InkedCount(*r.output) : -1;
}

TEST_F(KerningAmountRender, NonFiniteAmountsSpaceAsZeroAndHugeOnesDoNoHarm) {
  const float inf = std::numeric_limits<float>::infinity();
  for (const Effect& e : kEffects) {
    SCOPED_TRACE(e.module);
    const long plain = Ink(e, "AB", Flat(0.0f));
    ASSERT_GT(plain, 400);
    for (float amount : {std::numeric_limits<float>::quiet_NaN(), inf, -inf}) {
      SCOPED_TRACE(amount);
      EXPECT_EQ(Ink(e, "AB", Flat(amount)), plain);
    }
    // 1e30 pixels after 'A': 'B' leaves the layer; 'A' stays where it was.
    EXPECT_EQ(Ink(e, "AB", Flat(1e30f)), Ink(e, "A", Flat(0.0f)));
  }
}

TEST_F(KerningAmountRender, AnEmptyValueStaysEmptyAndInterpolatesAsACopyOfTheRight) {
  auto effect = text_render::StartModule("Glintara");
  ASSERT_NE(effect, nullptr);
  Scene s;
  auto inst = text_render::MakeInstance(*effect, s);
  ASSERT_NE(inst, nullptr);
  std::string error;
  const int index = inst->FindParam("Kerning Data", &error);
  ASSERT_GE(index, 0) << error;

  // Saved as it was loaded: 0 bytes, and 6 bytes (one amount and 2 bytes no amount owns).
  for (const std::string& bytes : {std::string(), std::string("\x3F\x80\x00\x00\x12\x34", 6)}) {
    SCOPED_TRACE(bytes.size());
    ASSERT_TRUE(inst->SetValue(index, {{"flat", host::Base64Encode(bytes)}}, &error)) << error;
    nlohmann::json saved;
    ASSERT_TRUE(host::ProjectToJson(*inst, host::Project(), &saved, &error)) << error;
    std::string flat;
    ASSERT_TRUE(host::Base64Decode(saved["effect"]["params"]["Kerning Data"]["flat"].get<std::string>(), &flat));
    EXPECT_EQ(flat.size(), bytes.size());
    EXPECT_EQ(flat.substr(0, 4), bytes.substr(0, 4));
  }

  // Keys empty at 0 s and [2] at 1 s: half-way the value is a copy of the right key.
  ASSERT_TRUE(inst->SetKeys(index, {{0.0, {{"flat", ""}}}, {1.0, Flat(2.0f)}}, &error)) << error;
  PF_ParamDef def{};
  bool temporary = false;
  const A_long half_second = inst->TimeOfFrame(static_cast<A_long>(inst->Comp().frame_rate / 2));
  ASSERT_EQ(inst->ValueAt(index, half_second, &def, &temporary), PF_Err_NONE);
  ASSERT_NE(def.u.arb_d.value, nullptr);
  const PF_Handle h = def.u.arb_d.value;
  ASSERT_EQ(host::HandleSize(h), 4u);
  EXPECT_EQ(*static_cast<const float*>(*h), 2.0f);
  if (temporary) inst->ReleaseArb(index, h);
  EXPECT_EQ(inst->Setdown(), PF_Err_NONE);
}

}  // namespace
