/*
 * Declares Phosvel's parameters to the host in the order of the Position enum. Group markers and
 * the kerning group are added only where the host supports them, so a parameter can stand at a
 * lower host position than in the full list. kIndexTable serves RemapParamIndex in translating
 * between the two, and the declaration order, the enum and the table have to change together.
 */
#include "textfx/Phosvel/phosvel_params.h"

#include "textfx/common/host/host_adaptation.h"
#include "textfx/common/kerning/kerning_params.h"
#include "textfx/common/host/param_declaration.h"
#include "textfx/common/layout/text_cursor.h"

namespace Phosvel {

// The entries from 2 to the second 57 are the full-list positions of the group starts and ends;
// the 52 and 57 at the front are the bounds of the kerning group. Inserting a parameter moves
// every position after it.
const A_long kIndexTable[] = {-2, 52, 57, 2, 7, 8, 18, 19, 28, 29, 36, 41, 51, 52, 57, -1};

PF_Err ParamsSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*) {
  const bool groups = Qor::HostSupportsParamGroups(in_data);
  const bool utils = Qor::HostSupportsParamUtils(in_data);
  Qor::ParamDeclaration list(in_data);

  // The number after the name is the parameter's own id, not its position: Font Size has id 5 at
  // position 3. A new parameter needs an unused id.
  list.Checkbox("Random Characters", 1, false);
  if (groups) list.GroupStart("Character Attributes", 4);
  list.FixSlider("Font Size", 5, 1, 10000, 1, 1000, 16);
  list.FixSlider("Font Size Randomness", 6, 0, 5000, 0, 400, 0);
  list.FixSlider("Rate of Change of Characters", 7, 0, 1000, 0, 100, 0);
  list.FixSlider("ROC Randomness", 8, 0, 5000, 0, 400, 0);
  if (groups) list.GroupEnd(9);

  if (groups) list.GroupStart("Main Setup", 10);
  list.Point("Starting Point", 11, 0, 100);
  list.Slider("Length of Lines", 12, 0, 1000, 0, 100, 40);
  list.FixSlider("Length Randomness", 13, 0, 5000, 0, 400, 0);
  list.FixSlider("Scroll Speed", 14, 0, 1000, 0, 100, 2);
  list.Color("Color", 15, 255, 192, 192, 192);
  list.Color("Random Color", 16, 255, 192, 192, 192);
  list.FixSlider("Frequency of Random Color", 17, 0, 1, 0, 1, 0, true);
  list.Checkbox("Vertical Alignment", 18, false);
  list.Checkbox("Lock to Grid", 19, false);
  if (groups) list.GroupEnd(20);

  if (groups) list.GroupStart("Line Spacing and Setup", 21);
  list.FixSlider("Space Between Lines", 22, -1000, 1000, -100, 100, 1);
  list.FixSlider("SBL Randomness", 23, 0, 5000, 0, 400, 0);
  list.FixSlider("Space Between Characters", 24, -1000, 1000, -100, 100, 1);
  list.FixSlider("SBC Randomness", 25, 0, 5000, 0, 400, 0);
  list.FixSlider("Frequency of Overwrite", 26, 0, 1000, 0, 100, 1);
  list.Angle("Direction of Lines", 27, 0);
  list.FixSlider("Display Speed", 28, 0, 1000, 0, 100, 0);
  list.Checkbox("DS Controls Scroll Speed", 29, false);
  if (groups) list.GroupEnd(30);

  if (groups) list.GroupStart("Type and Cursor Setup", 50);
  list.FixSlider("Text Blink Speed", 51, 0, 1000, 0, 100, 0);
  list.Checkbox("Invert", 52, false);
  list.Popup("Cursor", 53, Qor::kCursorKinds, Qor::kCursorPopupItems, 1);
  list.Checkbox("Use Cursor Color", 54, false);
  list.Color("Cursor Color", 55, 255, 192, 192, 192);
  list.FixSlider("Cursor Blink Speed", 56, 0, 1000, 0, 100, 0);
  if (groups) list.GroupEnd(57);

  list.Angle("Time Offset", 31, 0);
  // The minimum is written as a subtraction because 2147483648 does not fit a 32-bit int, so
  // negating that literal would not give an int.
  list.Slider("Randomness Seed", 32, -2147483647 - 1, 2147483647, -2147483647 - 1, 2147483647, 0);
  list.Checkbox("Hinting", 39, false);
  list.Checkbox("Composite On Original", 49, false);

  if (groups) list.GroupStart("Preset Characters", 33);
  list.Popup("Character Limits", 58, 3, "Off|Characters|Symbols", 1);
  list.Slider("Lower Character Limit", 2, 1, 65535, 1, 255, 33);
  list.Slider("Upper Character Limit", 3, 1, 65535, 1, 255, 126);
  list.Checkbox("Hexadecimal Only", 59, false);
  list.Checkbox("Binary Only", 37, false);
  list.Checkbox("Characters Only", 34, false);
  list.Checkbox("Lowercase Only", 40, false);
  list.Checkbox("Capitals Only", 35, false);
  list.Checkbox("Numbers Only", 36, false);
  if (groups) list.GroupEnd(38);
  if (list.result() != PF_Err_NONE) return list.result();

  if (utils) {
    if (PF_Err err = Qor::AddKerningGroup(in_data, list, groups, 41, 42, 46)) return err;
  }

  // A host with neither groups nor utilities gets 41 parameters, which makes 42 with the input
  // layer instead of 58.
  out_data->num_params = Qor::RemapParamIndex(in_data, kParamCount, kIndexTable);
  return PF_Err_NONE;
}

}  // namespace Phosvel
