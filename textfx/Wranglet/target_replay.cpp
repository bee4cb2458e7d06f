/*
 * Replays the text's transitions frame by frame and keeps, for each character position, its code,
 * colour, size, opacity and font slot. Step is the heart of it: it begins a new target when the
 * last one has settled and its hold is over, applies the changes due at this frame, moves
 * characters towards the target, and schedules later changes. That order matters, because Settle
 * overwrites the random characters that ChangeCharacters has just set, and scheduled changes are
 * picked up only by a later Step. State carries over from frame to frame, so frames cannot be
 * skipped or replayed out of order.
 */
#include "textfx/Wranglet/target_replay.h"

#include <cstdlib>

#include "textfx/common/render/pixel_traits.h"
#include "textfx/common/layout/random_values.h"

namespace Wranglet {
namespace {

// A countdown at or below this has run out.
constexpr double kCountdownDone = 0.00001;

// One fade step of opacity towards 1 (direction +1) or 0 (-1) by 1 / fade_time; true when
// it got there. A fade time of 0 gets there at once (no division by 0).
bool FadeStep(double& opacity, int direction, float fade_time) {
  // With a fade time of 4 each call adds or removes 0.25, so a character starting at 0 becomes
  // fully opaque on the fourth call.
  if (fade_time > 0.0f) opacity += direction / static_cast<double>(fade_time);
  else opacity = direction > 0 ? 1.0 : 0.0;
  if (direction > 0 && opacity >= 1.0) {
    opacity = 1.0;
    return true;
  }
  if (direction < 0 && opacity <= 0.0) {
    opacity = 0.0;
    return true;
  }
  return false;
}

}  // namespace

template <class Pixel>
TargetReplay<Pixel>::TargetReplay(const Qor::TextSegments& lines, const Appearance& appearance, int32_t seed)
    : lines_(lines),
      appearance_(appearance),
      colour_(Qor::PixelTraits<Pixel>::From8(appearance.colour)),
      alt_colour_(Qor::PixelTraits<Pixel>::From8(appearance.alt_colour)),
      main_rng_(seed) {}

template <class Pixel>
void TargetReplay<Pixel>::Replay(A_long last_frame, TransitionSettings& settings) {
  for (A_long i = 0; i <= last_frame; ++i) {
    if (!Step(i, settings)) break;
    // Leaving before the increment keeps i from overflowing when last_frame is the largest value
    // the type holds.
    if (i == last_frame) break;  // last_frame may be INT32_MAX
  }
}

template <class Pixel>
bool TargetReplay<Pixel>::Step(A_long frame, TransitionSettings& settings) {
  // Each frame takes exactly one number from the main generator and seeds its own generator with
  // it. However many draws a frame makes, the seeds of the later frames stay the same.
  frame_rng_.Seed(main_rng_.NextInt());
  new_countdowns_ = false;

  // The second phase of "Source => Random => Target" starts once the first has settled.
  if (all_settled_ && middle_phase_pending_) {
    // Clearing this flag also keeps BeginTarget from running below, so the same source and target
    // go on into the second phase with fresh countdowns.
    all_settled_ = false;
    middle_phase_pending_ = false;
    for (int32_t k = 0; k < count_; ++k) chars_[k].settled = 0;
    new_countdowns_ = true;
  }
  // The hold is read on the frame after settling. A hold of 3 set at frame 11 is counted down by
  // Settle in frames 11, 12 and 13, and the next target begins at frame 14; a hold of 0 lets it
  // begin at frame 11. The hold also applies between the two phases of the three-step style.
  if (hold_pending_) {
    hold_pending_ = false;
    wait_ = settings.HoldTime(frame);
  }
  const A_long style = settings.Style(frame);
  if (all_settled_ && wait_ <= 0.0f && !BeginTarget(frame, style, settings)) return false;
  if (new_countdowns_) StartCountdowns(frame, settings);
  const ChangeRates rates = settings.Rates(frame);
  ChangeCharacters(frame, style, rates);
  Settle(frame, settings);
  ScheduleChanges(frame, rates);
  return true;
}

template <class Pixel>
bool TargetReplay<Pixel>::BeginTarget(A_long frame, A_long style, TransitionSettings& settings) {
  all_settled_ = false;
  const bool reverse = settings.ReverseWhenCompleted(frame);
  const int32_t lines = lines_.count;
  const bool can_turn = reverse && lines >= 2;
  if (!forward_) {
    --index_;
    if (index_ <= 0) {
      if (!can_turn) return false;
      forward_ = true;
      index_ = 0;
    }
  } else {
    ++index_;
    // Styles that turn one line into the next need a line after index_, hence the extra 1. With
    // three lines and reversing on, the source and target pairs run 0 to 1, 1 to 2, 2 to 1, 1 to
    // 0, then 0 to 1 again. A single line has no such pair, so these styles begin no target at
    // all. The 64-bit sum cannot overflow.
    if (int64_t{index_} + (style != kRandomToTarget ? 1 : 0) >= lines) {
      if (!can_turn) return false;
      forward_ = false;
      index_ = lines - 1;
    }
  }
  ++targets_begun_;
  source_ = index_;
  target_ = style == kRandomToTarget ? index_ : forward_ ? index_ + 1 : index_ - 1;
  wait_ = settings.LeadTime(frame);

  source_len_ = LineLength(source_);
  target_len_ = LineLength(target_);
  longer_len_ = source_len_ > target_len_ ? source_len_ : target_len_;
  const int32_t old_count = count_;
  // The arrays grow but never shrink, so count_ can exceed longer_len_ when a shorter pair follows
  // a longer one. The loops below treat that tail separately.
  if (longer_len_ > count_) Grow(longer_len_);
  for (int32_t k = 0; k < source_len_; ++k) {
    codes_[k] = LineChar(source_, k);
    chars_[k].opacity = 1.0;
    chars_[k].settled = 0;
  }
  // Positions the source lacks keep what they show; new ones start as invisible spaces.
  for (int32_t k = source_len_; k < longer_len_; ++k) {
    chars_[k].settled = 0;
    if (k >= old_count) {
      codes_[k] = 32;
      chars_[k].opacity = 0.0;
    }
  }
  // The earlier targets' tails that this one does not reach are gone once it begins.
  for (int32_t k = longer_len_; k < count_; ++k) {
    codes_[k] = 32;
    chars_[k].opacity = 0.0;
  }
  // Marking every position as due now makes ChangeCharacters pick a colour and size, and a code
  // where random characters show, within this same Step. Setting the offsets to this frame
  // likewise lets the timers schedule their first batch at its end.
  for (int32_t k = 0; k < count_; ++k) next_colour_[k] = next_size_[k] = next_code_[k] = frame;
  colour_offset_ = size_offset_ = code_offset_ = extra_offset_ = frame;
  first_settle_ = true;
  random_display_ = style != kSourceToTarget;
  middle_phase_pending_ = style == kSourceRandomTarget;
  new_countdowns_ = true;
  return true;
}

template <class Pixel>
void TargetReplay<Pixel>::Grow(int32_t count) {
  const int32_t old_count = count_;
  codes_.Resize(count);
  chars_.Resize(count);
  colours_.Resize(count);
  next_colour_.Resize(count);
  next_size_.Resize(count);
  next_code_.Resize(count);
  // Only the new entries are filled in, so the old ones must survive the resize. The -1 matches no
  // frame, as frames start at 0.
  for (int32_t k = old_count; k < count; ++k) {
    codes_[k] = 32;
    chars_[k] = CharState{0.0, 0.0, appearance_.font_size, 0, 0};
    colours_[k] = colour_;
    next_colour_[k] = next_size_[k] = next_code_[k] = -1;
  }
  count_ = count;
}

template <class Pixel>
void TargetReplay<Pixel>::StartCountdowns(A_long frame, TransitionSettings& settings) {
  const A_long alignment = settings.Alignment(frame);
  const int32_t p = longer_len_;
  for (int32_t k = 0; k < p; ++k) {
    double countdown;
    // For five positions the countdowns are 3, 2, 1, 2, 3 from the centre, 5 down to 1 from right
    // to left, and 1 up to 5 by default. The random order draws one value per position, starting
    // from 1, so several positions can run out together.
    switch (alignment) {
      case kCenter: countdown = std::abs(p / 2 - k) + 1; break;
      case kRightToLeft: countdown = p - k; break;
      case kRandomOrder: countdown = p * frame_rng_.NextUnit() + 1.0; break;
      default: countdown = k + 1; break;  // "Left to Right"
    }
    chars_[k].countdown = countdown;
  }
}

template <class Pixel>
void TargetReplay<Pixel>::ChangeCharacters(A_long frame, A_long style, const ChangeRates& rates) {
  const double fs = appearance_.font_size;
  const double spread = appearance_.size_spread;
  for (int32_t k = 0; k < count_; ++k) {
    CharState& c = chars_[k];
    // The due frame is compared for equality, so a change is made once, and would be lost if its
    // frame were not replayed.
    if (next_colour_[k] == frame)
      colours_[k] = frame_rng_.NextUnit() < appearance_.alt_tolerance ? alt_colour_ : colour_;
    if (next_size_[k] == frame) {
      const double r = frame_rng_.NextUnit();
      // A size of 16 with a spread of 0.5 gives 8 to 24. With a spread of 2 the lower bound would
      // be -16 and is held at 0, giving 0 to 48.
      double lo = (1.0 - spread) * fs;
      if (lo < 0.0) lo = 0.0;
      double hi = (1.0 + spread) * fs;
      if (hi < lo) hi = lo;
      c.size = static_cast<float>(lo + r * (hi - lo));
    }
    // The settled flag means opposite things in the two phases. While the first phase runs,
    // settled positions show random characters and the rest still show the source; afterwards the
    // unsettled ones are random and the settled ones show the target. Positions beyond the current
    // pair are random only in the style that shows a line through random characters.
    const bool random = random_display_ && (k < longer_len_ ? (c.settled != 0) == middle_phase_pending_
                                                             : style == kRandomToTarget);
    if (random && next_code_[k] == frame) codes_[k] = Qor::NewCharacterCode(rates.pool, frame_rng_);
    c.slot = random ? 1 : 0;
  }
}

template <class Pixel>
void TargetReplay<Pixel>::ShowTarget(int32_t k) {
  // In the first phase settling means turning random, so the target's character must not appear
  // yet.
  if (middle_phase_pending_) return;
  codes_[k] = LineChar(target_, k);
  chars_[k].slot = 0;
}

template <class Pixel>
void TargetReplay<Pixel>::Settle(A_long frame, TransitionSettings& settings) {
  // Leaving here keeps all_settled_ as it was: false during a lead time, true during a hold, which
  // is how Step tells when the next target may begin.
  if (wait_ > 0.0f) {
    wait_ -= 1.0f;
    return;
  }
  // Once the lead time is over, these timers restart so that ScheduleChanges makes a new batch in
  // this same frame.
  if (first_settle_) {
    first_settle_ = false;
    colour_offset_ = size_offset_ = code_offset_ = frame;
  }
  const SettleRules rules = settings.Settle(frame);
  double lo = (1.0 - rules.spread) * static_cast<double>(rules.time_between);
  // Holding the bound at 1 keeps the division below away from zero and negative values. A time of
  // 90 with a spread of 2 gives 1 to 270 instead of -90 to 270.
  if (lo < 1.0) lo = 1.0;
  double hi = (1.0 + rules.spread) * static_cast<double>(rules.time_between);
  if (hi < lo) hi = lo;
  const int32_t p = longer_len_;
  // Assumed true until a position that still has work to do clears it.
  all_settled_ = true;
  for (int32_t k = 0; k < p; ++k) {
    CharState& c = chars_[k];
    if (c.settled != 0) continue;
    // With 10 positions, a time of 90 and no spread, each frame takes off 10/90. A countdown of 1
    // runs out after 9 frames and one of 10 after 90, and the position acts on the frame after
    // that. The small tolerance absorbs rounding, which could otherwise cost one more frame.
    if (c.countdown > kCountdownDone) {
      // A whole line settles in about "Time Between Targets" frames.
      c.countdown -= p / (lo + frame_rng_.NextUnit() * (hi - lo));
      all_settled_ = false;
      continue;
    }
    if (k < target_len_ && (k < source_len_ || !rules.fade)) {
      ShowTarget(k);
      c.opacity = 1.0;
      c.settled = 1;
      continue;
    }
    // It is never marked settled, but it does not clear all_settled_ either, so it cannot hold up
    // the next target.
    if (k >= target_len_ && !rules.fade) continue;  // an extra character of the source stays
    // An extra character fades: in when the target has it, out when only the source has.
    const bool fade_in = k < target_len_;
    if (FadeStep(c.opacity, fade_in ? 1 : -1, rules.fade_time)) c.settled = 1;
    else all_settled_ = false;
    // Repeated on each frame of the fade, because ChangeCharacters still treats the unsettled
    // position as random and may have replaced its code and slot.
    if (fade_in) ShowTarget(k);
    // The first extra character to run out takes all later ones with it. Every position after an
    // extra one is extra in the same direction, so they can share its opacity and settled state,
    // and their own countdowns no longer matter.
    if (!rules.fade_together) continue;
    for (int32_t j = k + 1; j < p; ++j) {
      chars_[j].opacity = c.opacity;
      chars_[j].settled = c.settled;
      if (fade_in) ShowTarget(j);
    }
    break;
  }
  hold_pending_ = all_settled_;
}

template <class Pixel>
void TargetReplay<Pixel>::ScheduleChanges(A_long frame, const ChangeRates& rates) {
  auto timer = [&](double& offset, float rate, float spread, int32_t* values, int32_t count, int32_t start) {
    // Written as a negated comparison so that a NaN rate also counts as never. With a rate of 5, a
    // batch made at frame 10 is followed by the next at frame 15.
    if (!(rate >= 1.0f) || static_cast<double>(frame) < offset) return;
    Qor::RandomizeValues(offset, frame_rng_, frame, rate, spread, values, count, start);
    offset = static_cast<double>(frame) + static_cast<double>(rate);
  };
  timer(colour_offset_, rates.colour_rate, rates.colour_spread, next_colour_.Data(), count_, 0);
  timer(size_offset_, rates.size_rate, rates.size_spread, next_size_.Data(), count_, 0);
  // The code and extra timers share one array split at source_len_, so each position's code
  // changes are scheduled by just one of them.
  timer(code_offset_, rates.code_rate, rates.code_spread, next_code_.Data(), source_len_, 0);
  timer(extra_offset_, rates.extra_rate, rates.extra_spread, next_code_.Data(), count_, source_len_);
}

template <class Pixel>
int32_t TargetReplay<Pixel>::LineLength(int32_t line) const {
  if (line < 0 || line >= lines_.count) return 0;
  const Qor::Range& r = lines_.ranges[line];
  return r.end - r.start;
}

template <class Pixel>
uint32_t TargetReplay<Pixel>::LineChar(int32_t line, int32_t k) const {
  // There is no bounds check here, so callers must keep k below the line's length, as BeginTarget
  // and Settle do.
  return lines_.CharAt(lines_.ranges[line].start + k);
}

// The member bodies live in this source file, so a pixel type not instantiated here would fail to
// link.
template class TargetReplay<PF_Pixel>;
template class TargetReplay<PF_Pixel16>;

}  // namespace Wranglet
