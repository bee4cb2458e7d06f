/*
 * Turns the five effect slots' settings into changes of each character's transform, colour,
 * opacity, blur and size. The constructor samples the active slots' parameters for each frame from
 * 0, Replay runs each slot's window over one piece from those samples, and PieceHasBlur and Apply
 * read the resulting records. Replay must run again for each piece before Apply, whose index
 * counts from that piece's first character. Within Apply the slots work in order on the same
 * record and colour, so a later slot builds on what an earlier one left.
 */
#include "textfx/Glintara/effect_windows.h"

#include <algorithm>
#include <cmath>

#include "textfx/common/host/param_checkout.h"
#include "textfx/common/render/pixel_traits.h"

namespace Glintara {
namespace {

constexpr float kNoTime = 0.00001f;
constexpr double kPi = 3.14159265358979323846;

// Rotate, Color and Blur animate towards the amount itself, so they keep the amount of the frame
// that triggered the character. The scale and opacity types animate a plain 0 to 1 progress, and
// Apply mixes in the amount at the render time.
float TargetOf(A_long type, float amount) {
  switch (type) {
    case kEffectRotate:
    case kEffectColor:
    case kEffectBlur: return amount;
    default: return 1.0f;
  }
}

// Restarts a record with the settings of the triggering frame; later keyframes do not reach it
// until it is triggered again. A negligible attack time starts it at the target, in state 2 to
// hold or state 1 to return. State 3 makes Apply and PieceHasBlur skip it.
void Trigger(Qor::EffectRecord& r, float target, const SlotFrame& f, int32_t generation) {
  r.target = target;
  r.value = 0.0;
  r.attack_time = f.attack_time;
  r.return_time = f.return_time;
  r.hold = f.dont_return;
  r.generation = generation;
  r.state = 0;
  if (r.attack_time <= kNoTime) {
    if (r.return_time <= kNoTime) {
      r.state = 3;  // no time either way: no effect at all, whatever hold says
    } else {
      r.value = target;
      r.state = r.hold ? 2 : 1;
    }
  }
}

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : (v == v ? v : 0.0f)); }

}  // namespace

void ReplaySlot(const std::vector<SlotFrame>& frames, A_long type, A_long first, A_long count,
                Qor::SpanRecordArray& records) {
  records.Resize(count);
  if (count <= 0) return;
  Qor::EffectRecord* r = records.Data();
  for (A_long j = 0; j < count; ++j) {
    if (r[j].generation < 0) {
      r[j].generation = 0;
      r[j].value = 0.0;
      r[j].target = 0.0f;
      r[j].attack_time = 0.0f;
      r[j].return_time = 0.0f;
      r[j].hold = false;
      r[j].state = 3;
    }
  }
  // Window positions are text indices; 64-bit so that no parameter value can overflow them.
  int32_t generation = 1;
  int64_t p_prev = 0, d = 0, a_prev = 0, e_prev = 0;
  const int64_t last = static_cast<int64_t>(frames.size()) - 1;
  for (int64_t k = 0; k <= last; ++k) {
    const SlotFrame& f = frames[static_cast<size_t>(k)];
    int64_t a, e;
    if (f.affect_all) {
      a = 0;
      e = count - 1;
      d = 0;
    } else {
      const int64_t p = int64_t{f.position} - 1;
      // Positions 3, 6, 4 give d = 3 and then a p of 3 below the previous 5, so the third frame
      // opens generation 2. A window that stands still keeps d.
      if ((d > 0 && p < p_prev) || (d < 0 && p > p_prev)) {
        // The window turned round: the characters it passes again animate again.
        if (generation < INT32_MAX) ++generation;
        d = p - p_prev;
      } else if (d == 0 && k > 0) {
        d = p - p_prev;
      }
      p_prev = p;
      // Position 5 and width 4 in a piece starting at 0 give p = 4, e = 6 and a = 3: an even width
      // reaches one character further right than left.
      e = p + int64_t{f.width} / 2 - first;
      a = e - f.width + 1;
      if (f.smooth) {
        // Closes the gap a fast window leaves: at width 1, moving from position 5 to 12 covers
        // 4..11 and not just 11.
        if (d > 0) a = std::min(a, e_prev);
        if (d < 0) e = std::max(e, a_prev);
      }
      // Saved before clipping to the piece, so that a window coming from outside it still joins up
      // with its true last edge.
      a_prev = a;
      e_prev = e;
    }
    a = std::max<int64_t>(a, 0);
    e = std::min<int64_t>(e, count - 1);
    const float target = TargetOf(type, f.amount);
    for (int64_t j = a; j <= e; ++j)
      if (r[j].generation < generation) Trigger(r[j], target, f, generation);
    // A character triggered on frame 3 with last = 10 has been stepped 7 times when it is drawn.
    if (k < last)
      for (A_long j = 0; j < count; ++j) r[j].Step();
  }
}

