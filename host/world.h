// Pixel storage of an effect world (PF_EffectWorld): 8 or 16 bits a channel, straight alpha,
// rows padded beyond width × pixel size as a real host pads them.
#pragma once

#include <cstddef>
#include <memory>

#include "hostapi/pf_effect.h"

namespace host {

// The largest side of a comp and of its layers, in pixels.
inline constexpr A_long kMaxCompSide = 30000;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Allocates width × height pixels (16 bits a channel when deep). Without clear the pixels
  // hold a poison pattern, so reads of pixels nobody wrote show up. Sizes are checked in 64
  // bits: too large is PF_Err_OUT_OF_MEMORY, negative is PF_Err_BAD_CALLBACK_PARAM.
  PF_Err Allocate(A_long width, A_long height, bool deep, bool clear);
  // Frees the pixels; the world becomes empty (data null, size 0).
  void Release();

  bool Empty() const { return def_.data == nullptr; }
  bool Deep() const { return PF_WorldIsDeep(&def_); }
  A_long Width() const { return def_.width; }
  A_long Height() const { return def_.height; }
  A_long RowBytes() const { return def_.rowbytes; }
  std::size_t PixelSize() const { return Deep() ? sizeof(PF_Pixel16) : sizeof(PF_Pixel); }

  // The record handed to modules. Its reserved0 field points back at this World.
  PF_EffectWorld& Def() { return def_; }
  const PF_EffectWorld& Def() const { return def_; }

  // P is PF_Pixel for an 8-bit world and PF_Pixel16 for a deep one.
  template <typename P>
  P* Row(A_long y) {
    return reinterpret_cast<P*>(static_cast<char*>(def_.data) + static_cast<std::ptrdiff_t>(y) * def_.rowbytes);
  }
  template <typename P>
  const P* Row(A_long y) const {
    return reinterpret_cast<const P*>(static_cast<const char*>(def_.data) +
                                      static_cast<std::ptrdiff_t>(y) * def_.rowbytes);
  }
  template <typename P>
  P& At(A_long x, A_long y) {
    return Row<P>(y)[x];
  }
  template <typename P>
  const P& At(A_long x, A_long y) const {
    return Row<P>(y)[x];
  }

  // Fills every pixel (8-bit colour; widened as (c × 32768 + 128) / 255 on a deep world).
  void Fill(const PF_Pixel& colour);

  // The live World whose record def is (a copy of), or null for a world this host did not
  // make through World.
  static World* Owner(const PF_EffectWorld* def);

 private:
  PF_EffectWorld def_;
  void* storage_ = nullptr;
  std::size_t storage_bytes_ = 0;
};

// Bytes a row for a world of width pixels: always more than width × pixel size and a
// multiple of the pixel size.
A_long PaddedRowBytes(A_long width, std::size_t pixel_size);

// 8 → 16 bits: (c × 32768 + 128) / 255; 16 → 8 bits: (c × 255 + 16384) >> 15.
inline A_u_short Widen8To16(A_u_char c) { return static_cast<A_u_short>((c * 32768u + 128u) / 255u); }
inline A_u_char Narrow16To8(A_u_short c) {
  unsigned v = c > 32768 ? 32768u : c;
  return static_cast<A_u_char>((v * 255u + 16384u) >> 15);
}

// A copy of src at the given depth (the same size).
std::unique_ptr<World> ConvertWorld(const World& src, bool deep);
// A copy of src scaled to width × height by nearest pixel (downsampled layers).
std::unique_ptr<World> ScaleWorld(const World& src, A_long width, A_long height);

}  // namespace host
