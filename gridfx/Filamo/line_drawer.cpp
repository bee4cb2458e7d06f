// The line drawer's anti-aliased rasterisation: each stretch between two samples is a capsule
// whose half width runs from one sample's to the other's; a pixel lies its half width minus its
// distance from the stretch, plus half a pixel, inside it, and that held to 0..1 is its coverage.
#include "gridfx/Filamo/line_drawer.h"

#include <algorithm>
#include <array>

#include "gridfx/Filamo/aeg.h"
#include "gridfx/Filamo/frame_data.h"
#include "gridfx/Filamo/stretch_depth.h"

namespace filamo {

namespace {

// Each pixel takes the colour of the stretch it lies deepest in, where it lies.
template <class P>
void CoverHits(void* context, const depth_hit* hits, int64_t count) {
  aeg& surface = *static_cast<aeg*>(context);
  for (int64_t i = 0; i < count; ++i) {
    const depth_hit& hit = hits[i];
    surface.cover<P>(hit.x, hit.y, hit.depth, [&hit] {
      const double t = hit.t;
      const auto mix = [t](float u, float v) { return static_cast<float>(u + t * (v - u)); };
      return std::array<float, 3>{mix(hit.a->red, hit.b->red), mix(hit.a->green, hit.b->green),
                                  mix(hit.a->blue, hit.b->blue)};
    });
  }
}

template <class P>
void Cover(aeg& surface, const line_sample* samples, int64_t count) {
  line_depths(samples, count, depth_area{surface.wrap(), surface.width(), surface.height()}, CoverHits<P>, &surface);
}

}  // namespace

void line_drawer::setup(const frame_data& frame) {
  samples_per_side = static_cast<int>(std::max<A_long>(frame.in_data->quality, 0)) + 1;
  soften_factor = frame.use_displacement ? 1.0f - static_cast<float>(frame.soften) * 0.01f : 1.0f;
  single_colour = frame.use_displacement || frame.blend == 0 || frame.blend == 100;
}

void line_drawer::draw(aeg& surface, const line_sample* samples, int64_t count, int alpha) const {
  if (samples == nullptr || count <= 0 || alpha <= 0) return;
  if (surface.deep())
    Cover<PF_Pixel16>(surface, samples, count);
  else
    Cover<PF_Pixel>(surface, samples, count);
  surface.composite(static_cast<float>(alpha) / 255.0f * soften_factor);
}

}  // namespace filamo