EffectWindows::EffectWindows(PF_InData* in_data, PF_ParamDef* params[], A_long last_frame) {
  const ParamValues now(in_data, params);
  bool any_active = false;
  for (int s = 0; s < kEffectSlots; ++s) {
    SlotLook& look = looks_[s];
    look.type = now.Int(SlotParam(s, kSlotType));
    look.color = now.Color(SlotParam(s, kSlotColor));
    look.axis = now.Int(SlotParam(s, kSlotRotationAxis));
    look.baseline = static_cast<float>(now.Fixed(SlotParam(s, kSlotBaseline)));
    look.amount = static_cast<float>(now.Fixed(SlotParam(s, kSlotAmount)) / 100.0);
    look.affected_only = now.Checkbox(SlotParam(s, kSlotAffectedOnly));
    if (look.type > kEffectNone) {
      any_active = true;
      // A slot set to None must not count here, or its leftover checkbox would give untouched
      // characters size 0.
      if (look.affected_only) any_affected_only_ = true;
    }
  }
  if (!any_active) return;

  // The same for every piece: read once per render.
  const A_long frames = last_frame < 0 ? 1 : last_frame + 1;
  std::vector<bool> smooth(static_cast<size_t>(frames));
  for (A_long k = 0; k < frames; ++k)
    smooth[static_cast<size_t>(k)] = Qor::CheckoutCheckboxAt(in_data, kIndexTable, kSmoothEffects, k);
  for (int s = 0; s < kEffectSlots; ++s) {
    if (looks_[s].type <= kEffectNone) continue;
    std::vector<SlotFrame>& out = frames_[s];
    out.resize(static_cast<size_t>(frames));
    for (A_long k = 0; k < frames; ++k) {
      SlotFrame& f = out[static_cast<size_t>(k)];
      f.smooth = smooth[static_cast<size_t>(k)];
      f.position = Qor::CheckoutIntAt(in_data, kIndexTable, SlotParam(s, kSlotPosition), k);
      f.width = Qor::CheckoutIntAt(in_data, kIndexTable, SlotParam(s, kSlotWidth), k);
      f.amount = Qor::CheckoutFixedParam(in_data, kIndexTable, SlotParam(s, kSlotAmount), k) / 100.0f;
      f.attack_time = Qor::CheckoutFixedParam(in_data, kIndexTable, SlotParam(s, kSlotTime), k);
      f.return_time = Qor::CheckoutFixedParam(in_data, kIndexTable, SlotParam(s, kSlotReturnTime), k);
      f.dont_return = Qor::CheckoutCheckboxAt(in_data, kIndexTable, SlotParam(s, kSlotDontReturn), k);
      f.affect_all = Qor::CheckoutCheckboxAt(in_data, kIndexTable, SlotParam(s, kSlotAffectAll), k);
    }
  }
}

void EffectWindows::Replay(A_long first, A_long count) {
  for (int s = 0; s < kEffectSlots; ++s) {
    // Records kept from the last piece would hold generations of 1 or more, which ReplaySlot does
    // not reset and which would block its triggers.
    records_[s].Free();
    if (looks_[s].type > kEffectNone) ReplaySlot(frames_[s], looks_[s].type, first, count, records_[s]);
  }
}

