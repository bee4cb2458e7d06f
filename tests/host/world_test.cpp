// World storage and PNG files.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "host/layer_source.h"
#include "host/png_io.h"
#include "host/world.h"
#include "tests/support/test_paths.h"

namespace host_test {
namespace {

using host::World;

// The widths sit on both sides of 16 and include 0, so rounding a row up to a block size is tried
// just below, at and just above the block. A world without columns must still have a data pointer
// and a row stride.
TEST(World, RowsArePaddedBeyondTheWidth) {
  for (A_long width : {0, 1, 15, 16, 17, 100, 1000}) {
    for (bool deep : {false, true}) {
      World w;
      ASSERT_EQ(w.Allocate(width, 3, deep, true), PF_Err_NONE);
      std::size_t px = deep ? sizeof(PF_Pixel16) : sizeof(PF_Pixel);
      // Strictly greater: an exact fit fails, and at width 0 the stride must still be above 0.
      EXPECT_GT(static_cast<std::size_t>(w.RowBytes()), width * px) << width;
      // The stride is a whole number of pixels, so a pixel pointer can step from one row to the
      // next.
      EXPECT_EQ(w.RowBytes() % static_cast<A_long>(px), 0);
      EXPECT_NE(w.Def().data, nullptr);
      EXPECT_EQ(PF_WorldIsDeep(&w.Def()), deep);
      EXPECT_EQ(World::Owner(&w.Def()), &w);
    }
  }
}

// The last argument of Allocate picks between zeroed pixels and a poison value. PF_MAX_CHAN16 is
// 32768, so a poisoned 16-bit channel above it can't be mistaken for one that was drawn.
TEST(World, ClearOrPoisonAndBadSizes) {
  World clear, poison;
  ASSERT_EQ(clear.Allocate(4, 4, false, true), PF_Err_NONE);
  ASSERT_EQ(poison.Allocate(4, 4, true, false), PF_Err_NONE);
  EXPECT_EQ(clear.At<PF_Pixel>(3, 3).alpha, 0);
  EXPECT_GT(poison.At<PF_Pixel16>(3, 3).red, PF_MAX_CHAN16) << "unset deep pixels are out of range";
  World bad;
  EXPECT_EQ(bad.Allocate(-1, 4, false, true), PF_Err_BAD_CALLBACK_PARAM);
  // 2^30 by 2^30 pixels of 8 bytes is 2^63 bytes. Each side fits an A_long, but the pixel count
  // wraps to 0 in 32 bits, so the size has to be judged in wider arithmetic.
  EXPECT_EQ(bad.Allocate(1 << 30, 1 << 30, true, true), PF_Err_OUT_OF_MEMORY);
  EXPECT_TRUE(bad.Empty());
  PF_EffectWorld foreign{};
  EXPECT_EQ(World::Owner(&foreign), nullptr);
}

// Expected values round to nearest with (v * 32768 + 128) / 255: 255 gives 32768, 128 gives 16448
// and 1 gives 129. The world starts poisoned and the last pixel is read, so Fill has to reach the
// final row and column.
TEST(World, FillWidensEightBitColours) {
  World w;
  ASSERT_EQ(w.Allocate(2, 2, true, false), PF_Err_NONE);
  w.Fill(PF_Pixel{255, 128, 1, 0});
  const PF_Pixel16& p = w.At<PF_Pixel16>(1, 1);
  EXPECT_EQ(p.alpha, 32768);
  EXPECT_EQ(p.red, (128 * 32768 + 128) / 255);
  EXPECT_EQ(p.green, (1 * 32768 + 128) / 255);
  EXPECT_EQ(p.blue, 0);
}

TEST(Png, RoundTripsBothDepthsExactly) {
  std::string dir = MakeTempFolder("png");
  for (bool deep : {false, true}) {
    World w;
    // Every 16-bit level 0..32768 (or every 8-bit one) in some channel: 16385 levels a row
    // and the rest in the next.
    A_long width = deep ? 16385 : 256;
    ASSERT_EQ(w.Allocate(width, 3, deep, true), PF_Err_NONE);
    for (A_long y = 1; y < 3; ++y) {
      for (A_long x = 0; x < width; ++x) {
        // Row 1 holds levels 0 to 16384 and row 2 holds 16384 to 32768, one level shared. Row 0
        // stays as Allocate cleared it.
        A_long level = x + (y - 1) * 16384;
        if (deep)
          w.At<PF_Pixel16>(x, y) = {A_u_short(level), A_u_short(32768 - level), A_u_short(level / 2), 7};
        else
          w.At<PF_Pixel>(x, y) = {A_u_char(x), A_u_char(255 - x), A_u_char(x / 3), 9};
      }
    }
    std::string path = dir + (deep ? "/deep.png" : "/eight.png"), error;
    ASSERT_TRUE(host::WritePng(w, path, &error)) << error;
    auto back = host::ReadPng(path, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->Deep(), deep);
    // Fatal on a mismatch, because the loops below index the read-back world by the original
    // width.
    ASSERT_EQ(back->Width(), width);
    for (A_long y = 1; y < 3; ++y) {
      for (A_long x = 0; x < width; ++x) {
        if (deep) {
          const PF_Pixel16 &a = w.At<PF_Pixel16>(x, y), &b = back->At<PF_Pixel16>(x, y);
          // Colour under zero alpha counts too: at x 0 in row 1 alpha is 0 while red is 32768, so
          // a writer that premultiplied would fail here.
          ASSERT_TRUE(a.alpha == b.alpha && a.red == b.red && a.green == b.green && a.blue == b.blue) << x;
        } else {
          const PF_Pixel &a = w.At<PF_Pixel>(x, y), &b = back->At<PF_Pixel>(x, y);
          ASSERT_TRUE(a.alpha == b.alpha && a.red == b.red && a.green == b.green && a.blue == b.blue) << x;
        }
      }
    }
  }
  std::filesystem::remove_all(dir);
}

// An unreadable file gives an empty string, so callers must first know that the file was written,
// or two missing files would compare equal.
std::string FileBytes(const std::string& path) {
  std::string bytes;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, n);
    std::fclose(f);
  }
  return bytes;
}

