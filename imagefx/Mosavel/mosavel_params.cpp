/*
 * Registers the effect's controls with the host through one registrar, whose result is read once
 * at the end. The order of the calls sets each control's position, by which the render looks it
 * up, while the number after the name is its stored id. Moving a call therefore shifts the indexes
 * of the controls after it.
 */
#include "imagefx/Mosavel/mosavel_params.h"

#include "imagefx/common/params/param_registrar.h"
#include "imagefx/common/worlds/transfer_modes.h"

namespace {

constexpr A_long kStatic = PF_ParamFlag_CANNOT_TIME_VARY | PF_ParamFlag_CANNOT_INTERP;  // 6
constexpr A_long kSupervised = PF_ParamFlag_SUPERVISE;                                  // 0x40
constexpr A_long kCollapsed = PF_ParamFlag_COLLAPSE_TWIRLY;                             // 0x20

}  // namespace

PF_Err MosavelParamsSetup(PF_InData* in_data, PF_OutData* out_data) {
  ParamRegistrar r(in_data);
  // Both transfer popups take count and names from the same table, so the two cannot disagree.
  const auto modes = static_cast<A_short>(TransferModeCount());
  const char* mode_names = TransferModeNames();
  const A_long disabled = PF_PUI_DISABLED;
  r.Layer("Tiled Layer", 1, kSupervised, 0);
  r.Checkbox("Uniform Blend Amount", 2, true, kSupervised | kStatic);
  r.Fixed("Blend Amount", 3, 0, 100, 0, 100, 50, 2, PF_ValueDisplayFlag_PERCENT, kCollapsed);
  // Starts disabled because \"Uniform Blend Amount\" starts on, and the render then uses the first
  // amount for both directions.
  r.Fixed("", 4, 0, 100, 0, 100, 50, 2, PF_ValueDisplayFlag_PERCENT, kCollapsed, disabled);
  r.Popup("Tile Arrangement", 5, 2, "Repeat|Reflect", 1, kStatic);
  r.Popup("Tile Blend Transfer", 6, modes, mode_names, 1, kStatic);
  r.Popup("Fading Function", 7, 2, "Linear Fade|Smooth Fade", 1, kStatic);
  // The render subtracts 1 from the choice to get the filter: default 3 becomes kBicubic.
  // Reordering the names would change the meaning of stored values.
  r.Popup("Antialiasing", 8, 5, "None|Bi-Linear|Bi-Cubic|Lanczos|Mitchell", 3, kStatic);
  r.Group(PF_Param_GROUP_START, "Cropping Controls", 9);
  r.Checkbox("Use Crop?", 11, false, kSupervised | kStatic);
  r.Popup("Preview Mode", 10, 2, "Normal Mode|Crop Preview Mode", 1, kStatic, disabled);
  r.Point("Top Left Corner", 12, 0, 0, disabled, true);
  r.Point("Bottom Right Corner", 13, 100, 100, disabled, true);
  r.Group(PF_Param_GROUP_END, "", 14);
  r.Group(PF_Param_GROUP_START, "Border Controls", 15);
  r.Popup("Border Type", 16, 5, "No Border|Solid Color|Edge Pixels|Stretched Image|Tiled Image", 1,
          kSupervised | kStatic);
  // The render clamps to the same 0 to 10000, so both places must change together.
  r.Fixed("Border Width", 17, 0, 10000, 0, 255, 0, 0, 0, kCollapsed, disabled);
  r.Fixed("Border Height", 18, 0, 10000, 0, 255, 0, 0, 0, kCollapsed, disabled);
  // Channels run alpha, red, green, blue: opaque red.
  r.Color("Border Color", 19, PF_Pixel{255, 255, 0, 0}, kCollapsed, disabled);
  r.Layer("Border Layer", 20, 0, disabled);
  r.Group(PF_Param_GROUP_END, "", 21);
  r.Group(PF_Param_GROUP_START, "Transform Controls", 22);
  r.Fixed("X Scale", 23, 1, 10000, 1, 500, 100, 2, 0, kCollapsed);
  r.Fixed("Y Scale", 24, 1, 10000, 1, 500, 100, 2, 0, kCollapsed);
  r.Fixed("X Offset", 25, -10000, 10000, -255, 255, 0, 0, 0, kCollapsed);
  r.Fixed("Y Offset", 26, -10000, 10000, -255, 255, 0, 0, 0, kCollapsed);
  r.Checkbox("Use Rotate?", 30, false, kSupervised | kStatic);
  r.Angle("Rotation", 31, 0, kCollapsed, disabled);
  r.Group(PF_Param_GROUP_END, "", 27);
  r.Popup("Original Blend Transfer", 28, modes, mode_names, 1, kStatic);
  r.Fixed("Composite with Original", 29, 0, 100, 0, 100, 0, 2, PF_ValueDisplayFlag_PERCENT, kCollapsed);
  // The count is given to the host only when every control was accepted.
  if (r.Result() == PF_Err_NONE) out_data->num_params = kMosavelParamCount;
  return r.Result();
}
