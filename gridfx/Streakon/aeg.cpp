// Streakon's drawing surface.
#include "gridfx/Streakon/aeg.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gridfx/Streakon/frame_data.h"
#include "gridfx/Streakon/w_chunk.h"
#include "gridfx/common/host_math.h"
#include "gridfx/common/saturate.h"

namespace streakon {

using gridfx::saturate_floor;

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;
// Angles of a sector are compared with this tolerance, degrees.
constexpr double kAngleTolerance = 0.001;

// Rounds towards negative infinity, where plain C++ division rounds towards zero: -1 / 4 gives q =
// 0 with a remainder and unequal signs, so the result is -1. b must not be 0.
int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// For a positive b the result lies in 0..b - 1, also left of zero: FloorMod(-1, 20) is 19, where %
// would give -1.
int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

// A channel of a gradient: a value within 0.001 above 254 is 254, anything further is 255.
A_u_char Channel(double v) {
  // The order of the tests matters: they leave only values the cast can hold. The second is
  // written as !(v > 0) so that NaN, which fails every comparison, gives 0 too.
  if (v - 254.0 > 0.001) return 255;
  if (!(v > 0)) return 0;
  return static_cast<A_u_char>(v);
}

// t = 0 gives a and t = 1 gives b. Fractions are cut, not rounded: 100 to 200 at t = 0.333 is 133.
PF_Pixel Mix(PF_Pixel a, PF_Pixel b, double t) {
  return PF_Pixel{Channel(a.alpha + (b.alpha - a.alpha) * t), Channel(a.red + (b.red - a.red) * t),
                  Channel(a.green + (b.green - a.green) * t), Channel(a.blue + (b.blue - a.blue) * t)};
}

}  // namespace

// The wrap periods are the grid's own sizes, while the bounds may be cut to the world below. The
// stride comes from rowbytes because a row can be longer than its visible pixels. Tiles are at
// least one pixel wide, so in a world under 32 pixels the surplus tiles lie past the edge; no
// pixel maps to them and they never become dirty.
aeg::aeg(PF_InData* in_data, PF_EffectWorld* world, const frame_data& frame)
    : in_data_(in_data),
      world_(world),
      supersample_(in_data->quality == PF_Quality_LO ? 1 : 4),
      left_(frame.grid_offset_x),
      top_(frame.grid_offset_y),
      right_(static_cast<int64_t>(frame.grid_offset_x) + frame.grid_width - 1),
      bottom_(static_cast<int64_t>(frame.grid_offset_y) + frame.grid_height - 1),
      wrap_width_(frame.grid_width),
      wrap_height_(frame.grid_height),
      wrapping_(frame.wrapping),
      stride_(world->rowbytes / static_cast<A_long>(sizeof(PF_Pixel))),
      tile_width_(std::max<int64_t>(world->width / kTiles, 1)),
      tile_height_(std::max<int64_t>(world->height / kTiles, 1)) {
  // The grid always lies inside the world; held there should a world come out smaller.
  left_ = std::max<int64_t>(left_, 0);
  top_ = std::max<int64_t>(top_, 0);
  right_ = std::min<int64_t>(right_, static_cast<int64_t>(world->width) - 1);
  bottom_ = std::min<int64_t>(bottom_, static_cast<int64_t>(world->height) - 1);
  for (int j = 0; j < kTiles; ++j) {
    for (int i = 0; i < kTiles; ++i) {
      PF_Rect& r = tiles_[j][i];
      r.left = static_cast<A_long>(tile_width_ * i);
      r.top = static_cast<A_long>(tile_height_ * j);
      // The last column and row take what the division leaves: a world 100 wide has tiles of 3
      // pixels, and the last one runs from 93 to 100.
      r.right = i == kTiles - 1 ? world->width : static_cast<A_long>(tile_width_ * (i + 1));
      r.bottom = j == kTiles - 1 ? world->height : static_cast<A_long>(tile_height_ * (j + 1));
    }
  }
}

PF_Pixel* aeg::address(int64_t x, int64_t y) const {
  // An empty grid has right_ = left_ - 1. Nothing can land in it, even wrapped.
  if (right_ < left_ || bottom_ < top_) return nullptr;
  if (x < left_ || x > right_ || y < top_ || y > bottom_) {
    if (!wrapping_ || wrap_width_ <= 0 || wrap_height_ <= 0) return nullptr;
    // One grid period: a point leaving on one side comes back on the other.
    if (x < left_ || x > right_) x = left_ + FloorMod(x - left_, wrap_width_);
    // With top_ = 10 and a period of 20, y = 9 becomes 10 + FloorMod(-1, 20) = 29, the grid's last
    // row.
    if (y < top_ || y > bottom_) y = top_ + FloorMod(y - top_, wrap_height_);
    // The period can be larger than the bounds when those were cut to the world, so a wrapped
    // point is checked again.
    if (x > right_ || y > bottom_) return nullptr;
  }
  return static_cast<PF_Pixel*>(world_->data) + y * stride_ + x;
}