bool EffectWindows::PieceHasBlur() const {
  for (int s = 0; s < kEffectSlots; ++s) {
    if (looks_[s].type != kEffectBlur) continue;
    const Qor::EffectRecord* r = records_[s].Data();
    for (int64_t j = 0, n = records_[s].Count(); j < n; ++j)
      if (r[j].state != 3) return true;
  }
  return false;
}

template <class Pixel>
void EffectWindows::Apply(A_long i, const DrawnCharacter<Pixel>& c, float dsx, float dsy) const {
  using Traits = Qor::PixelTraits<Pixel>;
  using Channel = typename Traits::Channel;
  constexpr float kMax = static_cast<float>(Traits::kMax);
  bool affected = false;
  for (int s = 0; s < kEffectSlots; ++s) {
    const SlotLook& look = looks_[s];
    if (look.type <= kEffectNone || i < 0 || i >= records_[s].Count()) continue;
    const Qor::EffectRecord& r = records_[s][i];
    if (r.state == 3) continue;
    const float v = static_cast<float>(r.value);
    Qor::Transform4& t = c.record->transform;
    float px = 0, py = 0;
    // The pivot is the middle of the advance, 26.6 units over 64 to give pixels. It is found anew
    // for each slot because an earlier slot may have changed the transform.
    t.ProjectPoint(static_cast<float>(c.half_advance / 64.0), -look.baseline, px, py);
    switch (look.type) {
      case kEffectRotate:
        // An amount of 90 arrives as 0.9 and becomes 90 degrees, in radians; the axis goes from
        // 1-based to 0-based.
        t.TransformAbout(px, py, 1, 1, 1, static_cast<float>(v * 100.0 * kPi / 180.0), look.axis - 1, 0, 0, 0);
        break;
      case kEffectColor: {
        const float m = Clamp01(v);
        const Pixel slot = Traits::From8(look.color);
        auto blend = [m](Channel to, Channel from) {
          return static_cast<Channel>(m * static_cast<float>(to) + (1.0f - m) * static_cast<float>(from));
        };
        c.colour->red = blend(slot.red, c.colour->red);
        c.colour->green = blend(slot.green, c.colour->green);
        c.colour->blue = blend(slot.blue, c.colour->blue);
        break;
      }
      case kEffectOpacity: {
        const float m = Clamp01(v);
        const float level = Clamp01(look.amount);
        const float alpha = (1.0f - m) * static_cast<float>(c.colour->alpha) + level * m * kMax;
        c.colour->alpha = static_cast<Channel>(std::clamp(alpha, 0.0f, kMax));
        break;
      }
      case kEffectBlur:
        if (c.blur != nullptr && std::isfinite(v)) {
          // Amount 100 adds 50 pixels at full resolution and 25 at half; several Blur slots add
          // up.
          c.blur[0] += v * dsx * 50.0f;
          c.blur[1] += v * dsy * 50.0f;
        }
        break;
      case kEffectScale:
      case kEffectScaleX:
      case kEffectScaleY: {
        const float m = Clamp01(v);
        // Amount 300 at half progress gives 3 * 0.5 + 0.5 = 2, and no progress leaves the scale at
        // 1.
        const float k = look.amount * m + (1.0f - m);
        const float sx = look.type == kEffectScaleY ? 1.0f : k;
        const float sy = look.type == kEffectScaleX ? 1.0f : k;
        t.TransformAbout(px, py, sx, sy, 1, 0, 2, 0, 0, 0);
        break;
      }
      default: break;
    }
    if (look.affected_only) affected = true;
  }
  if (any_affected_only_ && !affected) c.record->size = 0.0f;
}

// The template's body is in this source file, so another pixel depth needs an instantiation here
// and an extern line in the header.
template void EffectWindows::Apply<PF_Pixel>(A_long, const DrawnCharacter<PF_Pixel>&, float, float) const;
template void EffectWindows::Apply<PF_Pixel16>(A_long, const DrawnCharacter<PF_Pixel16>&, float, float) const;

}  // namespace Glintara
