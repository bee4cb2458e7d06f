// Highway's foreach_target includes this file once per target: AVX2 and the baseline the
// build targets; the HWY_ONCE part at the end picks one at run time. Every lane does the
// scalar rule's operations in its order (separate products and sums, correctly rounded
// division and square root, the same clamp), so every target gives the same bits.
#include "fxbase/simd_targets.h"
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "gridfx/Filamo/stretch_depth.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "gridfx/Filamo/stretch_depth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "gridfx/common/saturate.h"

HWY_BEFORE_NAMESPACE();
namespace filamo {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using gridfx::saturate_to;

// One stretch and the pixels to visit around it, line by line: rows (pixels along x) or
// columns (pixels along y), each cut to the band either side of the stretch's line when banded.
struct Plan {
  double ax, ay;        // a's position
  double dx, dy, len2;  // b - a and its square length
  double half_a;        // a's half width
  double half_step;     // b's half width minus a's (taken in floats)
  bool by_rows;
  bool banded;
  bool aliased;  // a wrapping stretch that may meet one world pixel twice
  double slope;  // across per pixel along the stepping axis
  double band;   // half width of the band across
  int64_t line_first, line_last;    // rows or columns visited
  int64_t cross_first, cross_last;  // the pixels of a line at most
};

// The first pixel at or after v but not before lo, and the last at or before v but not after
// hi (a NaN gives lo or hi).
HWY_INLINE int64_t FirstFrom(double v, int64_t lo) { return std::max(lo, saturate_to<int64_t>(std::ceil(v), lo)); }
HWY_INLINE int64_t LastTo(double v, int64_t hi) { return std::min(hi, saturate_to<int64_t>(std::floor(v), hi)); }

// False when no pixel of the area lies near enough.
bool MakePlan(const line_sample& a, const line_sample& b, const depth_area& area, Plan* p) {
  const double reach = std::max(a.half_width, b.half_width) + 1.0;
  double left = std::min(a.x, b.x) - reach, right = std::max(a.x, b.x) + reach;
  double top = std::min(a.y, b.y) - reach, bottom = std::max(a.y, b.y) + reach;
  if (!area.wrap) {
    // Only what lies on the world is visited.
    left = std::max(left, 0.0);
    top = std::max(top, 0.0);
    right = std::min(right, static_cast<double>(area.width) - 1);
    bottom = std::min(bottom, static_cast<double>(area.height) - 1);
  }
  if (!(left <= right) || !(top <= bottom)) return false;
  const int64_t x0 = saturate_to<int64_t>(std::floor(left)), y0 = saturate_to<int64_t>(std::floor(top));
  // A wrapping stretch never needs more than two worlds' width of pixels.
  const int64_t x1 = std::min(saturate_to<int64_t>(std::ceil(right)), x0 + 2 * area.width);
  const int64_t y1 = std::min(saturate_to<int64_t>(std::ceil(bottom)), y0 + 2 * area.height);

  p->ax = a.x;
  p->ay = a.y;
  p->dx = static_cast<double>(b.x) - a.x;
  p->dy = static_cast<double>(b.y) - a.y;
  p->len2 = p->dx * p->dx + p->dy * p->dy;
  p->half_a = a.half_width;
  p->half_step = b.half_width - a.half_width;

  // A pixel has depth only closer to the stretch than its wider half width plus half a pixel
  // (plus a margin far above the rounding of either side): the box narrows to that, and each
  // line to the band that far either side of the stretch's line. The pixels left out are the
  // ones that would find no depth.
  const double radius = std::max(a.half_width, b.half_width) + 0.5 + 0.01;
  const double bx = b.x, by = b.y;
  const int64_t cx0 = FirstFrom(std::min(p->ax, bx) - radius, x0), cx1 = LastTo(std::max(p->ax, bx) + radius, x1);
  const int64_t cy0 = FirstFrom(std::min(p->ay, by) - radius, y0), cy1 = LastTo(std::max(p->ay, by) + radius, y1);
  // Lines run along the axis the stretch leans at most 45 degrees off, so the band's offset
  // per pixel and its half width stay finite. Columns visit the pixels in another order,
  // which matters only where a wrapping stretch reaches one world pixel twice: such a
  // stretch keeps to whole rows.
  const bool aliased = area.wrap && (x1 - x0 >= area.width || y1 - y0 >= area.height);
  p->aliased = aliased;
  p->by_rows = aliased || std::fabs(p->dy) >= std::fabs(p->dx);
  const double along = p->by_rows ? p->dy : p->dx;
  p->banded = !aliased && p->len2 > 0 && along != 0 && std::isfinite(p->len2);
  p->slope = p->banded ? (p->by_rows ? p->dx : p->dy) / along : 0;
  p->band = p->banded ? radius * std::sqrt(p->len2) / std::fabs(along) + 0.01 : 0;
  p->line_first = p->by_rows ? cy0 : cx0;
  p->line_last = p->by_rows ? cy1 : cx1;
  p->cross_first = p->by_rows ? cx0 : cy0;
  p->cross_last = p->by_rows ? cx1 : cy1;
  return true;
}

// The first and last pixel of a line of the plan (last < first when none).
HWY_INLINE void Span(const Plan& p, int64_t line, int64_t* first, int64_t* last) {
  *first = p.cross_first;
  *last = p.cross_last;
  if (!p.banded) return;
  const double centre = (p.by_rows ? p.ax : p.ay) + (static_cast<double>(line) - (p.by_rows ? p.ay : p.ax)) * p.slope;
  *first = FirstFrom(centre - p.band, p.cross_first);
  *last = LastTo(centre + p.band, p.cross_last);
}

// The depth of pixel (x, y): the point of the stretch nearest it, the half width there less
// the distance to it, plus half a pixel.
double PixelDepth(const Plan& p, int64_t x, int64_t y, double* t_out) {
  const double rx = static_cast<double>(x) - p.ax, ry = static_cast<double>(y) - p.ay;
  const double t = p.len2 > 0 ? std::clamp((rx * p.dx + ry * p.dy) / p.len2, 0.0, 1.0) : 0.0;
  const double ex = rx - t * p.dx, ey = ry - t * p.dy;
  const double half = p.half_a + t * p.half_step;
  *t_out = t;
  return half - std::sqrt(ex * ex + ey * ey) + 0.5;
}

using D = hn::ScalableTag<double>;
constexpr int64_t kMaxLanes = HWY_MAX_BYTES / sizeof(double);

// t and depth of count pixels of a line from pixel at on, a whole vector at a time (ts and
// depths hold count rounded up to lanes).
HWY_INLINE void EvaluateLine(const Plan& p, int64_t line, int64_t at, int64_t count, double* ts, double* depths) {
  // Pixel indices below this convert to doubles exactly, also after adding a lane's index.
  constexpr int64_t kExact = int64_t{1} << 52;
  if (!(at > -kExact && at < kExact - count && line > -kExact && line < kExact)) {
    // Far off any world (such lines run out there): one pixel at a time.
    for (int64_t i = 0; i < count; ++i)
      depths[i] = p.by_rows ? PixelDepth(p, at + i, line, &ts[i]) : PixelDepth(p, line, at + i, &ts[i]);
    return;
  }
  const D d;
  using V = hn::Vec<D>;
  const int64_t lanes = static_cast<int64_t>(hn::Lanes(d));
  const V ax = hn::Set(d, p.ax), ay = hn::Set(d, p.ay), dx = hn::Set(d, p.dx), dy = hn::Set(d, p.dy);
  const V len2 = hn::Set(d, p.len2), half_a = hn::Set(d, p.half_a), half_step = hn::Set(d, p.half_step);
  const V zero = hn::Zero(d), one = hn::Set(d, 1.0), half_pixel = hn::Set(d, 0.5);
  const V across = hn::Set(d, static_cast<double>(line));
  for (int64_t i = 0; i < count; i += lanes) {
    const V steps = hn::Iota(d, static_cast<double>(at + i));
    const V rx = hn::Sub(p.by_rows ? steps : across, ax);
    const V ry = hn::Sub(p.by_rows ? across : steps, ay);
    V t = zero;
    if (p.len2 > 0) {
      const V v = hn::Div(hn::Add(hn::Mul(rx, dx), hn::Mul(ry, dy)), len2);
      // std::clamp(v, 0, 1): below 0 is 0, else above 1 is 1, else v (a NaN stays).
      t = hn::IfThenElse(hn::Lt(v, zero), zero, hn::IfThenElse(hn::Lt(one, v), one, v));
    }
    const V ex = hn::Sub(rx, hn::Mul(t, dx)), ey = hn::Sub(ry, hn::Mul(t, dy));
    const V half = hn::Add(half_a, hn::Mul(t, half_step));
    hn::StoreU(t, d, ts + i);
    hn::StoreU(hn::Add(hn::Sub(half, hn::Sqrt(hn::Add(hn::Mul(ex, ex), hn::Mul(ey, ey)))), half_pixel), d,
               depths + i);
  }
}

// The hits of one stretch, in its own order, to sink in batches.
void StretchDepths(const line_sample& a, const line_sample& b, const Plan& p, depth_sink sink, void* context) {
  const int64_t lanes = static_cast<int64_t>(hn::Lanes(D()));
  // Lines are evaluated a batch at a time before any is looked at, so that the divisions and
  // square roots of several lines overlap.
  constexpr int64_t kBatch = 256;
  struct Piece {
    int64_t line, at, count, offset;
  };
  HWY_ALIGN double ts[kBatch], depths[kBatch];
  Piece pieces[kBatch];
  depth_hit hits[kBatch];
  int64_t line = p.line_first, from = std::numeric_limits<int64_t>::min();
  while (line <= p.line_last) {
    int64_t used = 0, count_pieces = 0;
    while (line <= p.line_last) {
      int64_t first, last;
      Span(p, line, &first, &last);
      const int64_t at = std::max(first, from);
      if (at > last) {
        ++line;
        from = std::numeric_limits<int64_t>::min();
        continue;
      }
      const int64_t room = (kBatch - used) / lanes * lanes;
      if (room == 0) break;
      const int64_t whole = last - at + 1;
      const int64_t count = std::min(whole, room);
      EvaluateLine(p, line, at, count, ts + used, depths + used);
      pieces[count_pieces++] = Piece{line, at, count, used};
      used += (count + lanes - 1) / lanes * lanes;
      if (count == whole) {
        ++line;
        from = std::numeric_limits<int64_t>::min();
      } else {
        from = at + count;
      }
    }
    int64_t n = 0;
    for (int64_t k = 0; k < count_pieces; ++k) {
      const Piece& piece = pieces[k];
      for (int64_t i = 0; i < piece.count; ++i) {
        const double depth = depths[piece.offset + i];
        if (!(depth > 0)) continue;
        const int64_t along = piece.at + i;
        const double t = ts[piece.offset + i];
        hits[n++] = p.by_rows ? depth_hit{along, piece.line, t, depth, &a, &b}
                              : depth_hit{piece.line, along, t, depth, &a, &b};
      }
    }
    if (n > 0) sink(context, hits, n);
  }
}

// A run of neighbouring stretches of one line, all along rows or all along columns, gathered
// on one small grid over their common box: each pixel keeps the first stretch it lies deepest
// in, counted in the steps the surface keeps (1/64 pixel), and the run hands each pixel on
// once. Covering the run's best for a pixel leaves what covering every stretch would.
class Run {
 public:
  static constexpr int64_t kMembers = 16;
  static constexpr int64_t kCells = 512;