// The drawing methods get their pixels here, so that begin_line and composite find each tile that
// was written.
PF_Pixel* aeg::touch(int64_t x, int64_t y) {
  PF_Pixel* p = address(x, y);
  if (p == nullptr) return nullptr;
  // The position is worked back from the address, since wrapping may have moved the pixel: the
  // tile to mark is the one it landed in, not the one asked for.
  const int64_t offset = p - static_cast<PF_Pixel*>(world_->data);
  const int64_t px = offset % stride_, py = offset / stride_;
  // The clamp belongs to the wider last tile: in a world 100 wide, pixel 97 / 3 is 32, which must
  // count as tile 31.
  const auto i = static_cast<int>(std::min<int64_t>(px / tile_width_, kTiles - 1));
  const auto j = static_cast<int>(std::min<int64_t>(py / tile_height_, kTiles - 1));
  dirty_[j][i] = true;
  return p;
}

// Call it before drawing a line, as the coverage step is 0 until then, and after compositing the
// previous one, whose pixels it erases. On the first call no tile is dirty and nothing is cleared,
// so the world has to come in zeroed.
void aeg::begin_line(int alpha) {
  alpha_ = std::clamp(alpha, 0, 255);
  // The share of one sub-sample: alpha 255 with 4 x 4 samples gives 15.9375, with one sample the
  // whole 255.
  coverage_step_ = static_cast<float>(alpha_) / static_cast<float>(supersample_ * supersample_);
  for (int j = 0; j < kTiles; ++j) {
    for (int i = 0; i < kTiles; ++i) {
      if (!dirty_[j][i]) continue;
      const PF_Rect& r = tiles_[j][i];
      for (A_long y = r.top; y < r.bottom; ++y) {
        std::memset(static_cast<PF_Pixel*>(world_->data) + y * stride_ + r.left, 0,
                    sizeof(PF_Pixel) * static_cast<size_t>(r.right - r.left));
      }
      dirty_[j][i] = false;
    }
  }
}

// Coverage adds up across the overlapping pieces of a line and stops at 255. A pixel fully covered
// once at alpha 255 stands at 240; one more sample fills it.
void aeg::cover(PF_Pixel* p, int samples) const {
  // Each sample adds its step and is truncated, so 16 samples of 255 / 16 give 240.
  for (int s = 0; s < samples && p->alpha < 255; ++s) {
    const float a = static_cast<float>(p->alpha) + coverage_step_;
    p->alpha = a >= 255.0f ? 255 : static_cast<A_u_char>(a);
  }
}

// Floor division puts sub-samples -4..-1 into pixel -1, which is then dropped or wrapped;
// truncation would pile them onto pixel 0. The colour has to be written separately.
void aeg::plot_coverage(int64_t x, int64_t y) {
  PF_Pixel* p = touch(FloorDiv(x, supersample_), FloorDiv(y, supersample_));
  if (p != nullptr) cover(p, 1);
}

// Takes whole pixels, unlike plot_coverage, and ignores color.alpha.
void aeg::plot_color(int64_t x, int64_t y, PF_Pixel color) {
  PF_Pixel* p = touch(x, y);
  if (p == nullptr) return;
  p->red = color.red;
  p->green = color.green;
  p->blue = color.blue;
}

// Replaces alpha as well, so coverage gathered in the pixel so far is lost.
void aeg::plot_pixel(int64_t x, int64_t y, PF_Pixel pixel) {
  PF_Pixel* p = touch(x, y);
  if (p != nullptr) *p = pixel;
}

// Goes through address, not touch: reading must not make a tile dirty.
PF_Pixel aeg::read_pixel(int64_t x, int64_t y) const {
  const PF_Pixel* p = address(x, y);
  return p != nullptr ? *p : PF_Pixel{0, 0, 0, 0};
}

void aeg::scan_range(int64_t* from, int64_t* to, bool horizontal) const {
  const int64_t lo = horizontal ? left_ : top_;
  const int64_t hi = horizontal ? right_ : bottom_;
  const int64_t period = horizontal ? wrap_width_ : wrap_height_;
  // A piece wholly outside the bounds ends with from past to, and the callers' loops then do
  // nothing.
  if (!wrapping_) {
    *from = std::max(*from, lo);
    *to = std::min(*to, hi + 1);
  } else if (*to - *from > period) {
    // Wrapped, a wider piece would only cover the same pixels again.
    *to = *from + std::max<int64_t>(period, 0);
  }
}

