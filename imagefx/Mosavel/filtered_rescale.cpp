/*
 * Resizes a world by picking nearest source pixels or by a separable filter. The public calls
 * settle the size and meet in one routine, which remakes the destination and chooses the path by
 * filter and depth. The filtered path first lists, for each destination column and row, the source
 * pixels that count and their integer weights; it then runs the column lists into an intermediate
 * world and the row lists from there into the destination. Every finished line is followed by an
 * abort check.
 */
#include "imagefx/Mosavel/filtered_rescale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "imagefx/Mosavel/saturating_conversion.h"
#include "imagefx/common/errors/ae_exception.h"
#include "imagefx/common/pixels/pixel_traits.h"
#include "imagefx/common/host/ui_ping.h"

namespace {

double Sinc(double t) {
  // The limit at 0 is 1; the division below would give 0 / 0.
  if (t == 0.0) return 1.0;
  const double a = std::numbers::pi * t;
  return std::sin(a) / a;
}

struct Tap {
  A_long index;         // source pixel
  std::int32_t weight;  // 0..32768 for a whole tap (negative lobes below 0)
};
struct Contribution {
  std::vector<Tap> taps;
};

// One list per destination pixel of a line: dst_size pixels from src_size.
std::vector<Contribution> Contributions(A_long dst_size, A_long src_size, int filter, int edge) {
  const double s = static_cast<double>(dst_size) / src_size;
  const double support = FilterSupport(filter);
  // Shrinking widens the kernel so that no source pixel is skipped. Bilinear from 100 to 50 pixels
  // has s = 0.5 and width 2: destination 10 sits at source 20 and weighs pixels 18 to 22 with 0,
  // 8192, 16384, 8192, 0, which sum to 32768.
  const double width = s >= 1.0 ? support : support / s;
  // At least the number of whole positions that fit in twice the width, so the limit cuts no tap
  // short; the 1e9 cap only keeps the conversion in range.
  const double room = std::min(2.0 * support / std::min(s, 1.0) + 1.5, 1e9);
  const auto capacity = static_cast<std::size_t>(room);
  std::vector<Contribution> lists(static_cast<std::size_t>(dst_size));
  for (A_long i = 0; i < dst_size; ++i) {
    const double c = i / s;
    const auto first = static_cast<std::int64_t>(std::ceil(c - width));
    const auto last = static_cast<std::int64_t>(std::floor(c + width));
    auto& taps = lists[static_cast<std::size_t>(i)].taps;
    taps.reserve(capacity);
    for (std::int64_t j = first; j <= last && taps.size() < capacity; ++j) {
      const double weight = s >= 1.0 ? FilterKernel(filter, c - j) : FilterKernel(filter, (c - j) * s) * s;
      const A_long mapped = MapEdgeTap(static_cast<A_long>(std::clamp<std::int64_t>(j, INT32_MIN, INT32_MAX)),
                                       src_size, edge);
      // A dropped tap leaves the weight sum below 32768; Filtered gives the missing share to the
      // fill colour, if there is one.
      if (mapped < 0) continue;
      // Truncation can leave the sum a few units short of 32768 even where no tap was dropped.
      taps.push_back(Tap{mapped, static_cast<std::int32_t>(weight * 32768.0)});
    }
  }
  return lists;
}

// One output pixel from the taps of one line; get(k) is the source pixel of tap k.
template <typename P, typename Get>
P Filtered(const std::vector<Tap>& taps, Get get, const P* fill) {
  using T = PixelTraits<P>;
  using C = typename T::Channel;
  std::int64_t a = 0, r = 0, g = 0, b = 0, sum = 0;
  bool all_opaque = !taps.empty();
  for (const Tap& t : taps) {
    const P& p = get(t.index);
    a += static_cast<std::int64_t>(t.weight) * p.alpha;
    r += static_cast<std::int64_t>(t.weight) * p.red;
    g += static_cast<std::int64_t>(t.weight) * p.green;
    b += static_cast<std::int64_t>(t.weight) * p.blue;
    sum += t.weight;
    if (p.alpha < T::kMax) all_opaque = false;
  }
  if (fill != nullptr && sum < 32768) {
    const std::int64_t rest = 32768 - sum;
    a += fill->alpha * rest;
    r += fill->red * rest;
    g += fill->green * rest;
    b += fill->blue * rest;
  }
  // The shift undoes the 32768 weight scale. Negative lobes can push a sum below 0 or above full
  // scale, hence the clamp.
  auto channel = [](std::int64_t v) {
    return static_cast<C>(std::clamp<std::int64_t>(v >> 15, 0, static_cast<std::int64_t>(T::kMax)));
  };
  P out{channel(a), channel(r), channel(g), channel(b)};
  // Restores what truncated weights lose: alpha 255 with a sum of 32767 would come out as 254.
  if (all_opaque) out.alpha = static_cast<C>(T::kMax);
  return out;
}

template <typename P>
void FilteredPasses(PF_InData* in_data, const PF_EffectWorld* src, PF_EffectWorld* dst, int filter, int edge,
                    const AEColor* fill_colour) {
  const A_long sw = src->width, sh = src->height, dw = dst->width, dh = dst->height;
  P fill_pixel{};
  const P* fill = nullptr;
  if (fill_colour != nullptr) {
    fill_pixel = fill_colour->Get<P>();
    fill = &fill_pixel;
  }
  // Horizontal pass into dw × sh, then vertical into dw × dh.
  AEWorld middle(in_data, dw, sh, PixelTraits<P>::kDeep);
  PF_EffectWorld* mid = middle.World();
  // A list depends only on the column, so one set serves all rows; the second pass shares one list
  // along each row.
  const std::vector<Contribution> columns = Contributions(dw, sw, filter, edge);
  for (A_long y = 0; y < sh; ++y) {
    const P* in = WorldRow<P>(src, y);
    P* out = WorldRow<P>(mid, y);
    for (A_long x = 0; x < dw; ++x)
      out[x] = Filtered<P>(columns[static_cast<std::size_t>(x)].taps, [&](A_long i) -> const P& { return in[i]; }, fill);
    UIAbortCheck(in_data);
  }
  const std::vector<Contribution> rows = Contributions(dh, sh, filter, edge);
  for (A_long y = 0; y < dh; ++y) {
    P* out = WorldRow<P>(dst, y);
    const auto& taps = rows[static_cast<std::size_t>(y)].taps;
    for (A_long x = 0; x < dw; ++x)
      out[x] = Filtered<P>(taps, [&](A_long i) -> const P& { return WorldRow<P>(mid, i)[x]; }, fill);
    UIAbortCheck(in_data);
  }
}

// Nearest source index of destination i of n (source m) by integer stepping: the end
// pixels meet the end pixels; one destination pixel takes the middle.
A_long NearestIndex(A_long i, A_long n, A_long m) {
  // Also keeps span from being 0 in the division below.
  if (n <= 1) return m / 2;
  const std::int64_t span = static_cast<std::int64_t>(n) - 1;
  // Rounds i × (m − 1) / (n − 1), halves upward: n = 3 from m = 4 gives (2 × 1 × 3 + 2) / 4 = 2
  // for i = 1. The product needs 64 bits for large sizes.
  return static_cast<A_long>((2 * static_cast<std::int64_t>(i) * (m - 1) + span) / (2 * span));
}

template <typename P>
void Nearest(PF_InData* in_data, const PF_EffectWorld* src, PF_EffectWorld* dst) {
  const A_long sw = src->width, sh = src->height, dw = dst->width, dh = dst->height;
  for (A_long y = 0; y < dh; ++y) {
    // A 1 × 1 result takes the source's first pixel instead of its middle one.
    const A_long sy = dw == 1 && dh == 1 ? 0 : NearestIndex(y, dh, sh);
    const P* in = WorldRow<P>(src, sy);
    P* out = WorldRow<P>(dst, y);
    for (A_long x = 0; x < dw; ++x) out[x] = in[dw == 1 && dh == 1 ? 0 : NearestIndex(x, dw, sw)];
    UIAbortCheck(in_data);
  }
}

void Rescale(PF_InData* in_data, AEWorld& destination, const PF_EffectWorld* source, A_long width, A_long height, int filter, int edge,
             const AEColor* fill) {
  try {
    if (source == nullptr || source->data == nullptr || source->width < 1 || source->height < 1)
      throw AEException(kAEErr_Framework, "Scale: Scaling error");
    // The old pixels go before the source is read, so source must not be destination's own world.
    destination.Release();
    const bool deep = PF_WorldIsDeep(source);
    destination.Create(std::max<A_long>(1, width), std::max<A_long>(1, height), deep);
    PF_EffectWorld* dst = destination.World();
    // An unknown filter number also means nearest pixels; edge and fill play no part there.
    if (filter < kBilinear || filter > kMitchell) {
      if (deep)
        Nearest<PF_Pixel16>(in_data, source, dst);
      else
        Nearest<PF_Pixel>(in_data, source, dst);
    } else if (deep) {
      FilteredPasses<PF_Pixel16>(in_data, source, dst, filter, edge, fill);
    } else {
      FilteredPasses<PF_Pixel>(in_data, source, dst, filter, edge, fill);
    }
  } catch (const AEException& e) {
    // Keeps the code and replaces only the message. Exceptions of other types pass through
    // unchanged.
    throw AEException(e.code, "Scale: Scaling error");
  }
}

}  // namespace

