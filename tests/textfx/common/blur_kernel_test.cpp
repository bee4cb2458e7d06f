// The blur's Gaussian against the formula, written out here on its own: r = ceil(3σ) and
// weights exp(−(i − r)² / 2σ²) normalised to 1; and a white dot blurred with enough room
// comes out as 255 times the product of the two one-dimensional weights.
#include "textfx/common/render/blur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/host_state.h"

namespace {

using Qor::Cadra_AE_Environ;
using Qor::Cadra_Blur;
using Qor::Cadra_Int;
using Qor::Cadra_Rect;

std::vector<double> Gaussian(double sigma) {
  const int r = static_cast<int>(std::ceil(3.0 * sigma));
  std::vector<double> w(static_cast<size_t>(2 * r + 1));
  double sum = 0;
  for (int i = -r; i <= r; ++i) sum += w[static_cast<size_t>(i + r)] = std::exp(-i * i / (2.0 * sigma * sigma));
  for (double& v : w) v /= sum;
  return w;
}

class BlurKernel : public testing::Test {
 protected:
  BlurKernel() {
    host::InstallAnsiCallbacks(utils_);
    host::InstallGenericIteration(utils_);
    in_data_.utils = &utils_;
    in_data_.version = {13, 2};
  }
  PF_UtilCallbacks utils_{};
  PF_InData in_data_{};
};

TEST_F(BlurKernel, WeightsFollowTheGaussian) {
  Cadra_AE_Environ env{&in_data_, 0};
  for (float sigma : {0.4f, 0.7f, 1.0f, 1.5f, 2.5f, 4.0f}) {
    SCOPED_TRACE(sigma);
    const std::vector<double> want = Gaussian(sigma);
    const std::vector<float> got = Cadra_Blur::Kernel(env, sigma);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << i;
  }
}

TEST_F(BlurKernel, ADotSpreadsAsTheProductOfTheWeights) {
  const float sx = 1.2f, sy = 0.7f;
  const std::vector<double> wx = Gaussian(sx), wy = Gaussian(sy);
  const A_long mx = static_cast<A_long>(wx.size() / 2), my = static_cast<A_long>(wy.size() / 2);
  const A_long w = 2 * mx + 1, h = 2 * my + 1;
  const Cadra_Rect src_rect{mx, mx + 1, my, my + 1}, dst_rect{0, w, 0, h};
  Cadra_Int dot = 255;
  std::vector<Cadra_Int> dst(static_cast<size_t>(w * h), 0xCD), tmp(static_cast<size_t>(w * h), 0xCD);
  Cadra_AE_Environ env{&in_data_, 0};
  Cadra_Blur(env, &dot, dst.data(), tmp.data(), 1, w, src_rect, dst_rect, sx, 0, sy).Run();
  for (A_long y = 0; y < h; ++y)
    for (A_long x = 0; x < w; ++x) {
      // Two roundings: the horizontal pass's and the vertical pass's.
      const double across = std::floor(255.0 * wx[static_cast<size_t>(x)] + 0.5);
      const double want = std::floor(across * wy[static_cast<size_t>(y)] + 0.5);
      EXPECT_NEAR(dst[static_cast<size_t>(y * w + x)], want, 1.0) << x << "," << y;
    }
}

}  // namespace
