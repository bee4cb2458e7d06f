/*
 * Declares the effect's parameters to the host in a fixed order and reports how many there are.
 * The calls must follow the order of the Position enum, because the render looks values up by
 * those positions. Groups and the kerning controls are added only if the host supports them, and
 * kIndexTable lets the shared code translate full-list positions for hosts that lack them.
 */
#include "textfx/Quillon/quillon_params.h"

#include "textfx/common/host/host_adaptation.h"
#include "textfx/common/kerning/kerning_params.h"
#include "textfx/common/host/param_declaration.h"
#include "textfx/common/layout/text_cursor.h"

namespace Quillon {

// The positive entries are Position values: 32 and 37 bound the kerning group, and the pairs after
// them are the group starts and ends. Moving a parameter past one of them means changing this
// table too.
const A_long kIndexTable[] = {-2, 32, 37, 1, 4, 5, 12, 13, 18, 19, 31, 32, 37, -1};

namespace {
// The one id that is not its Position value, which is 40.
constexpr A_long kCompositeOnOriginalId = 41;
}  // namespace

PF_Err ParamsSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*) {
  const bool groups = Qor::HostSupportsParamGroups(in_data);
  const bool utils = Qor::HostSupportsParamUtils(in_data);
  Qor::ParamDeclaration list(in_data);

  if (groups) list.GroupStart("Character Attributes", kCharacterAttributesStart);
  list.FixSlider("Font Size", kFontSize, 1, 10000, 1, 1000, 16);
  list.FixSlider("Font Size Randomness", kFontSizeRandomness, 0, 5000, 0, 400, 0);
  if (groups) list.GroupEnd(kCharacterAttributesEnd);

  if (groups) list.GroupStart("Main Setup", kMainSetupStart);
  list.Point("Position", kPosition, 50, 50);
  list.Color("Color", kColor, 255, 192, 192, 192);
  list.Color("Color 2", kColor2, 255, 192, 192, 192);
  list.FixSlider("Color Blend", kColorBlend, 0, 1, 0, 1, 0, true);
  list.Checkbox("Random Color", kRandomColor, false);
  // Popup values count from 1, so the item order must match the Alignment enum.
  list.Popup("Alignment", kAlignment, 3, "Left|Center|Right", 1);
  if (groups) list.GroupEnd(kMainSetupEnd);

  if (groups) list.GroupStart("Line Spacing", kLineSpacingStart);
  list.FixSlider("Tracking", kTracking, -1000, 1000, -100, 100, 1);
  list.FixSlider("Tracking Randomness", kTrackingRandomness, 0, 5000, 0, 400, 0);
  list.FixSlider("Leading", kLeading, -1000, 1000, -100, 100, 1);
  list.FixSlider("Leading Randomness", kLeadingRandomness, 0, 5000, 0, 400, 0);
  if (groups) list.GroupEnd(kLineSpacingEnd);

  if (groups) list.GroupStart("Type and Cursor Setup", kTypeCursorStart);
  list.FixSlider("Completion", kCompletion, 0, 1, 0, 1, 0, true);
  list.FixSlider("Completion Randomness", kCompletionRandomness, 0, 5000, 0, 400, 0);
  list.Popup("Quillon", kOrder, 3, "Normal|Random|Lefty", 1);
  list.Checkbox("Overwrite", kOverwrite, false);
  list.Checkbox("Don't Scroll", kDontScroll, false);
  list.FixSlider("Text Blink Speed", kTextBlinkSpeed, 0, 1000, 0, 100, 0);
  list.Checkbox("Invert", kInvert, false);
  list.Popup("Cursor", kCursor, Qor::kCursorKinds, Qor::kCursorPopupItems, 1);
  list.Checkbox("Use Cursor Color", kUseCursorColor, false);
  list.Color("Cursor Color", kCursorColor, 255, 192, 192, 192);
  list.FixSlider("Cursor Blink Speed", kCursorBlinkSpeed, 0, 1000, 0, 100, 0);
  if (groups) list.GroupEnd(kTypeCursorEnd);
  if (list.result() != PF_Err_NONE) return list.result();

  if (utils) {
    if (PF_Err err = Qor::AddKerningGroup(in_data, list, groups, kKerningStart, kShowKerningPair, kKerningEnd))
      return err;
  }

  // The smallest int is written as a subtraction because 2147483648 does not fit in an int.
  list.Slider("Randomness Seed", kRandomnessSeed, -2147483647 - 1, 2147483647, -2147483647 - 1, 2147483647, 0);
  list.Checkbox("Hinting", kHinting, false);
  list.Checkbox("Composite On Original", kCompositeOnOriginalId, false);
  if (list.result() != PF_Err_NONE) return list.result();

  // A host without groups or param utilities gets fewer than kParamCount parameters, so the count
  // is remapped.
  out_data->num_params = Qor::RemapParamIndex(in_data, kParamCount, kIndexTable);
  return PF_Err_NONE;
}

}  // namespace Quillon