// Each pixel gets the full set of samples, so the edges are not smoothed: a rectangle from 2.7 to
// 5.2 fills pixels 2, 3 and 4. Edges may come in either order.
template <class ColourAt>
void aeg::fill_rect_with(const piece_rect& rect, ColourAt colour_at) {
  if (std::isnan(rect.left) || std::isnan(rect.top) || std::isnan(rect.right) || std::isnan(rect.bottom)) return;
  const int64_t x0 = saturate_floor(std::min(rect.left, rect.right));
  const int64_t x1 = saturate_floor(std::max(rect.left, rect.right));
  const int64_t y0 = saturate_floor(std::min(rect.top, rect.bottom));
  const int64_t y1 = saturate_floor(std::max(rect.top, rect.bottom));
  // Only these copies are cut. colour_at still counts from the uncut corner, so a gradient does
  // not shift when part of the piece is off the grid.
  int64_t sx0 = x0, sx1 = x1, sy0 = y0, sy1 = y1;
  scan_range(&sx0, &sx1, true);
  scan_range(&sy0, &sy1, false);
  const int samples = supersample_ * supersample_;
  for (int64_t y = sy0; y < sy1; ++y) {
    for (int64_t x = sx0; x < sx1; ++x) {
      PF_Pixel* p = touch(x, y);
      if (p == nullptr) continue;
      // Coverage accumulates but colour is overwritten: where pieces overlap, the last one drawn
      // gives the colour.
      cover(p, samples);
      const PF_Pixel c = colour_at(x - x0, y - y0, x1 - x0, y1 - y0);
      p->red = c.red;
      p->green = c.green;
      p->blue = c.blue;
    }
  }
}

void aeg::fill_rect(const piece_rect& rect, PF_Pixel color) {
  fill_rect_with(rect, [color](int64_t, int64_t, int64_t, int64_t) { return color; });
}

// The step count n comes from the exact extent, the rows from floored edges, and the two can
// differ: edges 0.9 and 3.1 give n = 2 but three rows, with t = 0, 0.5 and 1.
void aeg::fill_rect_gradient(const piece_rect& rect, int direction, PF_Pixel color_from, PF_Pixel color_to) {
  const bool across = direction == dir_left || direction == dir_right;
  const double extent = across ? std::fabs(rect.right - rect.left) : std::fabs(rect.bottom - rect.top);
  const int64_t n = saturate_floor(extent + 0.5);
  fill_rect_with(rect, [&](int64_t dx, int64_t dy, int64_t width, int64_t height) {
    // Also keeps the division below away from n = 0.
    if (n <= 1) return color_from;
    // Rows counted from the growing end.
    int64_t k = 0;
    // y grows downwards, so for dir_up the growing end is the first row, and for dir_down the
    // last.
    switch (direction) {
      case dir_up: k = dy; break;
      case dir_down: k = height - 1 - dy; break;
      case dir_left: k = dx; break;
      default: k = width - 1 - dx; break;
    }
    return Mix(color_from, color_to, static_cast<double>(std::clamp<int64_t>(k, 0, n)) / static_cast<double>(n));
  });
}

