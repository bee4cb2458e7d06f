// The geometry of Gradient's four shapes, prepared once per render, and the colour of one
// output pixel: the pixel's place along the shape gives a distance, the distance falls into
// one of the "Cycle" repeats, and the fraction inside that repeat picks the colour from the
// stops. Read-only once prepared, so the pixel calls may run on several threads.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "imagefx/Gradient/gradient_settings.h"

class GradientShape {
 public:
  // Prepares the shape of settings.type and adjusts the stops to the repeat length (which
  // may switch the blend off), so it takes its own copy of the settings. hypot is the
  // host's (null: the C library's).
  GradientShape(const GradientSettings& settings, double (*hypot)(double, double));

  // Pixel (x, y) finished into *out: the shape's straight colour there with brightness and
  // contrast applied, in P, which is of the settings' depth. Inline for a row's kept pixel; nothing of the caller's
  // is held across the call that makes a pixel, so the pixel function stays light.
  template <typename P>
  void WritePixel(A_long x, A_long y, P* out) const noexcept {
    if (row_pixels_ != nullptr && y >= 0 && y < s_.height) {
      const std::uint64_t v = row_pixels_[y].load(std::memory_order_relaxed);
      if (v != 0) {
        *out = Unpack<P>(~v);
        return;
      }
    }
    WriteComputedPixel<P>(x, y, out);
  }

  const GradientSettings& Settings() const noexcept { return s_; }
  // The repeat length in pixels (Linear, Circular, Square) and the shape's full length.
  double RepeatLength() const noexcept { return repeat_span_.c; }
  double Length() const noexcept { return length_; }

 private:
  void SetUpLinear();
  void SetUpRound();
  void SetUpWrapped();
  void AdjustStops();

  // Linear: y′ of (x, y) turned about the layer's middle by minus the direction.
  double RotatedY(double x, double y) const noexcept { return x * sin_ + y * cos_ + ry_add_ - ry_sub_; }
  GradientColor WrappedAt(double x, double y, bool blend) const noexcept;
  std::int32_t WrappedPosition(double x, double y) const noexcept;
  GradientColor Supersampled(double x, double y) const noexcept;
  bool MeetsSeam(double x, double y) const noexcept;
  double Hypot(double a, double b) const noexcept;

  // The finished pixels of a render are looked up by position inside a repeat (0..1.0 in
  // 16.16) in one table for each pair of repeat flags the shape can meet (index: 2 × first
  // + last; without blend the flags play no part and table 3 serves). Any thread fills an
  // entry the first time it needs it: 0 means not yet, else the complement of the packed
  // pixel (never 0: no channel reaches 0xFFFF). Racing threads store the same value.
  using Finished = std::atomic<std::uint64_t>;
  template <typename P>
  static std::uint64_t Pack(const P& px) noexcept {
    return std::uint64_t{px.alpha} | std::uint64_t{px.red} << 16 | std::uint64_t{px.green} << 32 |
           std::uint64_t{px.blue} << 48;
  }
  template <typename P>
  static P Unpack(std::uint64_t v) noexcept {
    using C = decltype(P::alpha);
    return P{static_cast<C>(v & 0xFFFF), static_cast<C>(v >> 16 & 0xFFFF), static_cast<C>(v >> 32 & 0xFFFF),
             static_cast<C>(v >> 48)};
  }
  template <typename P>
  P ComputedPixelAt(A_long x, A_long y) const noexcept;
  template <typename P>
  void WriteComputedPixel(A_long x, A_long y, P* out) const noexcept;
  static constexpr std::int32_t kPositions = StopTable::kOne + 1;
  void PrepareFinished();
  template <typename P>
  P FinishedAt(std::int32_t p, int flags) const noexcept;
  template <typename P>
  P FinishedInRepeat(double d) const noexcept;

  GradientSettings s_;
  double (*hypot_)(double, double);
  double cos_ = 1, sin_ = 0;  // of minus the direction
  double length_ = 0;         // Linear L; Circular and Square R
  RepeatSpan repeat_span_;    // c with its reciprocal
  double offset_ = 0;         // Linear o
  double repeat_angle_ = 0;   // Wrapped A, radians
  bool supersample_seams_ = false;
  std::vector<double> seam_slopes_;
  double ry_add_ = 0, ry_sub_ = 0;  // Linear: (1 − cos) H / 2 and sin W / 2 of the rotation
  std::array<std::unique_ptr<Finished[]>, 4> finished_;
  // Linear at a direction whose sine is ±0 (0°): x × sin is a signed zero for every
  // pixel, which leaves y′ and so the whole row's pixel the same whatever x; each row's
  // finished pixel is kept here, in the same form as the tables, once a pixel of it is made.
  std::unique_ptr<Finished[]> row_storage_;
  Finished* row_pixels_ = nullptr;
  std::uint64_t outside_one_ = 0, outside_zero_ = 0;  // packed finished pixels at 1.0 and 0
};
