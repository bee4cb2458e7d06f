// The separable blur against a plain per-pixel evaluation of its rule, bit for bit, on one
// and many bands, through the host's iteration and through our own threads.
#include "textfx/common/render/blur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <vector>

#include "host/host_state.h"
#include "textfx/common/entry/errors.h"
#include "textfx/common/threads/parallel_for.h"
#include "tests/support/byte_hash.h"

namespace {

using Qor::Cadra_AE_Environ;
using Qor::Cadra_Blur;
using Qor::Cadra_Int;
using Qor::Cadra_Rect;

// A host of API 13 with its ANSI callbacks and its iterate_generic.
struct FakeHost {
  PF_UtilCallbacks utils{};
  PF_InData in_data{};
  FakeHost() {
    host::InstallAnsiCallbacks(utils);
    host::InstallGenericIteration(utils);
    in_data.utils = &utils;
    in_data.version = {13, 2};
    in_data.appl_id = PF_FourCC("KRVH");
  }
};

// A plane of bytes with a margin of padding per row, addressed in the blur's coordinates.
struct Plane {
  Cadra_Rect rect;
  A_long rowbytes;
  std::vector<Cadra_Int> bytes;

  Plane(const Cadra_Rect& r, A_long padding)
      : rect(r),
        rowbytes(r.right - r.left + padding),
        bytes(static_cast<size_t>(rowbytes) * static_cast<size_t>(r.bottom - r.top), 0xCD) {}
  Cadra_Int* Origin() { return bytes.data(); }
  Cadra_Int& At(A_long x, A_long y) {
    return bytes[static_cast<size_t>(y - rect.top) * rowbytes + static_cast<size_t>(x - rect.left)];
  }
  bool Inside(A_long x, A_long y) const {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
  }
};

void FillPattern(Plane& p, uint32_t seed) {
  uint32_t s = seed;
  for (A_long y = p.rect.top; y < p.rect.bottom; ++y) {
    for (A_long x = p.rect.left; x < p.rect.right; ++x) {
      s = s * 1664525u + 1013904223u;
      // Mostly 0 and 255 with some greys, as glyph coverage looks.
      uint32_t v = s >> 24;
      p.At(x, y) = static_cast<Cadra_Int>(v < 96 ? 0 : v > 160 ? 255 : v);
    }
  }
}

Cadra_Int Round(float sum) {
  float v = sum + 0.5f;
  return v >= 255.0f ? 255 : static_cast<Cadra_Int>(v);
}

// The rule written out per pixel: the horizontal pass over the rows that both rectangles
// have, the vertical pass over every destination row, taps outside the source adding nothing.
std::vector<Cadra_Int> NaiveBlur(Plane& src, const Cadra_Rect& dst, const std::vector<float>& kx,
                                 const std::vector<float>& ky) {
  const A_long rx = static_cast<A_long>(kx.size() / 2);
  const A_long ry = static_cast<A_long>(ky.size() / 2);
  const A_long w = dst.right - dst.left, h = dst.bottom - dst.top;
  std::vector<Cadra_Int> inter(static_cast<size_t>(w) * h, 0);
  std::vector<bool> written(inter.size(), false);
  for (A_long y = dst.top; y < dst.bottom; ++y) {
    if (y < src.rect.top || y >= src.rect.bottom) continue;
    for (A_long x = dst.left; x < dst.right; ++x) {
      float sum = 0.0f;
      for (A_long k = 0; k <= 2 * rx; ++k) {
        A_long sx = x - rx + k;
        if (sx >= src.rect.left && sx < src.rect.right) sum += kx[k] * static_cast<float>(src.At(sx, y));
      }
      size_t at = static_cast<size_t>(y - dst.top) * w + (x - dst.left);
      inter[at] = Round(sum);
      written[at] = true;
    }
  }
  std::vector<Cadra_Int> out(inter.size());
  for (A_long y = dst.top; y < dst.bottom; ++y) {
    for (A_long x = dst.left; x < dst.right; ++x) {
      float sum = 0.0f;
      for (A_long k = 0; k <= 2 * ry; ++k) {
        A_long sy = y - ry + k;
        if (sy < src.rect.top || sy >= src.rect.bottom || sy < dst.top || sy >= dst.bottom) continue;
        size_t at = static_cast<size_t>(sy - dst.top) * w + (x - dst.left);
        EXPECT_TRUE(written[at]);
        sum += ky[k] * static_cast<float>(inter[at]);
      }
      out[static_cast<size_t>(y - dst.top) * w + (x - dst.left)] = Round(sum);
    }
  }
  return out;
}

std::vector<Cadra_Int> Pixels(Plane& p) {
  std::vector<Cadra_Int> out;
  for (A_long y = p.rect.top; y < p.rect.bottom; ++y)
    for (A_long x = p.rect.left; x < p.rect.right; ++x) out.push_back(p.At(x, y));
  return out;
}

struct BlurCase {
  const char* name;
  Cadra_Rect src;
  Cadra_Rect dst;
  float sigma_x;
  float sigma_y;
};

class BlurTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Qor::SetBandCount(0);
    host::State().switches.Reset();
  }

  // Blurs the case with the band count and environment given and returns the destination.
  std::vector<Cadra_Int> Blur(const BlurCase& c, A_long bands, PF_InData* in_data,
                              std::vector<float>* kx = nullptr, std::vector<float>* ky = nullptr) {
    Plane src(c.src, 3);
    FillPattern(src, 12345);
    Plane dst(c.dst, 5);
    Plane inter(c.dst, 5);  // the painters give it the destination's row bytes
    Cadra_AE_Environ env{in_data, 0};
    Cadra_Blur blur(env, src.Origin(), dst.Origin(), inter.Origin(), src.rowbytes, dst.rowbytes, c.src, c.dst,
                    c.sigma_x, dst.rowbytes, c.sigma_y);
    Qor::SetBandCount(bands);
    blur.Run();
    if (kx != nullptr) *kx = blur.KernelX();
    if (ky != nullptr) *ky = blur.KernelY();
    return Pixels(dst);
  }

  FakeHost host_;
};

