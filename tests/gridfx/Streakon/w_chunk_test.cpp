// Streakon's pieces as a user sees them: one line rendered through the host in each of the
// four directions, at both qualities, straight across cell joints and turning at every grid
// line, is one piece of ink from its start to its tip.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/effect.h"
#include "host/instance.h"
#include "host/world.h"
#include "tests/support/host_fixture.h"
#include "tests/support/test_paths.h"

namespace {

// Parameter ids.
constexpr int kRandomLines = 21, kVerticalLines = 22, kHorizontalLines = 23;
constexpr int kMinLength = 28, kMaxLength = 30, kBirthRate = 32, kSpeed = 36;
constexpr int kTurnProbability = 68;
constexpr int kNone = 4;

struct Ink {
  long pixels = 0;
  int components = 0;  // 4-connected
  A_long left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
};

Ink Measure(const host::World& w) {
  const A_long width = w.Def().width, height = w.Def().height;
  std::vector<int> label(static_cast<size_t>(width) * height, 0);
  Ink ink;
  ink.left = width, ink.top = height;
  std::vector<std::pair<A_long, A_long>> stack;
  for (A_long y = 0; y < height; ++y) {
    for (A_long x = 0; x < width; ++x) {
      if (w.At<PF_Pixel>(x, y).alpha == 0) continue;
      ++ink.pixels;
      ink.left = std::min(ink.left, x), ink.right = std::max(ink.right, x + 1);
      ink.top = std::min(ink.top, y), ink.bottom = std::max(ink.bottom, y + 1);
      if (label[static_cast<size_t>(y) * width + x] != 0) continue;
      ++ink.components;
      stack.push_back({x, y});
      label[static_cast<size_t>(y) * width + x] = ink.components;
      while (!stack.empty()) {
        const auto [px, py] = stack.back();
        stack.pop_back();
        const A_long nx[] = {px - 1, px + 1, px, px}, ny[] = {py, py, py - 1, py + 1};
        for (int k = 0; k < 4; ++k) {
          if (nx[k] < 0 || ny[k] < 0 || nx[k] >= width || ny[k] >= height) continue;
          int& l = label[static_cast<size_t>(ny[k]) * width + nx[k]];
          if (l != 0 || w.At<PF_Pixel>(nx[k], ny[k]).alpha == 0) continue;
          l = ink.components;
          stack.push_back({nx[k], ny[k]});
        }
      }
    }
  }
  return ink;
}

class StreakonPieceTest : public host_test::HostTest {};

TEST_F(StreakonPieceTest, OneLineIsWholeInEveryDirectionAtBothQualities) {
  auto effect = StartEffect(host_test::PluginsFolder() + "/Streakon.aex");
  ASSERT_NE(effect, nullptr);
  struct Way {
    const char* what;
    int vertical, horizontal;  // popup values
    bool along_y;
  };
  const Way ways[] = {{"up", 1, kNone, true}, {"down", 2, kNone, true}, {"right", kNone, 1, false},
                      {"left", kNone, 2, false}};
  for (PF_Quality quality : {PF_Quality_LO, PF_Quality_HI}) {
    for (const Way& way : ways) {
      for (bool turning : {false, true}) {
        SCOPED_TRACE(testing::Message() << way.what << (quality == PF_Quality_HI ? " high" : " low") << " quality"
                                        << (turning ? ", turning" : ", straight"));
        host::CompSettings comp;
        comp.quality = quality;
        auto inst = NewInstance(*effect, comp);
        ASSERT_NE(inst, nullptr);
        std::string error;
        // One line, born at frame 0: the birth rate is 1 there and 0 from frame 1 on.
        ASSERT_TRUE(inst->SetKeys(kBirthRate, {{0.0, 1.0}, {1.0 / 30, 0.0}}, &error)) << error;
        ASSERT_TRUE(inst->SetValue(kRandomLines, false, &error)) << error;
        ASSERT_TRUE(inst->SetValue(kVerticalLines, way.vertical, &error)) << error;
        ASSERT_TRUE(inst->SetValue(kHorizontalLines, way.horizontal, &error)) << error;
        ASSERT_TRUE(inst->SetValue(kTurnProbability, turning ? 1.0 : 0.0, &error)) << error;
        ASSERT_TRUE(inst->SetValue(kMaxLength, 800, &error)) << error;
        ASSERT_TRUE(inst->SetValue(kMinLength, 5, &error)) << error;
        ASSERT_TRUE(inst->SetValue(kSpeed, 240, &error)) << error;
        // At frame 10 the line is 1/3 s × 240 + 5 = 85 pixels long over cells of 10 pixels.
        host::RenderResult r = inst->RenderFrame(10);
        ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
        const Ink ink = Measure(*r.output);
        EXPECT_EQ(ink.components, 1) << "no gap at a joint or a turn";
        if (!turning) {
          // A straight line of thickness 3: 85 pixels from its start to its tip, no more.
          const A_long along = way.along_y ? ink.bottom - ink.top : ink.right - ink.left;
          const A_long across = way.along_y ? ink.right - ink.left : ink.bottom - ink.top;
          EXPECT_EQ(along, 85);
          EXPECT_EQ(across, 3);
          EXPECT_EQ(ink.pixels, 85 * 3);
        } else {
          EXPECT_GT(ink.pixels, 85 * 2);
        }
      }
    }
  }
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
}

}  // namespace
