// What Wranglet's replay reads of its parameters: the values fixed for the whole render and
// the values it reads at each replayed frame, behind an interface so that the replay does not
// depend on how they are obtained (the host's checkout, or a test's table).
#pragma once

#include "hostapi/pf_effect.h"
#include "textfx/common/layout/character_pool.h"

namespace Wranglet {

// "Change Style" popup values.
enum ChangeStyle : A_long {
  kRandomToTarget = 1,        // "Random => Target": the line itself, shown through random characters
  kSourceToTarget = 2,        // "Source => Target": each character turns into the next line's
  kSourceRandomTarget = 3,    // "Source => Random => Target": two phases through random characters
};

// "Change Alignment" popup values: which characters settle first.
enum ChangeAlignment : A_long { kLeftToRight = 1, kCenter = 2, kRightToLeft = 3, kRandomOrder = 4 };

// Read once, at the time rendered.
struct Appearance {
  float font_size = 16.0f;       // "Font Size", pixels
  float size_spread = 0.0f;      // "Font Size Randomness", a fraction
  PF_Pixel colour = {255, 192, 192, 192};
  PF_Pixel alt_colour = {255, 192, 192, 192};
  float alt_tolerance = 0.0f;    // "Alt Color Tolerance", a fraction: the share of "Alt Color"
};

// The change timers' rates (mean frames between changes, below 1: never) and spreads
// (fractions), and the class of the random characters.
struct ChangeRates {
  float colour_rate = 0.0f, colour_spread = 0.0f;  // "Alt Color ROC"
  float size_rate = 0.0f, size_spread = 0.0f;      // "FS Rate of Change"
  float code_rate = 1.0f, code_spread = 0.0f;      // "Rate of Change": the source's positions
  float extra_rate = 1.0f, extra_spread = 0.0f;    // "Extra Characters ROC": the positions beyond
  Qor::CharacterPool pool;
};

// How the characters settle on their target.
struct SettleRules {
  float time_between = 90.0f;  // "Time Between Targets": frames a whole line takes to settle
  float spread = 0.0f;         // "TBT Randomness", a fraction
  bool fade = false;           // "Fade In/Out EC": extra characters fade in or out
  float fade_time = 0.0f;      // "Fade Time", frames
  bool fade_together = false;  // "Fade Together"
};

// The values the replay reads at frame i, each where the replay needs it.
class TransitionSettings {
 public:
  virtual ~TransitionSettings() = default;
  virtual A_long Style(A_long frame) = 0;
  virtual bool ReverseWhenCompleted(A_long frame) = 0;
  virtual float LeadTime(A_long frame) = 0;   // frames
  virtual float HoldTime(A_long frame) = 0;   // frames
  virtual A_long Alignment(A_long frame) = 0;
  virtual ChangeRates Rates(A_long frame) = 0;
  virtual SettleRules Settle(A_long frame) = 0;
};

}  // namespace Wranglet