const BlurCase kCases[] = {
    // The painters' form: the destination is the source with 3 sigma of margin.
    {"margins", {3, 13, 3, 11}, {0, 16, 0, 14}, 1.0f, 1.0f},
    {"small sigma", {2, 9, 2, 7}, {0, 11, 0, 9}, 0.4f, 0.4f},
    {"wide kernel", {9, 21, 9, 17}, {0, 30, 0, 26}, 3.0f, 3.0f},
    {"x only", {2, 20, 2, 10}, {-4, 26, 2, 10}, 2.0f, 0.0f},
    {"y only", {2, 10, 2, 20}, {2, 10, -4, 26}, 0.0f, 2.0f},
    {"vertical uses horizontal kernel", {4, 12, 4, 12}, {0, 16, 0, 16}, 1.3f, -1.0f},
    {"unequal sigmas", {5, 25, 2, 8}, {-1, 31, 0, 10}, 2.0f, 0.7f},
    // Kernels wider than the source: every tap near both edges is clamped.
    {"kernel wider than source", {0, 3, 0, 2}, {-12, 15, -12, 14}, 4.0f, 4.0f},
    // Destination smaller than the source: the source runs past every edge.
    {"destination inside source", {-5, 30, -5, 25}, {2, 20, 3, 17}, 1.5f, 1.5f},
    {"destination overlaps one corner", {0, 20, 0, 20}, {10, 32, 12, 30}, 2.5f, 1.0f},
    // Enough pixels that sums landing next to a rounding step show any change of tap order.
    {"large plane", {6, 250, 5, 190}, {0, 256, 0, 196}, 1.7f, 2.2f},
    // Tall, with a last vector of columns only part full: many rows summed down the columns.
    {"tall and narrow", {3, 64, 2, 300}, {0, 67, -4, 306}, 1.2f, 1.9f},
};

TEST_F(BlurTest, MatchesThePlainRuleBitForBit) {
  for (const BlurCase& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<float> kx, ky;
    std::vector<Cadra_Int> got = Blur(c, 1, &host_.in_data, &kx, &ky);
    Plane src(c.src, 3);
    FillPattern(src, 12345);
    EXPECT_EQ(got, NaiveBlur(src, c.dst, kx, ky));
  }
}

