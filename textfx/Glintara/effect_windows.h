// Glintara's five effect slots: each moves a window of characters along the text, triggering
// every character it reaches into an animation (attack, then return or hold), and the
// animated value scales, rotates, recolours, fades or blurs the character when it is drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "hostapi/pf_effect.h"
#include "textfx/Glintara/glintara_params.h"
#include "textfx/common/layout/char_record.h"
#include "textfx/common/layout/effect_record.h"

namespace Glintara {

// "Type of Effect" values.
enum EffectType : A_long {
  kEffectNone = 1,
  kEffectScale = 2,
  kEffectRotate = 3,
  kEffectColor = 4,
  kEffectOpacity = 5,
  kEffectBlur = 6,
  kEffectScaleX = 7,
  kEffectScaleY = 8,
};

// A slot's animation parameters at one replayed frame.
struct SlotFrame {
  bool smooth;          // "Smooth Effects" (shared by all slots)
  A_long position;      // 1-based text index
  A_long width;         // characters
  float amount;         // Amount / 100
  float attack_time;    // frames
  float return_time;    // frames
  bool dont_return;
  bool affect_all;
};

// The window of one slot moved over one piece (its first character at text index first, count
// characters) for frames 0 to last_frame, from that slot's parameters at each frame. Records
// triggered on last_frame itself are not stepped: they are drawn with value 0.
void ReplaySlot(const std::vector<SlotFrame>& frames, A_long type, A_long first, A_long count,
                Qor::SpanRecordArray& records);

// What a slot does when a character is drawn (its values at the render time).
struct SlotLook {
  A_long type = kEffectNone;
  PF_Pixel color = {255, 192, 192, 192};
  A_long axis = 3;          // 1 X, 2 Y, 3 Z
  float baseline = 0.0f;    // pixels
  float amount = 1.0f;      // Amount / 100
  bool affected_only = false;
};

// A character being drawn: its record (transform and size), colour at the world's depth, blur
// pair (two floats, or null) and half advance (26.6).
template <class Pixel>
struct DrawnCharacter {
  Qor::CharRecord* record;
  Pixel* colour;
  float* blur;
  double half_advance;
};

// The five slots over the current render: looks and per-frame parameters read once, records
// replayed per piece.
class EffectWindows {
 public:
  // Reads every slot's look at the render time, and the per-frame parameters of the slots whose
  // type is not None from frame 0 to last_frame.
  EffectWindows(PF_InData* in_data, PF_ParamDef* params[], A_long last_frame);

  // Replays every active slot over a piece (a fresh record array per slot and piece).
  void Replay(A_long first, A_long count);

  // Whether a Blur slot animates a character of the replayed piece (the piece then needs blur
  // pairs, zeroed).
  bool PieceHasBlur() const;

  // Applies the slots to character i of the current piece (Replay first). dsx, dsy: the
  // downsample factors, for the blur radii. A character that no "Affected Letters Only" slot
  // touches gets size 0 when any active slot has that option.
  template <class Pixel>
  void Apply(A_long i, const DrawnCharacter<Pixel>& c, float dsx, float dsy) const;

 private:
  SlotLook looks_[kEffectSlots];
  std::vector<SlotFrame> frames_[kEffectSlots];
  Qor::SpanRecordArray records_[kEffectSlots];
  bool any_affected_only_ = false;
};

extern template void EffectWindows::Apply<PF_Pixel>(A_long, const DrawnCharacter<PF_Pixel>&, float, float) const;
extern template void EffectWindows::Apply<PF_Pixel16>(A_long, const DrawnCharacter<PF_Pixel16>&, float,
                                                      float) const;

}  // namespace Glintara
