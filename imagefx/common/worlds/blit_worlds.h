// Copying and compositing one world into another of the same depth at (x, y), with the
// source rectangle's right and bottom inclusive (null: the whole source).
#pragma once

#include "hostapi/pf_world.h"

// Row-by-row block moves of the clipped rectangle.
void BlitWorlds(const PF_EffectWorld* source, PF_EffectWorld* destination, const PF_Rect* rect, A_long x, A_long y);
// Per pixel: alpha 0 keeps the destination, full alpha copies, anything between OverBlends.
void CompositeWorlds(const PF_EffectWorld* source, PF_EffectWorld* destination, const PF_Rect* rect, A_long x,
                     A_long y);
