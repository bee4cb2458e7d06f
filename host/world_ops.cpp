// The world callbacks of the utility table: worlds made by the effect (new_world,
// dispose_world), copy, fill, blend, transfer_rect and transform_world. Rectangles are right-
// and bottom-exclusive; every operation clips to the worlds it touches; two worlds of an
// operation must have the same depth. Worlds hold straight colour unless m_flags says
// premultiplied (PF_MF_Alpha_PREMUL), which then holds for source and destination alike.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_set>

#include "host/clear_map.h"
#include "host/countdown.h"
#include "host/host_state.h"
#include "host/iterate_pool.h"
#include "host/pixel_math.h"
#include "host/transfer_modes.h"
#include "host/world.h"

namespace host {
namespace {

// Worlds made through new_world: only these may be disposed through dispose_world (a
// checked-out layer carries a World of the host's own and must never be freed by a module).
std::mutex& MadeMutex() {
  static std::mutex m;
  return m;
}
std::unordered_set<World*>& Made() {
  static std::unordered_set<World*> made;
  return made;
}

bool Usable(const PF_EffectWorld* w) { return w != nullptr && w->data != nullptr && w->width >= 0 && w->height >= 0; }
bool SameDepth(const PF_EffectWorld* a, const PF_EffectWorld* b) { return PF_WorldIsDeep(a) == PF_WorldIsDeep(b); }

// A rectangle cut to 0..width, 0..height; empty when right <= left or bottom <= top.
struct Box {
  std::int64_t left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return right <= left || bottom <= top; }
};
Box WholeOf(const PF_EffectWorld* w) { return Box{0, 0, w->width, w->height}; }
Box BoxOf(const PF_Rect* r, const PF_EffectWorld* w) { return r ? Box{r->left, r->top, r->right, r->bottom} : WholeOf(w); }
Box Intersect(Box a, const Box& b) {
  a.left = std::max(a.left, b.left);
  a.top = std::max(a.top, b.top);
  a.right = std::min(a.right, b.right);
  a.bottom = std::min(a.bottom, b.bottom);
  return a;
}

PF_Err NewWorld(PF_ProgPtr, A_long width, A_long height, A_long flags, PF_EffectWorld* out) {
  if (out == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  if (CountdownFires(State().switches.fail_new_world_at)) return PF_Err_OUT_OF_MEMORY;
  auto* world = new (std::nothrow) World();
  if (world == nullptr) return PF_Err_OUT_OF_MEMORY;
  PF_Err err = world->Allocate(width, height, (flags & PF_NewWorldFlag_DEEP_PIXELS) != 0,
                               (flags & PF_NewWorldFlag_CLEAR_PIXELS) != 0);
  if (err != PF_Err_NONE) {
    delete world;
    return err;
  }
  {
    std::lock_guard<std::mutex> lock(MadeMutex());
    Made().insert(world);
  }
  *out = world->Def();
  ++State().accounting.worlds;
  return PF_Err_NONE;
}

PF_Err DisposeWorld(PF_ProgPtr, PF_EffectWorld* def) {
  World* world = World::Owner(def);
  if (world == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  {
    std::lock_guard<std::mutex> lock(MadeMutex());
    if (Made().erase(world) == 0) return PF_Err_BAD_CALLBACK_PARAM;
  }
  delete world;
  // The module's record no longer points at pixels, so a later use shows up at once.
  std::memset(def, 0, sizeof *def);
  --State().accounting.worlds;
  return PF_Err_NONE;
}

// Runs rows(first, end) over area's rows: spread over the pool when each row writes only
// its own pixels, in order on the caller when a source or mask is the destination itself.
void ForAreaRows(const Box& area, bool aliased, const std::function<void(A_long, A_long)>& rows) {
  if (aliased)
    rows(static_cast<A_long>(area.top), static_cast<A_long>(area.bottom));
  else
    SpreadRows(static_cast<A_long>(area.top), static_cast<A_long>(area.bottom), area.right - area.left, rows);
}

// Copies src_r of src to dst_r of dst (null dst_r: the same place as src_r), without
// scaling: the smaller of the two sizes, cut to both worlds.
PF_Err Copy(PF_ProgPtr, PF_EffectWorld* src, PF_EffectWorld* dst, const PF_Rect* src_r, const PF_Rect* dst_r) {
  if (!Usable(src) || !Usable(dst) || !SameDepth(src, dst)) return PF_Err_BAD_CALLBACK_PARAM;
  Box s = BoxOf(src_r, src);
  Box d = dst_r ? Box{dst_r->left, dst_r->top, dst_r->right, dst_r->bottom} : s;
  std::int64_t w = std::min(s.right - s.left, d.right - d.left);
  std::int64_t h = std::min(s.bottom - s.top, d.bottom - d.top);
  // Cut to the source, moving the destination with it, then to the destination.
  std::int64_t sx = s.left, sy = s.top, dx = d.left, dy = d.top;
  auto cut = [&](std::int64_t& a, std::int64_t& b, std::int64_t& n, std::int64_t a_max, std::int64_t b_max) {
    if (a < 0) { b -= a; n += a; a = 0; }
    if (b < 0) { a -= b; n += b; b = 0; }
    n = std::min({n, a_max - a, b_max - b});
  };
  cut(sx, dx, w, src->width, dst->width);
  cut(sy, dy, h, src->height, dst->height);
  if (w <= 0 || h <= 0) return PF_Err_NONE;
  std::size_t pixel = PF_WorldIsDeep(src) ? sizeof(PF_Pixel16) : sizeof(PF_Pixel);
  auto rows = [&](A_long first, A_long end) {
    for (std::int64_t r = first; r < end; ++r) {
      const char* from =
          static_cast<const char*>(src->data) + (sy + r) * src->rowbytes + sx * static_cast<std::int64_t>(pixel);
      char* to = static_cast<char*>(dst->data) + (dy + r) * dst->rowbytes + dx * static_cast<std::int64_t>(pixel);
      std::memmove(to, from, static_cast<std::size_t>(w) * pixel);
    }
  };
  // Within one world the rows must go in order (overlapping moves).
  ForAreaRows(Box{0, 0, w, h}, src->data == dst->data, rows);
  return PF_Err_NONE;
}

// True when every byte of p is the same (transparent black, opaque white): rows are then set
// byte by byte.
template <typename P>
bool OneByteValue(const P& p) {
  unsigned char bytes[sizeof(P)];
  std::memcpy(bytes, &p, sizeof(P));
  return std::all_of(bytes, bytes + sizeof(P), [&](unsigned char b) { return b == bytes[0]; });
}

template <typename P>
void FillBox(PF_EffectWorld* w, const Box& b, const P& p) {
  const P value = p;
  const bool bytewise = OneByteValue(value);
  unsigned char byte = 0;
  std::memcpy(&byte, &value, 1);
  const std::size_t row_bytes = static_cast<std::size_t>(b.right - b.left) * sizeof(P);
  SpreadRows(static_cast<A_long>(b.top), static_cast<A_long>(b.bottom), b.right - b.left, [&](A_long first, A_long end) {
    for (A_long y = first; y < end; ++y) {
      P* row = PixelAt<P>(*w, 0, y);
      if (bytewise) std::memset(row + b.left, byte, row_bytes);
      else std::fill(row + b.left, row + b.right, value);
    }
  });
}

// A null colour is transparent black; on a deep world the colour widens as
// (c × 32768 + 128) / 255.
PF_Err Fill(PF_ProgPtr, const PF_Pixel* colour, const PF_Rect* rect, PF_EffectWorld* world) {
  if (!Usable(world)) return PF_Err_BAD_CALLBACK_PARAM;
  Box b = Intersect(BoxOf(rect, world), WholeOf(world));
  if (b.Empty()) return PF_Err_NONE;
  PF_Pixel c = colour ? *colour : PF_Pixel{0, 0, 0, 0};
  if (PF_WorldIsDeep(world))
    FillBox(world, b, PF_Pixel16{Widen8To16(c.alpha), Widen8To16(c.red), Widen8To16(c.green), Widen8To16(c.blue)});
  else
    FillBox(world, b, c);
  return PF_Err_NONE;
}

template <typename P>
void BlendPixels(const PF_EffectWorld* a, const PF_EffectWorld* b, std::uint32_t ratio, PF_EffectWorld* dst,
                 A_long w, A_long h) {
  using C = typename PixelTraits<P>::Channel;
  auto mix = [ratio](C x, C y) {
    return static_cast<C>((static_cast<std::uint64_t>(x) * (65536u - ratio) + static_cast<std::uint64_t>(y) * ratio +
                           32768u) >> 16);
  };
  for (A_long y = 0; y < h; ++y) {
    for (A_long x = 0; x < w; ++x) {
      const P& p = *PixelAt<P>(*a, x, y);
      const P& q = *PixelAt<P>(*b, x, y);
      *PixelAt<P>(*dst, x, y) = P{mix(p.alpha, q.alpha), mix(p.red, q.red), mix(p.green, q.green), mix(p.blue, q.blue)};
    }
  }
}

// dst = src1 × (1 − ratio) + src2 × ratio per channel, ratio 16.16 clamped to 0..1, rounded;
// over the area the three worlds share.
PF_Err BlendWorlds(PF_ProgPtr, const PF_EffectWorld* src1, const PF_EffectWorld* src2, PF_Fixed ratio,
                   PF_EffectWorld* dst) {
  if (!Usable(src1) || !Usable(src2) || !Usable(dst) || !SameDepth(src1, src2) || !SameDepth(src1, dst))
    return PF_Err_BAD_CALLBACK_PARAM;
  std::uint32_t r = static_cast<std::uint32_t>(std::clamp<PF_Fixed>(ratio, 0, PF_Fixed_ONE));
  A_long w = std::min({src1->width, src2->width, dst->width});
  A_long h = std::min({src1->height, src2->height, dst->height});
  if (PF_WorldIsDeep(dst))
    BlendPixels<PF_Pixel16>(src1, src2, r, dst, w, h);
  else
    BlendPixels<PF_Pixel>(src1, src2, r, dst, w, h);
  return PF_Err_NONE;
}

bool RowInField(A_long field, std::int64_t y) {
  if (field == PF_Field_UPPER) return (y & 1) == 0;
  if (field == PF_Field_LOWER) return (y & 1) == 1;
  return true;
}

double OpacityOf(const PF_CompositeMode* comp, bool deep) {
  if (comp == nullptr) return 1.0;
  return deep ? std::min(1.0, comp->opacity_16 / 32768.0) : comp->opacity / 255.0;
}

// One composited pixel: s (straight, alpha not yet scaled) onto *d at (x, y).
template <typename P>
void CompositeInto(P* d, Rgba s, const PF_CompositeMode* comp, double opacity, bool premul,
                   const PF_EffectWorld* mask, A_long x, A_long y) {
  PF_TransferMode mode = comp ? comp->xfer : PF_Xfer_IN_FRONT;
  s.a *= opacity;
  if (mask != nullptr && mask->data != nullptr) {
    if (x < 0 || y < 0 || x >= mask->width || y >= mask->height) return;
    s.a *= LoadPixel(*PixelAt<P>(*mask, x, y), false).a;
  }
  Rgba db = LoadPixel(*d, premul);
  double dissolve = mode == PF_Xfer_DISSOLVE ? DissolveValue(comp ? comp->rand_seed : 0, x, y) : 0.0;
  Rgba o = CompositePixel(mode, s, db, dissolve);
  if (comp != nullptr && comp->rgb_only) o.a = db.a;
  *d = StorePixel<P>(o, premul);
}

bool Aliased(const PF_EffectWorld* src, const PF_EffectWorld* mask, const PF_EffectWorld* dst) {
  return src->data == dst->data || (mask != nullptr && mask->data != nullptr && mask->data == dst->data);
}

// What compositing a fully transparent source leaves of a destination pixel in the modes of
// ClearSourceKeepsDestination: the same pixel with channels cut to full scale, or transparent
// black where its alpha is 0. Outside a mask nothing is written.
template <typename P>
void KeepDestination(P* d, const PF_EffectWorld* mask, std::int64_t x, std::int64_t y) {
  if (mask != nullptr && mask->data != nullptr && (x >= mask->width || y >= mask->height)) return;
  constexpr unsigned kMax = PixelTraits<P>::kMax;
  using C = typename PixelTraits<P>::Channel;
  if (d->alpha == 0) {
    *d = P{};
    return;
  }
  auto cut = [](C c) { return static_cast<C>(c > kMax ? kMax : c); };
  *d = P{cut(d->alpha), cut(d->red), cut(d->green), cut(d->blue)};
}

// Where the source is transparent the composite is known without arithmetic; most of a
// drawing world usually is.
bool SkipsClearSource(A_long m_flags, const PF_CompositeMode* comp) {
  return m_flags != PF_MF_Alpha_PREMUL && ClearSourceKeepsDestination(comp ? comp->xfer : PF_Xfer_IN_FRONT);
}

template <typename P>
void Transfer(A_long m_flags, A_long field, const Box& area, const PF_EffectWorld* src,
              const PF_CompositeMode* comp, const PF_EffectWorld* mask, std::int64_t ox, std::int64_t oy,
              PF_EffectWorld* dst) {
  bool premul = m_flags == PF_MF_Alpha_PREMUL;
  double opacity = OpacityOf(comp, PixelTraits<P>::kDeep);
  bool skip_clear = SkipsClearSource(m_flags, comp);
  ForAreaRows(area, Aliased(src, mask, dst), [&](A_long first, A_long end) {
    for (std::int64_t y = first; y < end; ++y) {
      if (!RowInField(field, y)) continue;
      for (std::int64_t x = area.left; x < area.right; ++x) {
        const P& sp = *PixelAt<P>(*src, static_cast<A_long>(x - ox), static_cast<A_long>(y - oy));
        P* d = PixelAt<P>(*dst, static_cast<A_long>(x), static_cast<A_long>(y));
        if (skip_clear && sp.alpha == 0)
          KeepDestination(d, mask, x, y);
        else
          CompositeInto(d, LoadPixel(sp, premul), comp, opacity, premul, mask, static_cast<A_long>(x),
                        static_cast<A_long>(y));
      }
    }
  });
}

// Composites src_rect of src onto dst with its top-left at (dest_x, dest_y), in the mode
// and opacity of comp (null: In Front at full opacity), clipped to both worlds.
PF_Err TransferRect(PF_ProgPtr, PF_Quality, A_long m_flags, A_long field, const PF_Rect* src_rect,
                    const PF_EffectWorld* src, const PF_CompositeMode* comp, const PF_EffectWorld* mask, A_long dest_x,
                    A_long dest_y, PF_EffectWorld* dst) {
  if (!Usable(src) || !Usable(dst) || !SameDepth(src, dst)) return PF_Err_BAD_CALLBACK_PARAM;
  if (comp != nullptr && !TransferModeKnown(comp->xfer)) return PF_Err_BAD_CALLBACK_PARAM;
  if (mask != nullptr && mask->data != nullptr && !SameDepth(mask, dst)) return PF_Err_BAD_CALLBACK_PARAM;
  Box s = Intersect(BoxOf(src_rect, src), WholeOf(src));
  if (s.Empty()) return PF_Err_NONE;
  // Destination position of source pixel (x, y) is (x + ox, y + oy).
  std::int64_t ox = static_cast<std::int64_t>(dest_x) - (src_rect ? src_rect->left : 0);
  std::int64_t oy = static_cast<std::int64_t>(dest_y) - (src_rect ? src_rect->top : 0);
  Box d = Intersect(Box{s.left + ox, s.top + oy, s.right + ox, s.bottom + oy}, WholeOf(dst));
  if (d.Empty()) return PF_Err_NONE;
  if (PF_WorldIsDeep(dst))
    Transfer<PF_Pixel16>(m_flags, field, d, src, comp, mask, ox, oy, dst);
  else
    Transfer<PF_Pixel>(m_flags, field, d, src, comp, mask, ox, oy, dst);
  return PF_Err_NONE;
}

// Inverse of a 3 × 3 matrix; false when singular.
bool Invert(const PF_FloatMatrix& m, PF_FloatMatrix* out) {
  const auto& a = m.mat;
  double c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
  double c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
  double c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
  double det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
  if (!std::isfinite(det) || std::fabs(det) < 1e-12) return false;
  double k = 1.0 / det;
  auto& r = out->mat;
  r[0][0] = c00 * k;
  r[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * k;
  r[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * k;
  r[1][0] = c01 * k;
  r[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * k;
  r[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * k;
  r[2][0] = c02 * k;
  r[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * k;
  r[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * k;
  return true;
}

bool Affine(const PF_FloatMatrix& m) { return m.mat[0][2] == 0 && m.mat[1][2] == 0 && m.mat[2][2] == 1; }

// Pixel index range that bilinear taps of points from a to b (in pixels) may touch; both ends
// saturate far outside any world. False when a point is not finite.
bool TapRange(double a, double b, std::int64_t* lo, std::int64_t* hi) {
  if (!(std::isfinite(a) && std::isfinite(b))) return false;
  constexpr double kFar = 1e15;
  *lo = static_cast<std::int64_t>(std::floor(std::clamp(std::min(a, b), -kFar, kFar)));
  *hi = static_cast<std::int64_t>(std::floor(std::clamp(std::max(a, b), -kFar, kFar))) + 1;
  return true;
}

template <typename P>
void Transform(A_long m_flags, A_long field, const PF_EffectWorld* src, const PF_CompositeMode* comp,
               const PF_EffectWorld* mask, const PF_FloatMatrix* to_src, A_long n, const Box& area,
               PF_EffectWorld* dst) {
  bool premul = m_flags == PF_MF_Alpha_PREMUL;
  double opacity = OpacityOf(comp, PixelTraits<P>::kDeep);
  bool skip_clear = SkipsClearSource(m_flags, comp);
  bool affine = std::all_of(to_src, to_src + n, Affine);
  // Source point of destination pixel (x, y) through matrix i; false where the projective
  // divisor vanishes. Affine: the divisor is exactly 1 and the division changes nothing.
  auto source_point = [&](A_long i, std::int64_t x, std::int64_t y, double* u, double* v) {
    const auto& m = to_src[i].mat;
    *u = x * m[0][0] + y * m[1][0] + m[2][0];
    *v = x * m[0][1] + y * m[1][1] + m[2][1];
    if (affine) return true;
    double w = x * m[0][2] + y * m[1][2] + m[2][2];
    if (std::fabs(w) < 1e-12) return false;
    *u /= w;
    *v /= w;
    return true;
  };
  auto pixel = [&](std::int64_t x, std::int64_t y) {
    P* d = PixelAt<P>(*dst, static_cast<A_long>(x), static_cast<A_long>(y));
    double u, v;
    if (skip_clear) {
      bool clear = true;
      for (A_long i = 0; i < n && clear; ++i) clear = !source_point(i, x, y, &u, &v) || SampleIsClear<P>(*src, u, v);
      if (clear) {
        KeepDestination(d, mask, x, y);
        return;
      }
    }
    // Several matrices (motion blur) average their samples.
    RgbaSum sum;
    for (A_long i = 0; i < n; ++i)
      if (source_point(i, x, y, &u, &v)) sum.Add(SampleBilinear<P>(*src, u, v, premul), 1.0);
    CompositeInto(d, sum.Result(n), comp, opacity, premul, mask, static_cast<A_long>(x), static_cast<A_long>(y));
  };
  // Through an affine mapping each source coordinate is monotonic in x and in y, rounding
  // included, so the taps of a rectangle of destination pixels lie within the range spanned
  // by its corners: a run of a row whose range is transparent needs no sampling at all.
  auto taps_of = [&](A_long i, std::int64_t x0, std::int64_t x1, std::int64_t y0, std::int64_t y1, PixelRange* r) {
    double u[4], v[4];
    const std::int64_t xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
    for (int k = 0; k < 4; ++k) source_point(i, xs[k], ys[k], &u[k], &v[k]);
    return TapRange(std::min({u[0], u[1], u[2], u[3]}), std::max({u[0], u[1], u[2], u[3]}), &r->x_lo, &r->x_hi) &&
           TapRange(std::min({v[0], v[1], v[2], v[3]}), std::max({v[0], v[1], v[2], v[3]}), &r->y_lo, &r->y_hi);
  };
  std::unique_ptr<ClearMap> clear_map;
  if (skip_clear && affine) {
    PixelRange window{INT64_MAX, INT64_MIN, INT64_MAX, INT64_MIN}, r;
    bool finite = true;
    for (A_long i = 0; i < n && finite; ++i) {
      finite = taps_of(i, area.left, area.right - 1, area.top, area.bottom - 1, &r);
      window = {std::min(window.x_lo, r.x_lo), std::max(window.x_hi, r.x_hi), std::min(window.y_lo, r.y_lo),
                std::max(window.y_hi, r.y_hi)};
    }
    if (finite) clear_map = std::make_unique<ClearMap>(*src, window);
  }
  auto run_is_clear = [&](std::int64_t x0, std::int64_t x1, std::int64_t y) {
    PixelRange r;
    for (A_long i = 0; i < n; ++i)
      if (!taps_of(i, x0, x1, y, y, &r) || !clear_map->Clear(r)) return false;
    return true;
  };
  constexpr std::int64_t kRun = 16;
  ForAreaRows(area, Aliased(src, mask, dst), [&](A_long first, A_long end) {
    for (std::int64_t y = first; y < end; ++y) {
      if (!RowInField(field, y)) continue;
      for (std::int64_t x = area.left; x < area.right; x += kRun) {
        std::int64_t run_end = std::min(x + kRun, area.right);
        if (clear_map && run_is_clear(x, run_end - 1, y)) {
          for (std::int64_t k = x; k < run_end; ++k)
            KeepDestination(PixelAt<P>(*dst, static_cast<A_long>(k), static_cast<A_long>(y)), mask, k, y);
        } else {
          for (std::int64_t k = x; k < run_end; ++k) pixel(k, y);
        }
      }
    }
  });
}

// Maps src through the matrices (row vectors: x' = x·m[0][0] + y·m[1][0] + m[2][0],
// y' = x·m[0][1] + y·m[1][1] + m[2][1], projective when the third column is not 0, 0, 1)
// onto dst inside dest_rect, sampling bilinearly with pixel centres at integers.
PF_Err TransformWorld(PF_ProgPtr, PF_Quality, A_long m_flags, A_long field, const PF_EffectWorld* src,
                      const PF_CompositeMode* comp, const PF_EffectWorld* mask, const PF_FloatMatrix* matrices,
                      A_long num_matrices, PF_Boolean src2dst_matrix, const PF_Rect* dest_rect, PF_EffectWorld* dst) {
  if (!Usable(src) || !Usable(dst) || !SameDepth(src, dst) || matrices == nullptr || num_matrices < 1)
    return PF_Err_BAD_CALLBACK_PARAM;
  if (comp != nullptr && !TransferModeKnown(comp->xfer)) return PF_Err_BAD_CALLBACK_PARAM;
  if (mask != nullptr && mask->data != nullptr && !SameDepth(mask, dst)) return PF_Err_BAD_CALLBACK_PARAM;
  constexpr A_long kMaxMatrices = 64;
  A_long n = std::min(num_matrices, kMaxMatrices);
  PF_FloatMatrix to_src[kMaxMatrices];
  A_long usable = 0;
  for (A_long i = 0; i < n; ++i) {
    if (!src2dst_matrix)
      to_src[usable++] = matrices[i];
    else if (Invert(matrices[i], &to_src[usable]))
      ++usable;
  }
  // A singular mapping shows nothing of the source.
  if (usable == 0) return PF_Err_NONE;
  Box area = Intersect(BoxOf(dest_rect, dst), WholeOf(dst));
  if (area.Empty()) return PF_Err_NONE;
  if (PF_WorldIsDeep(dst))
    Transform<PF_Pixel16>(m_flags, field, src, comp, mask, to_src, usable, area, dst);
  else
    Transform<PF_Pixel>(m_flags, field, src, comp, mask, to_src, usable, area, dst);
  return PF_Err_NONE;
}

}  // namespace

void InstallWorldCallbacks(PF_UtilCallbacks& utils) {
  utils.new_world = NewWorld;
  utils.dispose_world = DisposeWorld;
  utils.copy = Copy;
  utils.fill = Fill;
  utils.blend = BlendWorlds;
  utils.transfer_rect = TransferRect;
  utils.transform_world = TransformWorld;
}

}  // namespace host
