// The separable Gaussian blur of 8-bit coverage planes that the glyph painters use: a
// horizontal pass from the source into an intermediate plane, then a vertical pass into the
// destination, each split into row bands that the parallel-for runs. Pixels outside the
// source rectangle count as black (taps there add nothing, so edges darken).
#pragma once

#include <cstdint>
#include <vector>

#include "hostapi/pf_types.h"
#include "textfx/common/threads/parallel_for.h"

namespace Qor {

// One coverage channel, 0..255.
using Cadra_Int = A_u_char;

// Pixels, right and bottom exclusive, in the one coordinate system that the source, the
// intermediate and the destination planes share.
struct Cadra_Rect {
  A_long left, right, top, bottom;
};

class Cadra_Blur {
 public:
  // source addresses the pixel at (source_rect.left, source_rect.top); destination and
  // intermediate address the pixel at (destination_rect.left, destination_rect.top). Row
  // bytes may be negative (rows running upwards in memory); intermediate_rowbytes 0 gives the
  // intermediate the destination's row layout. The destination rectangle is written whole;
  // the intermediate holds the destination's columns for the rows the source has.
  // sigma_y below 0 blurs vertically with the horizontal kernel. Sigma is in pixels.
  // Throws BadAllocation for a kernel that cannot be held and Qor::Exception for planes
  // whose row bytes cannot hold their rectangle.
  Cadra_Blur(const Cadra_AE_Environ& environ, const Cadra_Int* source, Cadra_Int* destination,
             Cadra_Int* intermediate, A_long source_rowbytes, A_long destination_rowbytes,
             const Cadra_Rect& source_rect, const Cadra_Rect& destination_rect, float sigma_x,
             A_long intermediate_rowbytes = 0, float sigma_y = -1.0f);

  // The horizontal pass over every band, then the vertical pass.
  void Run();

  // The weights w[0 .. 2r] of a sigma: r = ceil(3 sigma) through the environment's ceil,
  // w[i] = exp(-(i - r)^2 / (2 sigma^2)), normalised to a sum of 1. Sigma 0 (or below, or
  // NaN) gives the single weight 1.
  static std::vector<float> Kernel(const Cadra_AE_Environ& environ, float sigma);

  const std::vector<float>& KernelX() const { return kx_; }
  // The vertical weights: the horizontal ones when sigma y was below 0.
  const std::vector<float>& KernelY() const { return ry_ < 0 ? kx_ : ky_; }

 private:
  class XThread;
  class YThread;

  // The vertical radius, taken as KernelY takes its weights.
  int64_t RadiusY() const { return ry_ < 0 ? rx_ : ry_; }
  void HorizontalBand(A_long band, A_long bands);
  void VerticalBand(A_long band, A_long bands);
  // Destination rows [first, last) of the vertical pass through a ring of widened rows.
  void VerticalRows(int64_t first, int64_t last);

  Cadra_AE_Environ environ_;
  const Cadra_Int* source_;
  Cadra_Int* destination_;
  Cadra_Int* intermediate_;
  A_long source_rowbytes_;
  A_long destination_rowbytes_;
  A_long intermediate_rowbytes_;
  Cadra_Rect source_rect_;
  Cadra_Rect destination_rect_;
  A_long rx_;
  A_long ry_;  // -1: the vertical pass uses kx_ and rx_
  std::vector<float> kx_;
  std::vector<float> ky_;
};

}  // namespace Qor
