// The host's transfer modes: how a source pixel (alpha already scaled by the opacity) is
// composited onto a destination pixel for transfer_rect and transform_world.
#pragma once

#include <cstdint>

#include "host/pixel_math.h"
#include "hostapi/pf_callbacks.h"

namespace host {

// True for every mode the host implements (PF_Xfer_COPY .. PF_Xfer_PIN_LIGHT).
bool TransferModeKnown(PF_TransferMode mode);

// s and d are straight colour; s.a carries the source alpha times the opacity. dissolve is
// a value in [0, 1) drawn for this pixel (used by PF_Xfer_DISSOLVE only). The result is
// straight colour.
Rgba CompositePixel(PF_TransferMode mode, const Rgba& s, const Rgba& d, double dissolve);

// True when compositing a fully transparent source (s all 0) in this mode leaves the
// destination as loading and storing it does (straight colour): the pixel is kept, with
// channels above full scale cut to it, and becomes transparent black when its alpha is 0.
bool ClearSourceKeepsDestination(PF_TransferMode mode);

// A repeatable value in [0, 1) for a pixel position and a seed.
double DissolveValue(A_long seed, A_long x, A_long y);

}  // namespace host
