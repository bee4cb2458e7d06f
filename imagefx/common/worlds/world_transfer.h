// WorldTransfer: one world laid onto another of the same size through the host's
// transfer_rect, with a transfer mode and the share of the destination left showing.
#pragma once

#include "hostapi/pf_effect.h"

// t (0..1) is the share of the destination that the source leaves showing: opacity
// (int)(255 − t × 255) for an 8-bit source, (int)(32768 − t × 32768) for a 16-bit one; t
// outside 0..1 is held at its ends, NaN counts as 0. mode PF_Xfer_NONE ("Normal") is sent
// as PF_Xfer_IN_FRONT, the plain source-over-destination composite. rect null: the whole
// source at (0, 0); else the pixels of rect at (rect.left, rect.top). The source alpha is
// straight. Throws AEException (1, "Worlds do not have the same dimensions.  Cannot do
// transfer") for worlds of different sizes and AEException (host result, "AEWorld Transfer
// no worky!! :(") when the host fails.
void WorldTransfer(PF_InData* in_data, const PF_EffectWorld* source, PF_EffectWorld* destination, double t,
                   PF_TransferMode mode, PF_Quality quality, const PF_Rect* rect);

// The composite record WorldTransfer hands to the host (seed 0, rgb_only false).
PF_CompositeMode WorldTransferMode(const PF_EffectWorld* source, double t, PF_TransferMode mode) noexcept;