  Run(const depth_area& area, depth_sink sink, void* context) : area_(area), sink_(sink), context_(context) {}

  // Whether the stretch may join a run at all: the others go alone.
  bool fits_alone(const Plan& p) const { return Cells(p, p) <= kCells; }

  // Adds the stretch when it fits with the others; false when the run is to go first.
  bool add(const line_sample& a, const line_sample& b, const Plan& p) {
    if (count_ == kMembers) return false;
    if (count_ > 0 && (p.by_rows != plans_[0].by_rows || Cells(box_, p) > kCells)) return false;
    if (count_ == 0) {
      box_ = p;
    } else {
      box_.line_first = std::min(box_.line_first, p.line_first);
      box_.line_last = std::max(box_.line_last, p.line_last);
      box_.cross_first = std::min(box_.cross_first, p.cross_first);
      box_.cross_last = std::max(box_.cross_last, p.cross_last);
    }
    plans_[count_] = p;
    a_[count_] = &a;
    b_[count_] = &b;
    ++count_;
    return true;
  }

  // Gathers and hands on the run's pixels, and empties it.
  void go() {
    if (count_ == 0) return;
    const D d;
    using V = hn::Vec<D>;
    const int64_t lanes = static_cast<int64_t>(hn::Lanes(d));
    const int64_t stride = box_.cross_last - box_.cross_first + 1;
    const int64_t cells = (box_.line_last - box_.line_first + 1) * stride;
    std::fill_n(steps_, cells, 0.0);
    HWY_ALIGN double ts[kCells], depths[kCells];
    const V zero = hn::Zero(d), low = hn::Set(d, 1.0), high = hn::Set(d, 65535.0), scale = hn::Set(d, 64.0);
    for (int64_t m = 0; m < count_; ++m) {
      const Plan& p = plans_[m];
      const V member = hn::Set(d, static_cast<double>(m));
      for (int64_t line = p.line_first; line <= p.line_last; ++line) {
        int64_t first, last;
        Span(p, line, &first, &last);
        if (first > last) continue;
        const int64_t count = last - first + 1;
        EvaluateLine(p, line, first, count, ts, depths);
        const int64_t at = (line - box_.line_first) * stride + (first - box_.cross_first);
        for (int64_t i = 0; i < count; i += lanes) {
          const V depth = hn::LoadU(d, depths + i);
          // The surface's step: depth * 64 held to 1..65535 and truncated; 0 outside.
          const V step = hn::IfThenElseZero(hn::Gt(depth, zero),
                                            hn::Floor(hn::Min(hn::Max(hn::Mul(depth, scale), low), high)));
          const V best = hn::LoadU(d, steps_ + at + i);
          const auto take = hn::And(hn::Gt(step, best), hn::FirstN(d, static_cast<size_t>(count - i)));
          hn::StoreU(hn::IfThenElse(take, step, best), d, steps_ + at + i);
          hn::StoreU(hn::IfThenElse(take, depth, hn::LoadU(d, depth_ + at + i)), d, depth_ + at + i);
          hn::StoreU(hn::IfThenElse(take, hn::LoadU(d, ts + i), hn::LoadU(d, t_ + at + i)), d, t_ + at + i);
          hn::StoreU(hn::IfThenElse(take, member, hn::LoadU(d, member_ + at + i)), d, member_ + at + i);
        }
      }
    }
    constexpr int64_t kBatch = 128;
    depth_hit hits[kBatch];
    int64_t n = 0;
    for (int64_t line = box_.line_first; line <= box_.line_last; ++line) {
      const int64_t row = (line - box_.line_first) * stride;
      for (int64_t c = 0; c < stride; ++c) {
        if (!(steps_[row + c] > 0)) continue;
        if (n == kBatch) {
          sink_(context_, hits, n);
          n = 0;
        }
        const int64_t along = box_.cross_first + c;
        const auto m = static_cast<int64_t>(member_[row + c]);
        hits[n++] = box_.by_rows ? depth_hit{along, line, t_[row + c], depth_[row + c], a_[m], b_[m]}
                                 : depth_hit{line, along, t_[row + c], depth_[row + c], a_[m], b_[m]};
      }
    }
    if (n > 0) sink_(context_, hits, n);
    count_ = 0;
  }

