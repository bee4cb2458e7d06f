// aeg: Filamo's drawing surface, a square colour world and a coverage world of the same size
// split into 32 by 32 pixel tiles. A line raises coverage (with its colour) in the coverage
// world; compositing moves only the dirty tiles into the colour world and clears them. Each
// pixel of a line takes the colour of the part of the line it lies deepest inside.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "gridfx/common/arena.h"
#include "hostapi/pf_effect.h"

namespace filamo {

template <class P>
struct channel_max;
template <>
struct channel_max<PF_Pixel> {
  static constexpr float value = 255.0f;
};
template <>
struct channel_max<PF_Pixel16> {
  static constexpr float value = 32768.0f;
};

class aeg : public gridfx::ae_obj {
 public:
  static constexpr int kTile = 32;  // pixels

  // Over two worlds of the same size and depth; wrap: coordinates outside the world come in
  // from the other side instead of being clipped.
  aeg(PF_EffectWorld* colour, PF_EffectWorld* coverage, bool wrap);
  ~aeg() override;

  // Cuts the dirty flags (one byte a tile) from the arena; false when they do not fit or the
  // two worlds differ in size or depth.
  bool attach_tiles(gridfx::arena_record* arena);

  A_long width() const { return colour_->width; }
  A_long height() const { return colour_->height; }
  bool deep() const { return PF_WorldIsDeep(colour_); }
  bool wrap() const { return wrap_; }
  PF_EffectWorld* colour_world() const { return colour_; }

  // Covers pixel (x, y) from a part of the line depth pixels inside its edge (half width minus
  // distance, plus half a pixel: coverage is depth held to 0..1) with that part's straight
  // colour (0..255; colour() gives red, green and blue, asked only when the pixel is taken),
  // unless another part of the line lies deeper there. A pixel outside the world is wrapped
  // or skipped.
  template <class P, class Colour>
  void cover(int64_t x, int64_t y, double depth, const Colour& colour);

  // Composites the coverage of every dirty tile onto the colour world, its alpha scaled by
  // opacity (0..1), and clears those tiles.
  void composite(float opacity);

 private:
  template <class P>
  void composite_tiles(float opacity);
  template <class P>
  P* pixel(PF_EffectWorld* w, int64_t x, int64_t y) const {
    return reinterpret_cast<P*>(static_cast<char*>(w->data) + y * w->rowbytes) + x;
  }

  PF_EffectWorld* colour_;
  PF_EffectWorld* coverage_;
  bool wrap_;
  int tiles_x_ = 0, tiles_y_ = 0;
  uint8_t* dirty_ = nullptr;
  bool any_dirty_ = false;
  // Of each dirty tile, the first and last column and row (within the tile) covered.
  struct reach {
    uint8_t x0, x1, y0, y1;
  };
  std::vector<reach> reached_;
  // Depth of the line at each pixel, 1/64 pixel (0: not covered), cleared with its tile; all
  // 0 again once every tile is composited, so it is kept for the next surface of its size.
  std::vector<uint16_t> depth_;
};

template <class P, class Colour>
void aeg::cover(int64_t x, int64_t y, double depth, const Colour& colour) {
  const int64_t w = width(), h = height();
  if (w <= 0 || h <= 0 || dirty_ == nullptr || !(depth > 0)) return;
  if (wrap_) {
    x %= w;
    if (x < 0) x += w;
    y %= h;
    if (y < 0) y += h;
  } else if (x < 0 || y < 0 || x >= w || y >= h) {
    return;
  }
  uint16_t& deepest = depth_[static_cast<size_t>(y * w + x)];
  const auto d = static_cast<uint16_t>(std::clamp(depth * 64, 1.0, 65535.0));
  if (d <= deepest) return;
  deepest = d;
  constexpr float kMax = channel_max<P>::value;
  using C = decltype(P{}.alpha);
  const C c = static_cast<C>(static_cast<float>(std::min(depth, 1.0)) * kMax + 0.5f);
  constexpr float k = kMax / 255.0f;
  const auto [red, green, blue] = colour();
  *pixel<P>(coverage_, x, y) =
      P{c, static_cast<C>(red * k + 0.5f), static_cast<C>(green * k + 0.5f), static_cast<C>(blue * k + 0.5f)};
  const size_t tile = static_cast<size_t>((y / kTile) * tiles_x_ + x / kTile);
  const auto tx = static_cast<uint8_t>(x % kTile), ty = static_cast<uint8_t>(y % kTile);
  reach& r = reached_[tile];
  if (dirty_[tile] == 0) {
    r = reach{tx, tx, ty, ty};
  } else {
    r.x0 = std::min(r.x0, tx);
    r.x1 = std::max(r.x1, tx);
    r.y0 = std::min(r.y0, ty);
    r.y1 = std::max(r.y1, ty);
  }
  dirty_[tile] = 1;
  any_dirty_ = true;
}

}  // namespace filamo
