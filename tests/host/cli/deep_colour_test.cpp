// Every shipped effect at 16 bits a channel shows the picture it shows at 8 bits: the
// deep-colour-aware ones render deep, the others at 8 bits with the frame widened.
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/png_io.h"
#include "tests/host/cli/korvath_runner.h"

namespace host_test {
namespace {

using ::testing::HasSubstr;

struct Difference {
  double ink8 = 0, ink16 = 0;  // sum of alpha, 0..255 a pixel
  long far_pixels = 0;         // a channel more than 12 levels apart (of 255)
  long pixels = 0;
};

Difference Compare(const host::World& eight, const host::World& deep) {
  Difference d;
  for (A_long y = 0; y < eight.Height(); ++y) {
    for (A_long x = 0; x < eight.Width(); ++x) {
      const PF_Pixel& a = eight.At<PF_Pixel>(x, y);
      const PF_Pixel16& b16 = deep.At<PF_Pixel16>(x, y);
      PF_Pixel b = {host::Narrow16To8(b16.alpha), host::Narrow16To8(b16.red), host::Narrow16To8(b16.green),
                    host::Narrow16To8(b16.blue)};
      d.ink8 += a.alpha;
      d.ink16 += b.alpha;
      // Colour only counts where the pixel shows.
      int far = std::abs(a.alpha - b.alpha);
      if (a.alpha > 16 && b.alpha > 16)
        far = std::max({far, std::abs(a.red - b.red), std::abs(a.green - b.green), std::abs(a.blue - b.blue)});
      if (far > 12) ++d.far_pixels;
      ++d.pixels;
    }
  }
  return d;
}

TEST_F(Korvath, EveryEffectAtSixteenBitsShowsItsEightBitPicture) {
  Outcome r8 = Shipped("demo --out d8");
  ASSERT_EQ(r8.code, 0) << r8.err;
  Outcome r16 = Shipped("demo --depth 16 --out d16");
  ASSERT_EQ(r16.code, 0) << r16.err;
  int effects = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_ + "/d8")) {
    std::string file = entry.path().filename().string();
    if (file == "contact_sheet.png") continue;
    SCOPED_TRACE(file);
    std::string error;
    auto eight = host::ReadPng(entry.path().string(), &error);
    ASSERT_TRUE(eight) << error;
    auto deep = host::ReadPng(dir_ + "/d16/" + file, &error);
    ASSERT_TRUE(deep) << error;
    ASSERT_FALSE(eight->Deep());
    ASSERT_TRUE(deep->Deep());
    ASSERT_EQ(deep->Width(), eight->Width());
    ASSERT_EQ(deep->Height(), eight->Height());
    Difference d = Compare(*eight, *deep);
    EXPECT_GT(d.ink8, 0) << "an empty frame proves nothing";
    EXPECT_NEAR(d.ink16, d.ink8, 0.01 * d.ink8 + 255) << "the same coverage";
    EXPECT_LT(d.far_pixels, d.pixels / 200 + 1) << "the same picture";
    ++effects;
  }
  EXPECT_GE(effects, 15);
}

}  // namespace
}  // namespace host_test