 private:
  // Cells of the box over both plans, or more than kCells when it may not be gathered: a
  // wrapping box as wide or as high as the world could hold one world pixel twice.
  int64_t Cells(const Plan& p, const Plan& q) const {
    const int64_t lines = std::max(p.line_last, q.line_last) - std::min(p.line_first, q.line_first) + 1;
    const int64_t cross = std::max(p.cross_last, q.cross_last) - std::min(p.cross_first, q.cross_first) + 1;
    if (lines > kCells || cross > kCells) return kCells + 1;
    if (area_.wrap && ((p.by_rows ? cross : lines) >= area_.width || (p.by_rows ? lines : cross) >= area_.height))
      return kCells + 1;
    return lines * cross;
  }

  depth_area area_;
  depth_sink sink_;
  void* context_;
  int64_t count_ = 0;
  Plan box_{};
  Plan plans_[kMembers];
  const line_sample* a_[kMembers];
  const line_sample* b_[kMembers];
  // Of each cell (and a vector's worth past the last): the best step so far (0: none), and
  // that stretch's depth, t and place in the run.
  static constexpr int64_t kPadded = kCells + HWY_MAX_BYTES / sizeof(double);
  HWY_ALIGN double steps_[kPadded], depth_[kPadded], t_[kPadded], member_[kPadded];
};

void Stretch(const line_sample& a, const line_sample& b, Run& run, depth_sink sink, void* context,
             const depth_area& area) {
  Plan p;
  if (!MakePlan(a, b, area, &p)) return;
  if (!p.aliased && run.fits_alone(p)) {
    if (run.add(a, b, p)) return;
    run.go();
    run.add(a, b, p);
    return;
  }
  run.go();
  StretchDepths(a, b, p, sink, context);
}

void LineDepthsTarget(const line_sample* samples, int64_t count, const depth_area& area, depth_sink sink,
                      void* context) {
  Run run(area, sink, context);
  if (count == 1) {
    Stretch(samples[0], samples[0], run, sink, context, area);
  } else {
    // Wide lines step over samples: a capsule a few pixels long under a half width many times
    // that covers what the skipped ones would, at a fraction of the pixels visited.
    for (int64_t i = 0; i + 1 < count;) {
      const int64_t stride = std::clamp<int64_t>(static_cast<int64_t>(samples[i].half_width / 8), 1, 32);
      const int64_t next = std::min(i + stride, count - 1);
      Stretch(samples[i], samples[next], run, sink, context, area);
      i = next;
    }
  }
  run.go();
}

}  // namespace HWY_NAMESPACE
}  // namespace filamo
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace filamo {
namespace {

using LineDepthsFunction = void (*)(const line_sample*, int64_t, const depth_area&, depth_sink, void*);

// Chosen once per process.
LineDepthsFunction Chosen() {
#if FXBASE_SIMD_X86 && HWY_STATIC_TARGET != HWY_AVX2
  if (fxbase::ProcessorRunsAvx2Target()) return N_AVX2::LineDepthsTarget;
#endif
  return HWY_STATIC_DISPATCH(LineDepthsTarget);
}

}  // namespace

void line_depths(const line_sample* samples, int64_t count, const depth_area& area, depth_sink sink, void* context) {
  static const LineDepthsFunction function = Chosen();
  function(samples, count, area, sink, context);
}

}  // namespace filamo
#endif  // HWY_ONCE