double FilterSupport(int filter) {
  switch (filter) {
    case kBilinear: return 1.0;
    case kBicubic: return 1.5;
    case kLanczos: return 3.0;
    case kMitchell: return 2.0;
    default: return 0.5;
  }
}

double FilterKernel(int filter, double x) {
  const double ax = std::fabs(x);
  switch (filter) {
    case kBilinear:
      return ax < 1.0 ? 1.0 - ax : 0.0;
    case kBicubic:
      // A quadratic spline whose pieces meet at 0.5 with value 0.5. At whole distances it gives
      // 0.75 and twice 0.125, so even an unchanged size is softened.
      if (ax < 0.5) return 0.75 - x * x;
      if (ax < 1.5) return 0.5 * (ax - 1.5) * (ax - 1.5);
      return 0.0;
    case kLanczos:
      return ax < 3.0 ? Sinc(x) * Sinc(x / 3.0) : 0.0;
    case kMitchell:
      // Weights at whole distances are 8/9 in the middle and 1/18 on each side, which sum to 1.
      if (ax < 1.0) return (7.0 * ax * ax * ax - 12.0 * x * x + 16.0 / 3.0) / 6.0;
      if (ax < 2.0) return (-7.0 / 3.0 * ax * ax * ax + 12.0 * x * x - 20.0 * ax + 32.0 / 3.0) / 6.0;
      return 0.0;
    default:
      return ax < 0.5 ? 1.0 : 0.0;
  }
}

