/*
 * Sets a run's perspective view from the world's size, undoing the downsampling: a world 960 wide
 * at sx = 0.5 gets centre_x 960 and distance 1920.
 */
#include "textfx/common/render/glyph_run.h"

namespace Qor {

void SetDefaultView(GlyphRun& run, const PF_LayerDef& world, float sx, float sy) {
  // A factor that is zero, negative or NaN would spoil the divisions, so the view falls back to
  // zeros, which means no perspective.
  const bool usable = sx > 0 && sy > 0;
  run.centre_x = usable ? static_cast<float>(world.width) / 2.0f / sx : 0.0f;
  run.centre_y = usable ? static_cast<float>(world.height) / 2.0f / sy : 0.0f;
  run.distance = usable ? static_cast<float>(world.width) / sx : 0.0f;
}

}  // namespace Qor
