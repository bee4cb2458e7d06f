// Point and area sampling of any world (pb->src) at 16.16 coordinates, 8 and 16 bits.
// Integer coordinates are pixel centres; outside the world reads transparent black; colours
// are interpolated weighted by alpha (worlds hold straight colour). Point sampling is
// bilinear. Area sampling averages the box [x − x_radius, x + x_radius] × [y − y_radius,
// y + y_radius], each pixel weighted by the part of its square inside the box; an axis with
// radius 0 falls back to the two bilinear taps on that axis. Pure functions of their
// arguments: safe from any number of threads.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "host/host_state.h"
#include "host/pixel_math.h"

namespace host {
namespace {

constexpr double kFixedOne = 65536.0;

bool Usable(const PF_SampPB* pb, bool deep) {
  return pb != nullptr && pb->src != nullptr && pb->src->data != nullptr && PF_WorldIsDeep(pb->src) == deep;
}

template <typename P>
PF_Err PointSample(PF_Fixed x, PF_Fixed y, const PF_SampPB* pb, P* out) {
  if (out == nullptr || !Usable(pb, PixelTraits<P>::kDeep)) return PF_Err_BAD_CALLBACK_PARAM;
  *out = StorePixel<P>(SampleBilinear<P>(*pb->src, x / kFixedOne, y / kFixedOne, false), false);
  return PF_Err_NONE;
}

// Taps of one axis: pixel index and weight (weights of taps inside the world only; the
// weights of all taps, outside included, sum to 1).
struct Tap {
  A_long index;
  double weight;
};

void AxisTaps(double centre, double radius, A_long size, std::vector<Tap>* taps) {
  taps->clear();
  if (!(radius > 0)) {
    double f = std::floor(centre), t = centre - f;
    if (f < -2.0 || f > size + 1.0) return;
    A_long i0 = static_cast<A_long>(f);
    if (1 - t > 0 && i0 >= 0 && i0 < size) taps->push_back({i0, 1 - t});
    if (t > 0 && i0 + 1 >= 0 && i0 + 1 < size) taps->push_back({i0 + 1, t});
    return;
  }
  // Pixel i covers [i − ½, i + ½].
  double lo = centre - radius, hi = centre + radius;
  double first = std::max(0.0, std::floor(lo + 0.5)), last = std::min(size - 1.0, std::floor(hi + 0.5));
  for (double i = first; i <= last; i += 1) {
    double overlap = std::min(hi, i + 0.5) - std::max(lo, i - 0.5);
    if (overlap > 0) taps->push_back({static_cast<A_long>(i), overlap / (2 * radius)});
  }
}

template <typename P>
PF_Err AreaSample(PF_Fixed x, PF_Fixed y, const PF_SampPB* pb, P* out) {
  if (out == nullptr || !Usable(pb, PixelTraits<P>::kDeep)) return PF_Err_BAD_CALLBACK_PARAM;
  const PF_EffectWorld& w = *pb->src;
  double cx = x / kFixedOne, cy = y / kFixedOne;
  double rx = std::fabs(pb->x_radius / kFixedOne), ry = std::fabs(pb->y_radius / kFixedOne);
  thread_local std::vector<Tap> xs, ys;
  AxisTaps(cx, rx, w.width, &xs);
  AxisTaps(cy, ry, w.height, &ys);
  RgbaSum sum;
  for (const Tap& ty : ys)
    for (const Tap& tx : xs) sum.Add(LoadPixel(*PixelAt<P>(w, tx.index, ty.index), false), tx.weight * ty.weight);
  *out = StorePixel<P>(sum.Result(1.0), false);
  return PF_Err_NONE;
}

PF_Err SubpixelSample8(PF_ProgPtr, PF_Fixed x, PF_Fixed y, const PF_SampPB* pb, PF_Pixel* out) {
  return PointSample(x, y, pb, out);
}
PF_Err SubpixelSample16(PF_ProgPtr, PF_Fixed x, PF_Fixed y, const PF_SampPB* pb, PF_Pixel16* out) {
  return PointSample(x, y, pb, out);
}
PF_Err AreaSample8(PF_ProgPtr, PF_Fixed x, PF_Fixed y, const PF_SampPB* pb, PF_Pixel* out) {
  return AreaSample(x, y, pb, out);
}
PF_Err AreaSample16(PF_ProgPtr, PF_Fixed x, PF_Fixed y, const PF_SampPB* pb, PF_Pixel16* out) {
  return AreaSample(x, y, pb, out);
}

}  // namespace

void InstallSamplingCallbacks(PF_UtilCallbacks& utils) {
  utils.subpixel_sample = SubpixelSample8;
  utils.subpixel_sample16 = SubpixelSample16;
  utils.area_sample = AreaSample8;
  utils.area_sample16 = AreaSample16;
}

}  // namespace host
