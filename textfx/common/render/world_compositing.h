// Preparing the output world before the glyph runs and finishing it after them: a copy of
// the input or a clear, and the final pass that composites the premultiplied text over the
// input layer or turns it into straight colour.
#pragma once

#include "hostapi/pf_effect.h"

namespace Qor {

// Both flags set: the input world is copied into the output over in_data->extent_hint (the
// host's copy callback, else row by row); otherwise the output's extent_hint is filled with
// transparent black (the host's fill callback, else cleared here). Returns the host's result,
// or PF_Err_BAD_CALLBACK_PARAM for a missing world (the copy also for worlds of different depth).
PF_Err CopyInputOrClearOutput(PF_InData* in_data, PF_EffectWorld* input, PF_EffectWorld* output, bool flag_a,
                              bool flag_b);

// Nothing when skip is set. over_input: every pixel of the output's extent becomes the
// premultiplied text t over the straight input pixel s (alpha t.a + s.a (M - t.a) / M,
// straight colour); pixels of in_data->extent_hint take the input's pixel, the rest count as
// over a transparent input. Otherwise the output's extent is turned from premultiplied into
// straight colour (alpha 0 keeps its colour). M is 32768 for deep outputs, 255 else; an input
// of another depth, or without pixels, counts as transparent.
// drawn (turning into straight colour only): when given, the output was cleared to
// transparent black and written since only inside drawn, so the pass keeps to drawn; the
// pixels outside it are already what the pass would make of them.
void CompositeWorldOver(PF_InData* in_data, PF_EffectWorld* input, PF_EffectWorld* output, bool skip,
                        bool over_input, const PF_Rect* drawn = nullptr);

}  // namespace Qor