// Frames taller than one compressed strip, the last strip short: every pixel comes back, and
// the file is the same bytes whatever the number of threads compressing it.
TEST(Png, TallFramesRoundTripAndDoNotDependOnTheThreadCount) {
  std::string dir = MakeTempFolder("pngtall"), error;
  for (bool deep : {false, true}) {
    SCOPED_TRACE(deep ? "16-bit" : "8-bit");
    World w;
    ASSERT_EQ(w.Allocate(37, 101, deep, true), PF_Err_NONE);
    std::uint32_t r = 12345;
    for (A_long y = 0; y < 101; ++y)
      for (A_long x = 0; x < 37; ++x) {
        // A fixed seed and unsigned wraparound give the same noise on every run. The modulo 32769
        // keeps 16-bit alpha within 0..32768.
        r = r * 1664525u + 1013904223u;
        if (deep)
          w.At<PF_Pixel16>(x, y) = {A_u_short((r >> 8) % 32769), A_u_short(x * 800), A_u_short(y * 300), A_u_short(r >> 17)};
        else
          w.At<PF_Pixel>(x, y) = {A_u_char(r >> 24), A_u_char(x * 7), A_u_char(y), A_u_char(r >> 13)};
      }
    std::string one = dir + "/one.png", many = dir + "/many.png";
    ASSERT_TRUE(host::WritePng(w, one, &error, 1)) << error;
    ASSERT_TRUE(host::WritePng(w, many, &error, 4)) << error;
    EXPECT_EQ(FileBytes(one), FileBytes(many));
    // Only the file from four threads is read back; the byte comparison above lets it stand for
    // both.
    auto back = host::ReadPng(many, &error);
    ASSERT_TRUE(back) << error;
    ASSERT_EQ(back->Height(), 101);
    // Only the visible pixels are compared, 148 bytes a row at 8 bits and 296 at 16; the padding
    // after them is not part of the picture.
    std::size_t row = static_cast<std::size_t>(w.Width()) * w.PixelSize();
    for (A_long y = 0; y < 101; ++y)
      ASSERT_EQ(std::memcmp(w.Row<char>(y), back->Row<char>(y), row), 0) << "row " << y;
  }
  std::filesystem::remove_all(dir);
}

TEST(Png, RefusesFilesThatAreNotPng) {
  std::string dir = MakeTempFolder("notpng"), error;
  std::string path = dir + "/x.png";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  // The text starts with the genuine eight-byte PNG signature, so a signature check alone would
  // accept it; the failure has to come from the absent chunks. Binary mode keeps the line endings
  // in it unchanged.
  std::fputs("\x89PNG\r\n\x1a\n but then nothing", f);
  std::fclose(f);
  EXPECT_FALSE(host::ReadPng(path, &error));
  EXPECT_NE(error.find("damaged"), std::string::npos) << error;
  EXPECT_FALSE(host::ReadPng(dir + "/missing.png", &error));
  std::filesystem::remove_all(dir);
}

TEST(Layer, PatternsAreOpaqueAndPngLayersTakeTheCompsDepth) {
  std::string error;
  auto eight = host::MakeLayer({}, 40, 30, false, &error);
  ASSERT_TRUE(eight);
  EXPECT_EQ(eight->At<PF_Pixel>(20, 15).alpha, 255);
  std::string dir = MakeTempFolder("layer");
  ASSERT_TRUE(host::WritePng(*eight, dir + "/l.png", &error));
  host::LayerSource png{host::LayerSource::Kind::kPng, dir + "/l.png", {}};
  // The requested 1 by 1 size must lose to the file's own, while the requested depth wins over the
  // file's 8 bits.
  auto deep = host::MakeLayer(png, 1, 1, true, &error);
  ASSERT_TRUE(deep) << error;
  EXPECT_TRUE(deep->Deep());
  EXPECT_EQ(deep->Width(), 40) << "a PNG layer keeps its own size";
  EXPECT_EQ(deep->At<PF_Pixel16>(20, 15).red, host::Widen8To16(eight->At<PF_Pixel>(20, 15).red));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace host_test
