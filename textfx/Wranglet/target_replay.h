// TargetReplay: Wranglet's history of targets. The lines of the text are shown one after
// another; each replayed frame the characters on screen change at random rates and settle,
// one by one, on the target line, with fades for the characters one line has more than the
// other. Replayed from frame 0 with the same seed, the state at a frame is always the same.
#pragma once

#include <cstdint>

#include "hostapi/pf_types.h"
#include "textfx/Wranglet/transition_settings.h"
#include "textfx/common/memory/record_array.h"
#include "fxbase/random_generator.h"
#include "textfx/common/layout/text_segments.h"

namespace Wranglet {

// Pixel: PF_Pixel for 8-bit output, PF_Pixel16 for 16-bit (the colours are kept at the
// output's depth).
template <class Pixel>
class TargetReplay {
 public:
  // lines: the text's lines, which must outlive the replay; seed: "Randomness Seed".
  TargetReplay(const Qor::TextSegments& lines, const Appearance& appearance, int32_t seed);

  // Replays frames 0 to last_frame in order (none when last_frame < 0), stopping early once
  // the last target has been shown.
  void Replay(A_long last_frame, TransitionSettings& settings);
  // Replays frame i, which must follow the frame replayed before (frame 0 first). False when
  // no target is left: the frame is not replayed and the state stays that of the frame before.
  bool Step(A_long frame, TransitionSettings& settings);

  // Character positions held (the longest source or target so far); every array below holds
  // this many entries.
  int32_t Count() const { return count_; }
  // Character codes (with the bits of the glyph lookup: 31 random glyph, 30 glyph index).
  const uint32_t* Codes() const { return codes_.Data(); }
  // Opacity 0..1.
  double Opacity(int32_t k) const { return chars_[k].opacity; }
  // Font size, pixels.
  float Size(int32_t k) const { return chars_[k].size; }
  // The font slot: 1 ("Random Font") while the position shows random characters, else 0.
  int FontSlot(int32_t k) const { return chars_[k].slot; }
  bool Settled(int32_t k) const { return chars_[k].settled != 0; }
  // Colour at the output's depth; its alpha is the colour parameter's, not the opacity.
  const Pixel& Colour(int32_t k) const { return colours_[k]; }
  // The line shown as the source of the current target (-1 before the first).
  int32_t TargetIndex() const { return index_; }
  // Targets begun so far.
  int32_t TargetsBegun() const { return targets_begun_; }

 private:
  struct CharState {
    double opacity;    // 0..1
    double countdown;  // what is left before the position settles; about 1 a line per frame
    float size;        // pixels
    uint8_t settled;
    uint8_t slot;      // font slot 0 or 1
  };

  bool BeginTarget(A_long frame, A_long style, TransitionSettings& settings);
  void Grow(int32_t count);
  void StartCountdowns(A_long frame, TransitionSettings& settings);
  void ChangeCharacters(A_long frame, A_long style, const ChangeRates& rates);
  void Settle(A_long frame, TransitionSettings& settings);
  void ScheduleChanges(A_long frame, const ChangeRates& rates);
  // Sets position k to the target's character in slot 0 unless the first phase of
  // "Source => Random => Target" is running.
  void ShowTarget(int32_t k);
  int32_t LineLength(int32_t line) const;
  uint32_t LineChar(int32_t line, int32_t k) const;

  const Qor::TextSegments& lines_;
  Appearance appearance_;
  Pixel colour_, alt_colour_;
  Qor::RandomGenerator main_rng_;
  Qor::RandomGenerator frame_rng_{0};

  int32_t index_ = -1;
  int32_t targets_begun_ = 0;
  bool forward_ = true;
  int32_t source_ = 0, target_ = 0;        // line indices
  int32_t source_len_ = 0, target_len_ = 0;
  int32_t longer_len_ = 0;                 // max(source_len_, target_len_)
  int32_t count_ = 0;                      // the longest longer_len_ so far
  float wait_ = 0.0f;                      // frames before settling resumes (lead or hold)
  bool all_settled_ = true;
  bool hold_pending_ = false;
  bool middle_phase_pending_ = false;      // first phase of "Source => Random => Target"
  bool random_display_ = false;
  bool first_settle_ = false;
  bool new_countdowns_ = false;
  // Frames from which each change timer schedules its next batch.
  double colour_offset_ = 0.0, size_offset_ = 0.0, code_offset_ = 0.0, extra_offset_ = 0.0;

  Qor::RecordArray<uint32_t> codes_;
  Qor::RecordArray<CharState> chars_;
  Qor::RecordArray<Pixel> colours_;
  // The frames of each position's next colour, size and code change.
  Qor::Int32Array next_colour_, next_size_, next_code_;
};

}  // namespace Wranglet
