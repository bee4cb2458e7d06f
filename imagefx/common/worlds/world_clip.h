// The clipping that BlitWorlds and CompositeWorlds share: a source rectangle (right and
// bottom inclusive; null is the whole source) placed with its top-left at (x, y), cut to
// both worlds. An empty result (nothing to copy) has width or height 0, never below.
#pragma once

#include "hostapi/pf_world.h"

struct WorldClip {
  A_long src_left = 0, src_top = 0;  // first source pixel copied
  A_long dst_x = 0, dst_y = 0;       // where it lands
  A_long width = 0, height = 0;      // pixels copied a row, rows copied

  bool Empty() const { return width <= 0 || height <= 0; }
};

// Throws AEException (1, "Blit Error: Worlds have different bitdepths") when the depths
// differ.
WorldClip ClipBlit(const PF_EffectWorld* source, const PF_EffectWorld* destination, const PF_Rect* rect, A_long x,
                   A_long y);
