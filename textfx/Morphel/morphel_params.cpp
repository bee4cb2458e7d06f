/*
 * Declares the parameter list to the host and records which positions drop out on hosts with fewer
 * features. Two features are asked for once: groups decide the start and end markers, and param
 * utilities decide the kerning block. The calls have to follow the order of the Position enum,
 * whose values also serve as disk ids for nearly the whole list.
 */
#include "textfx/Morphel/morphel_params.h"

#include "textfx/common/host/host_adaptation.h"
#include "textfx/common/kerning/kerning_params.h"
#include "textfx/common/host/param_declaration.h"

namespace Morphel {

// The pairs are start and end positions: 1 and 16 for Main Setup, 17 and 25 for Spacing, 26 and 31
// for kerning. They are plain numbers, so a change to Position has to be repeated here.
const A_long kIndexTable[] = {-2, 26, 31, 1, 16, 17, 25, 26, 31, -1};

namespace {
// These two ids differ from their positions, 34 and 35. Saved projects find a parameter by its id,
// so they must not be aligned with the enum.
constexpr A_long kForceFixedWidthId = 139;
constexpr A_long kCompositeOnOriginalId = 129;
}  // namespace

PF_Err ParamsSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*) {
  const bool groups = Qor::HostSupportsParamGroups(in_data);
  const bool utils = Qor::HostSupportsParamUtils(in_data);
  Qor::ParamDeclaration list(in_data);

  if (groups) list.GroupStart("Main Setup", kMainSetupStart);
  list.Point("Text Position", kTextPosition, 50, 50);
  list.FixSlider("Font Size", kFontSize, 1, 10000, 1, 1000, 16);
  list.FixSlider("Font Size Randomness", kFontSizeRandomness, 0, 5000, 0, 400, 0);
  list.FixSlider("FS Rate of Change", kFsRateOfChange, 0, 1000, 0, 100, 0);
  list.FixSlider("FS ROC Randomness", kFsRocRandomness, 0, 5000, 0, 400, 0);
  list.Popup("Font Size Groups", kFontSizeGroups, 3, "Lines|Words|Characters", 1);
  list.FixSlider("Font Rate of Change", kFontRateOfChange, 0, 1000, 0, 100, 0);
  list.FixSlider("Font ROC Randomness", kFontRocRandomness, 0, 5000, 0, 400, 0);
  list.Checkbox("Randomize Font", kRandomizeFont, false);
  list.Slider("Font Selector", kFontSelector, 1, 5, 1, 5, 1);
  list.Color("Color", kColor, 255, 0, 0, 0);
  list.Angle("Character Rotation", kCharacterRotation, 0);
  list.FixSlider("Rotation Randomness", kRotationRandomness, 0, 5000, 0, 400, 0);
  list.Checkbox("Vertical Writing", kVerticalWriting, false);
  if (groups) list.GroupEnd(kMainSetupEnd);

  if (groups) list.GroupStart("Spacing", kSpacingStart);
  list.FixSlider("Tracking", kTracking, -1000, 1000, -100, 100, 1);
  list.FixSlider("Leading", kLeading, -1000, 1000, -100, 100, 1);
  list.Popup("Alignment", kAlignment, 4, "Left|Center|Right|Justified", 1);
  list.FixSlider("Baseline Shift", kBaselineShift, -1000, 1000, -100, 100, 0);
  list.FixSlider("Baseline Shift Randomness", kBaselineShiftRandomness, 0, 5000, 0, 400, 0);
  list.FixSlider("BS Rate of Change", kBsRateOfChange, 0, 1000, 0, 100, 0);
  list.FixSlider("BS ROC Randomness", kBsRocRandomness, 0, 5000, 0, 400, 0);
  if (groups) list.GroupEnd(kSpacingEnd);
  // Stops on an earlier failure before the kerning helper, which reports its own error, goes on
  // adding to the list.
  if (list.result() != PF_Err_NONE) return list.result();

  if (utils) {
    if (PF_Err err = Qor::AddKerningGroup(in_data, list, groups, kKerningStart, kShowKerningPair, kKerningEnd))
      return err;
  }

  // The minimum is written as a subtraction because 2147483648 does not fit a 32-bit int literal.
  list.Slider("Randomness Seed", kRandomnessSeed, -2147483647 - 1, 2147483647, -2147483647 - 1, 2147483647, 0);
  list.Checkbox("Hinting", kHinting, false);
  list.Checkbox("Force Fixed Width", kForceFixedWidthId, false);
  list.Checkbox("Composite On Original", kCompositeOnOriginalId, false);
  if (list.result() != PF_Err_NONE) return list.result();

  // Without param utilities the six kerning positions, 26 to 31, are missing: 36 becomes 30 on a
  // host with groups.
  out_data->num_params = Qor::RemapParamIndex(in_data, kParamCount, kIndexTable);
  return PF_Err_NONE;
}

}  // namespace Morphel
