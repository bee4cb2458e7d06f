#include "imagefx/common/worlds/blit_worlds.h"

#include <cstring>

#include "imagefx/common/pixels/over_blend.h"
#include "imagefx/common/pixels/pixel_traits.h"
#include "imagefx/common/worlds/world_clip.h"

namespace {

template <typename P>
void Blit(const PF_EffectWorld* s, PF_EffectWorld* d, const WorldClip& c) {
  for (A_long r = 0; r < c.height; ++r) {
    std::memmove(WorldRow<P>(d, c.dst_y + r) + c.dst_x, WorldRow<P>(s, c.src_top + r) + c.src_left,
                 static_cast<std::size_t>(c.width) * sizeof(P));
  }
}

template <typename P>
void Composite(const PF_EffectWorld* s, PF_EffectWorld* d, const WorldClip& c) {
  for (A_long i = 0; i < c.width; ++i) {
    for (A_long r = 0; r < c.height; ++r) {
      const P& sp = WorldRow<P>(s, c.src_top + r)[c.src_left + i];
      P& dp = WorldRow<P>(d, c.dst_y + r)[c.dst_x + i];
      if (sp.alpha == 0) continue;
      if (sp.alpha >= PixelTraits<P>::kMax)
        dp = sp;
      else
        OverBlend(sp, dp);
    }
  }
}

}  // namespace

void BlitWorlds(const PF_EffectWorld* source, PF_EffectWorld* destination, const PF_Rect* rect, A_long x, A_long y) {
  WorldClip clip = ClipBlit(source, destination, rect, x, y);
  if (clip.Empty()) return;
  if (PF_WorldIsDeep(source))
    Blit<PF_Pixel16>(source, destination, clip);
  else
    Blit<PF_Pixel>(source, destination, clip);
}

void CompositeWorlds(const PF_EffectWorld* source, PF_EffectWorld* destination, const PF_Rect* rect, A_long x,
                     A_long y) {
  WorldClip clip = ClipBlit(source, destination, rect, x, y);
  if (clip.Empty()) return;
  if (PF_WorldIsDeep(source))
    Composite<PF_Pixel16>(source, destination, clip);
  else
    Composite<PF_Pixel>(source, destination, clip);
}
