// Mosavel's rescaling of a world: two passes (columns, then rows) of a filter kernel with
// integer weights (0..32768 for a full tap), or nearest pixels by integer stepping, with four
// ways of treating taps beyond the source's edge. Both depths; the destination is made
// anew in the source's depth.
#pragma once

#include "hostapi/pf_effect.h"
#include "imagefx/common/pixels/ae_color.h"
#include "imagefx/common/worlds/ae_world.h"

// "Antialiasing" − 1.
enum RescaleFilter : int { kNoFilter = 0, kBilinear = 1, kBicubic = 2, kLanczos = 3, kMitchell = 4 };
// "None|Reflect|Repeat|Wrap": none drops outside taps, reflect mirrors, repeat clamps to the
// edge, wrap goes round.
enum EdgeMode : int { kEdgeNone = 0, kEdgeReflect = 1, kEdgeClamp = 2, kEdgeWrap = 3 };

// The kernel of filter at distance x (source pixels), and its support.
double FilterKernel(int filter, double x);
double FilterSupport(int filter);

// in_data: the call's (worlds, abort). Makes destination max(1, round(width × sx)) × max(1, round(height × sy)) and fills it. A
// failure throws AEException (its code, "Scale: Scaling error").
void RescaleByFactors(PF_InData* in_data, AEWorld& destination, const PF_EffectWorld* source, double sx, double sy, int filter, int edge,
                      const AEColor* fill = nullptr);
// The same with the size given (each side at least 1).
void RescaleToSize(PF_InData* in_data, AEWorld& destination, const PF_EffectWorld* source, A_long width, A_long height, int filter,
                   int edge, const AEColor* fill = nullptr);

// Maps a tap index j of a line of n pixels by the edge mode; −1 when the tap is dropped.
A_long MapEdgeTap(A_long j, A_long n, int edge);