TEST_F(BlurTest, EveryWayOfBandingGivesTheSameBytes) {
  PF_UtilCallbacks old_host_utils = host_.utils;
  PF_InData old_host = host_.in_data;
  old_host.utils = &old_host_utils;
  old_host.version = {11, 0};  // no host iteration: own threads
  host::State().switches.threads = 4;
  for (const BlurCase& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<Cadra_Int> one = Blur(c, 1, &host_.in_data);
    EXPECT_EQ(Blur(c, 2, &host_.in_data), one) << "2 bands through the host";
    EXPECT_EQ(Blur(c, 7, &host_.in_data), one) << "7 bands through the host";
    EXPECT_EQ(Blur(c, 0, &host_.in_data), one) << "one band per host thread";
    EXPECT_EQ(Blur(c, 3, &old_host), one) << "3 own threads";
    EXPECT_EQ(Blur(c, 0, nullptr), one) << "one own thread per processor";
    EXPECT_EQ(Blur(c, 40, nullptr), one) << "more bands than rows";
  }
}

TEST_F(BlurTest, KernelIsNormalisedAndSymmetric) {
  Cadra_AE_Environ env{&host_.in_data, 0};
  struct {
    float sigma;
    size_t weights;
  } const cases[] = {{0.4f, 5}, {1.0f, 7}, {2.5f, 17}, {0.0f, 1}, {-3.0f, 1},
                     {std::numeric_limits<float>::quiet_NaN(), 1}, {1e-30f, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sigma);
    std::vector<float> w = Cadra_Blur::Kernel(env, c.sigma);
    ASSERT_EQ(w.size(), c.weights);
    double sum = 0;
    for (size_t i = 0; i < w.size(); ++i) {
      EXPECT_EQ(w[i], w[w.size() - 1 - i]);
      EXPECT_TRUE(std::isfinite(w[i]));
      sum += w[i];
    }
    EXPECT_NEAR(sum, 1.0, 1e-6);
    // The centre weighs most.
    EXPECT_EQ(*std::max_element(w.begin(), w.end()), w[w.size() / 2]);
  }
}

TEST_F(BlurTest, DotSpreadsIntoAGaussianAndDarkensAtTheEdge) {
  // A white source pixel with 3 sigma of room: the spread keeps (nearly) all of its weight.
  const float sigma = 1.5f;
  const A_long m = 5;  // ceil(3 × 1.5)
  Cadra_Rect s{m, m + 1, m, m + 1};
  Cadra_Rect d{0, 2 * m + 1, 0, 2 * m + 1};
  Plane src(s, 0), dst(d, 0), inter(d, 0);
  src.At(m, m) = 255;
  Cadra_AE_Environ env{&host_.in_data, 0};
  Cadra_Blur(env, src.Origin(), dst.Origin(), inter.Origin(), 1, dst.rowbytes, s, d, sigma, 0, sigma).Run();
  long total = 0;
  for (Cadra_Int v : Pixels(dst)) total += v;
  EXPECT_NEAR(total, 255, 12);  // each of 121 pixels rounds once or twice
  EXPECT_EQ(dst.At(m, m - 1), dst.At(m, m + 1));
  EXPECT_EQ(dst.At(m - 1, m), dst.At(m + 1, m));
  EXPECT_GT(dst.At(m, m), dst.At(m + 1, m));

  // A white plane blurred in place of itself: inside stays white, the edges lose their
  // outer taps and darken.
  Cadra_Rect w{0, 12, 0, 12};
  Plane white(w, 0), out(w, 0), tmp(w, 0);
  std::fill(white.bytes.begin(), white.bytes.end(), 255);
  Cadra_Blur(env, white.Origin(), out.Origin(), tmp.Origin(), 12, 12, w, w, 1.0f, 0, 1.0f).Run();
  EXPECT_EQ(out.At(6, 6), 255);
  EXPECT_LT(out.At(0, 6), 255);
  EXPECT_LT(out.At(0, 0), out.At(0, 6));
}