A_long MapEdgeTap(A_long j, A_long n, int edge) {
  if (j >= 0 && j < n) return j;
  // 64 bits, because negating the lowest 32-bit index would overflow. n must be at least 1 for the
  // remainders.
  const std::int64_t nn = n;
  std::int64_t k = j;
  switch (edge) {
    case kEdgeReflect:
      // The edge pixel is repeated in the mirror: for n = 4, −1 gives 0, −2 gives 1, 4 gives 3 and
      // 5 gives 2.
      if (k < 0) k = -k - 1;
      k %= 2 * nn;
      if (k >= nn) k = 2 * nn - k - 1;
      return static_cast<A_long>(k);
    case kEdgeClamp:
      return j < 0 ? 0 : n - 1;
    case kEdgeWrap:
      k %= nn;
      // The remainder keeps the sign of j: −1 with n = 4 stays −1 and becomes 3 here.
      if (k < 0) k += nn;
      return static_cast<A_long>(k);
    default:
      return -1;
  }
}

void RescaleByFactors(PF_InData* in_data, AEWorld& destination, const PF_EffectWorld* source, double sx, double sy, int filter, int edge,
                      const AEColor* fill) {
  // A null source counts as size 0 here and is turned down in Rescale, where the exception is
  // made.
  const A_long sw = source != nullptr ? source->width : 0, sh = source != nullptr ? source->height : 0;
  Rescale(in_data, destination, source, std::max<A_long>(1, RoundHalfUp(sw * sx)), std::max<A_long>(1, RoundHalfUp(sh * sy)),
          filter, edge, fill);
}

void RescaleToSize(PF_InData* in_data, AEWorld& destination, const PF_EffectWorld* source, A_long width, A_long height, int filter,
                   int edge, const AEColor* fill) {
  Rescale(in_data, destination, source, width, height, filter, edge, fill);
}