// Scans the sector's bounding box and counts, for each pixel, the sub-sample centres inside both
// the ring and the angle range. That count becomes coverage, which smooths the edges; the colour
// is taken once, at the pixel's centre.
template <class ColourAt>
void aeg::fill_arc_with(const piece_arc& arc, ColourAt colour_at) {
  if (!std::isfinite(arc.center_x) || !std::isfinite(arc.center_y) || !std::isfinite(arc.radius) ||
      !std::isfinite(arc.thickness) || !std::isfinite(arc.start_angle) || !std::isfinite(arc.sweep))
    return;
  // Integer radii, compared squared.
  const double inner = std::max(0.0, std::trunc(arc.radius - arc.thickness / 2));
  // Radius 10 with thickness 5 gives an inner radius of 7 and an outer one of 12.
  const double outer = std::trunc(arc.radius + arc.thickness / 2);
  if (outer <= 0) return;
  const double inner2 = inner * inner, outer2 = outer * outer;
  // A negative sweep becomes the same range read upwards: start 90 with sweep -90 is lo = 0, hi =
  // 90. With lo brought into 0..360 and the span held to 360, hi stays within 720.
  double lo = arc.sweep >= 0 ? arc.start_angle : arc.start_angle + arc.sweep;
  const double span = std::min(std::fabs(arc.sweep), 360.0);
  lo = std::fmod(lo, 360.0);
  if (lo < 0) lo += 360.0;
  const double hi = lo + span;

  // The box of the sector: its end points on both radii and the axis points it passes.
  double bx0 = arc.center_x, bx1 = arc.center_x, by0 = arc.center_y, by1 = arc.center_y;
  auto include = [&](double degrees, double r) {
    const double a = degrees / kDegreesPerRadian;
    // Minus, because angles run counter-clockwise while y grows downwards.
    const double x = arc.center_x + r * std::cos(a), y = arc.center_y - r * std::sin(a);
    bx0 = std::min(bx0, x), bx1 = std::max(bx1, x), by0 = std::min(by0, y), by1 = std::max(by1, y);
  };
  include(lo, inner), include(lo, outer), include(hi, inner), include(hi, outer);
  // Between its end points the arc can bulge further out: from 45 to 135 degrees it is highest at
  // 90. Axes are tried up to 720 because hi can reach that far.
  for (double axis = 0; axis <= 720; axis += 90) {
    if (axis >= lo && axis <= hi) include(axis, outer);
  }
  // One spare pixel on each side; x1 and y1 are exclusive, hence + 2.
  int64_t x0 = saturate_floor(bx0) - 1, x1 = saturate_floor(bx1) + 2;
  int64_t y0 = saturate_floor(by0) - 1, y1 = saturate_floor(by1) + 2;
  scan_range(&x0, &x1, true);
  scan_range(&y0, &y1, false);

  // The angle of a point in the sector's own range lo..lo + 360, degrees.
  auto angle_of = [&](double dx, double dy) {
    double a = gridfx::host_atan2(in_data_, -dy, dx) * kDegreesPerRadian;
    if (a < 0) a += 360.0;
    // For a sector from 300 to 390, a point at 20 degrees becomes 380 and is inside. The tolerance
    // keeps a point at 299.9995 on the starting edge from jumping a full turn.
    if (a < lo - kAngleTolerance) a += 360.0;
    return a;
  };
  const int ss = supersample_;
  for (int64_t y = y0; y < y1; ++y) {
    for (int64_t x = x0; x < x1; ++x) {
      int inside = 0;
      for (int j = 0; j < ss; ++j) {
        for (int i = 0; i < ss; ++i) {
          // Samples sit at the centres of the sub-cells: 0.125, 0.375, 0.625 and 0.875 for ss = 4.
          const double dx = static_cast<double>(x) + (i + 0.5) / ss - arc.center_x;
          const double dy = static_cast<double>(y) + (j + 0.5) / ss - arc.center_y;
          const double d2 = dx * dx + dy * dy;
          if (d2 < inner2 || d2 > outer2) continue;
          const double a = angle_of(dx, dy);
          if (a > hi + kAngleTolerance) continue;
          ++inside;
        }
      }
      // Leaves before touch, so that empty parts of the box do not make tiles dirty.
      if (inside == 0) continue;
      PF_Pixel* p = touch(x, y);
      if (p == nullptr) continue;
      cover(p, inside);
      const double a = angle_of(static_cast<double>(x) + 0.5 - arc.center_x, static_cast<double>(y) + 0.5 - arc.center_y);
      // The pixel's centre can lie outside the sector although some of its samples are inside,
      // hence the clamp.
      const double u = span > 0 ? std::clamp((a - lo) / span, 0.0, 1.0) : 0.0;
      // The growing end is hi for a positive sweep and lo for a negative one; either way it gets t
      // = 0.
      const PF_Pixel c = colour_at(arc.sweep >= 0 ? 1.0 - u : u);
      p->red = c.red;
      p->green = c.green;
      p->blue = c.blue;
    }
  }
}

void aeg::fill_arc(const piece_arc& arc, PF_Pixel color) {
  fill_arc_with(arc, [color](double) { return color; });
}

void aeg::fill_arc_gradient(const piece_arc& arc, PF_Pixel color_from, PF_Pixel color_to) {
  fill_arc_with(arc, [&](double t) { return Mix(color_from, color_to, t); });
}

// The dirty marks stay set, since the next begin_line needs them to clear the same tiles.
PF_Err aeg::composite(PF_EffectWorld* destination, PF_TransferMode mode) {
  const PF_CompositeMode comp = {mode, 456321, 255, false, PF_MAX_CHAN16};
  for (int j = 0; j < kTiles; ++j) {
    for (int i = 0; i < kTiles; ++i) {
      if (!dirty_[j][i]) continue;
      const PF_Rect& r = tiles_[j][i];
      const PF_Err err = in_data_->utils->transfer_rect(in_data_->effect_ref, in_data_->quality, PF_MF_Alpha_STRAIGHT,
                                                        PF_Field_FRAME, &r, world_, &comp, nullptr, r.left, r.top,
                                                        destination);
      // Tiles transferred before the failure remain on the destination.
      if (err != PF_Err_NONE) return err;
    }
  }
  return PF_Err_NONE;
}

}  // namespace streakon