TEST_F(BlurTest, NegativeRowBytesRunRowsUpwards) {
  // The same planes stored bottom-up give the same pixels.
  const BlurCase c = kCases[0];
  std::vector<Cadra_Int> expected = Blur(c, 1, &host_.in_data);
  Plane src(c.src, 3);
  FillPattern(src, 12345);
  const A_long sh = c.src.bottom - c.src.top, dh = c.dst.bottom - c.dst.top, dw = c.dst.right - c.dst.left;
  std::vector<Cadra_Int> up_src(src.bytes.size()), up_dst(static_cast<size_t>(dw) * dh), up_inter(up_dst.size());
  for (A_long y = 0; y < sh; ++y)
    std::copy_n(&src.bytes[static_cast<size_t>(y) * src.rowbytes], src.rowbytes,
                &up_src[static_cast<size_t>(sh - 1 - y) * src.rowbytes]);
  Cadra_AE_Environ env{&host_.in_data, 0};
  Cadra_Blur(env, &up_src[static_cast<size_t>(sh - 1) * src.rowbytes], &up_dst[static_cast<size_t>(dh - 1) * dw],
             &up_inter[static_cast<size_t>(dh - 1) * dw], -src.rowbytes, -dw, c.src, c.dst, c.sigma_x, 0, c.sigma_y)
      .Run();
  std::vector<Cadra_Int> got;
  for (A_long y = dh - 1; y >= 0; --y)
    got.insert(got.end(), up_dst.begin() + y * dw, up_dst.begin() + (y + 1) * dw);
  EXPECT_EQ(got, expected);
}

TEST_F(BlurTest, RefusesPlanesAndKernelsItCannotHold) {
  Cadra_AE_Environ env{&host_.in_data, 0};
  std::vector<Cadra_Int> bytes(100);
  Cadra_Rect r{0, 10, 0, 10};
  EXPECT_THROW(Cadra_Blur(env, bytes.data(), bytes.data(), bytes.data(), 9, 10, r, r, 1.0f), Qor::Exception);
  EXPECT_THROW(Cadra_Blur(env, bytes.data(), bytes.data(), bytes.data(), 10, -9, r, r, 1.0f), Qor::Exception);
  EXPECT_THROW(Cadra_Blur(env, nullptr, bytes.data(), bytes.data(), 10, 10, r, r, 1.0f), Qor::Exception);
  EXPECT_THROW(Cadra_Blur(env, bytes.data(), bytes.data(), bytes.data(), 10, 10, r, r, 1e30f), std::bad_alloc);
  EXPECT_THROW(Cadra_Blur(env, bytes.data(), bytes.data(), bytes.data(), 10, 10, r, r, 1.0f, 0,
                          std::numeric_limits<float>::infinity()),
               std::bad_alloc);
  // Empty rectangles are no work at all.
  Cadra_Rect empty{5, 5, 0, 10};
  EXPECT_NO_THROW(Cadra_Blur(env, nullptr, nullptr, nullptr, 0, 0, empty, empty, 2.0f).Run());
}

// Planes of glyph size and larger at the sigmas the effects use, pinned to the bytes the
// blur gave before its passes were vectorised (any change of tap order or of rounding shows).
TEST_F(BlurTest, KnownBytesAtSmallMediumAndLargeSigma) {
  struct {
    BlurCase c;
    uint64_t hash;
  } const cases[] = {
      {{"sigma 2", {6, 330, 6, 206}, {0, 336, 0, 212}, 2.0f, 2.0f}, 0x7db714c1d4e32008ull},
      {{"sigma 8", {24, 300, 24, 200}, {0, 324, 0, 224}, 8.0f, 8.0f}, 0x576b29242262ae8bull},
      {{"sigma 32", {96, 200, 96, 150}, {0, 296, 0, 246}, 32.0f, 32.0f}, 0xa5d1f01434da0784ull},
      {{"sigma 3 by 0.6, source past the edges", {-7, 150, -3, 90}, {0, 143, 0, 87}, 3.0f, 0.6f}, 0xfc420f92c51323f4ull},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.c.name);
    const std::vector<Cadra_Int> got = Blur(k.c, 1, &host_.in_data);
    EXPECT_EQ(host_test::HashBytes(got.data(), got.size()), k.hash);
  }
}

}  // namespace
