// Wranglet's per-frame values as the host gives them: each parameter checked out at the
// replayed frame's own time, so animated parameters act at the frame they belong to.
#pragma once

#include "hostapi/pf_effect.h"
#include "textfx/Wranglet/transition_settings.h"

namespace Wranglet {

class CheckedOutSettings : public TransitionSettings {
 public:
  explicit CheckedOutSettings(PF_InData* in_data) : in_data_(in_data) {}

  A_long Style(A_long frame) override;
  bool ReverseWhenCompleted(A_long frame) override;
  float LeadTime(A_long frame) override;
  float HoldTime(A_long frame) override;
  A_long Alignment(A_long frame) override;
  // With "Lock EC ROC to ROC" the extra characters take "Rate of Change" and its randomness.
  ChangeRates Rates(A_long frame) override;
  SettleRules Settle(A_long frame) override;

 private:
  float Fixed(A_long position, A_long frame);
  // A randomness slider (per cent) as a fraction.
  float Fraction(A_long position, A_long frame);
  bool Checkbox(A_long position, A_long frame);
  A_long Int(A_long position, A_long frame);

  PF_InData* in_data_;
};

// The values read once at the time rendered, from the call's parameter array.
Appearance CurrentAppearance(const PF_InData* in_data, PF_ParamDef* params[]);

}  // namespace Wranglet
