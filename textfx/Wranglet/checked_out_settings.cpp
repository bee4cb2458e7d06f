/*
 * Reads Wranglet's settings from the host for the replay and for the final draw. The replay asks
 * for a setting at a frame, and the small typed helpers pass that frame and the parameter's
 * position, with kIndexTable, to the shared checkout functions. Related values are gathered into
 * ChangeRates and SettleRules, with per cent sliders turned into fractions on the way.
 * CurrentAppearance stands apart: it takes no frame and reads the parameter array of the current
 * call, so its values hold for the whole replay.
 */
#include "textfx/Wranglet/checked_out_settings.h"

#include "textfx/Wranglet/wranglet_params.h"
#include "textfx/common/host/param_checkout.h"
#include "textfx/common/host/param_values.h"

namespace Wranglet {

float CheckedOutSettings::Fixed(A_long position, A_long frame) {
  return Qor::CheckoutFixedParam(in_data_, kIndexTable, position, frame);
}

// A slider at 250 gives 2.5. Values above 1 are normal here, since the sliders go far beyond 100,
// so the code using a spread has to clamp the bounds it derives from it.
float CheckedOutSettings::Fraction(A_long position, A_long frame) { return Fixed(position, frame) / 100.0f; }

bool CheckedOutSettings::Checkbox(A_long position, A_long frame) {
  return Qor::CheckoutCheckboxAt(in_data_, kIndexTable, position, frame);
}

A_long CheckedOutSettings::Int(A_long position, A_long frame) {
  return Qor::CheckoutIntAt(in_data_, kIndexTable, position, frame);
}

A_long CheckedOutSettings::Style(A_long frame) { return Int(kChangeStyle, frame); }

bool CheckedOutSettings::ReverseWhenCompleted(A_long frame) { return Checkbox(kReverseWhenCompleted, frame); }

float CheckedOutSettings::LeadTime(A_long frame) { return Fixed(kLeadTime, frame); }

float CheckedOutSettings::HoldTime(A_long frame) { return Fixed(kHoldTime, frame); }

A_long CheckedOutSettings::Alignment(A_long frame) { return Int(kChangeAlignment, frame); }

ChangeRates CheckedOutSettings::Rates(A_long frame) {
  ChangeRates r;
  r.colour_rate = Fixed(kAltColorRoc, frame);
  r.colour_spread = Fraction(kAltColorRocRandomness, frame);
  r.size_rate = Fixed(kSizeRateOfChange, frame);
  r.size_spread = Fraction(kSizeRocRandomness, frame);
  r.code_rate = Fixed(kRateOfChange, frame);
  r.code_spread = Fraction(kRocRandomness, frame);
  r.extra_rate = Fixed(kExtraCharactersRoc, frame);
  r.extra_spread = Fraction(kExtraRocRandomness, frame);
  // The lock is applied after both pairs are read, so it replaces whatever the extra sliders hold.
  // The replay then runs two separate timers at the same rate and spread.
  if (Checkbox(kLockExtraRocToRoc, frame)) {
    r.extra_rate = r.code_rate;
    r.extra_spread = r.code_spread;
  }
  r.pool.hexadecimal = Checkbox(kHexadecimalOnly, frame);
  r.pool.binary = Checkbox(kBinaryOnly, frame);
  r.pool.letters = Checkbox(kLettersOnly, frame);
  r.pool.lowercase = Checkbox(kLowercaseOnly, frame);
  r.pool.capitals = Checkbox(kCapitalsOnly, frame);
  r.pool.numbers = Checkbox(kNumbersOnly, frame);
  r.pool.limits = Int(kCharacterLimits, frame);
  r.pool.lower = Int(kLowerLimit, frame);
  r.pool.upper = Int(kUpperLimit, frame);
  return r;
}

SettleRules CheckedOutSettings::Settle(A_long frame) {
  SettleRules s;
  s.time_between = Fixed(kTimeBetweenTargets, frame);
  s.spread = Fraction(kTbtRandomness, frame);
  s.fade = Checkbox(kFadeExtraCharacters, frame);
  s.fade_time = Fixed(kFadeTime, frame);
  s.fade_together = Checkbox(kFadeTogether, frame);
  return s;
}

Appearance CurrentAppearance(const PF_InData* in_data, PF_ParamDef* params[]) {
  Appearance a;
  a.font_size = Qor::FixedParam(in_data, kIndexTable, params, kFontSize);
  a.size_spread = Qor::FixedParam(in_data, kIndexTable, params, kFontSizeRandomness) / 100.0f;
  a.colour = Qor::ColorParam(in_data, kIndexTable, params, kColor);
  a.alt_colour = Qor::ColorParam(in_data, kIndexTable, params, kAltColor);
  // Not divided by 100 like the spread above: this slider is declared from 0 to 1, and the replay
  // compares it directly with a random unit value.
  a.alt_tolerance = Qor::FixedParam(in_data, kIndexTable, params, kAltColorTolerance);
  return a;
}

}  // namespace Wranglet
