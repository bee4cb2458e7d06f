/*
 * Declares the parameter list to the host and describes how it shrinks when groups are absent. The
 * order of the calls in ParamsSetup has to match the Position enum, because the render finds
 * parameters by position through kIndexTable. The number given to each call is a disk id, which
 * ties saved projects to the parameter, so it has to stay the same even when a parameter moves.
 */
#include "textfx/Latticor/latticor_params.h"

#include <cstdint>

#include "textfx/common/host/param_declaration.h"

namespace Latticor {

// Full-list positions of the seven groups' start and end markers, closed by -1. The plain numbers
// are the magnifiers' markers: 44 and 44 + 7 = 51, then 52 and 59. Inserting a parameter before
// them shifts them too.
const A_long kIndexTable[] = {kAttributesStart, kAttributesEnd, kGridStart,   kGridEnd,     kJitterStart,
                              kJitterEnd,       kFlowStart,     kFlowEnd,     kPresetStart, kPresetEnd,
                              44,               51,             52,           59,           -1};

PF_Err ParamsSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*) {
  Qor::ParamDeclaration add(in_data);
  const bool groups = Qor::HostSupportsParamGroups(in_data);

  add.Checkbox("Random Characters", 1, false);
  if (in_data->version.major >= 12 && in_data->appl_id != PF_FourCC("PrMr"))
    add.GroupStart("Character Attributes", 4);
  add.FixSlider("Font Size", 5, 1, 10000, 1, 1000, 16);
  add.FixSlider("Font Size Randomness", 6, 0, 5000, 0, 400, 0);
  add.FixSlider("Rate of Change of Characters", 7, 0, 1000, 0, 100, 1);
  add.FixSlider("ROC Randomness", 8, 0, 5000, 0, 400, 0);
  add.Color("Color", 9, 255, 192, 192, 192);
  add.Color("Random Color", 10, 255, 192, 192, 192);
  add.FixSlider("Frequency of Random Color", 11, 0, 1, 0, 1, 0, true);
  if (groups) add.GroupEnd(12);

  if (groups) add.GroupStart("Grid Setup", 13);
  add.Point("Grid Position", 14, 0, 0);
  add.Slider("Rows", 15, 0, 1000, 0, 100, 16);
  add.Slider("Columns", 16, 0, 1000, 0, 100, 20);
  add.FixSlider("Space Between Rows", 17, -1000, 1000, -100, 100, 0);
  add.FixSlider("SBR Randomness", 18, 0, 5000, 0, 400, 0);
  add.FixSlider("Space Between Columns", 19, -1000, 1000, -100, 100, 0);
  add.FixSlider("SBC Randomness", 20, 0, 5000, 0, 400, 0);
  add.Checkbox("Moving Rows and Columns", 21, false);
  if (groups) add.GroupEnd(22);

  if (groups) add.GroupStart("Jitter", 23);
  add.FixSlider("Row Jitter", 24, 0, 5000, 0, 400, 0);
  add.FixSlider("Column Jitter", 25, 0, 5000, 0, 400, 0);
  add.FixSlider("Jitter Frequency", 26, 0, 1000, 0, 100, 1);
  add.FixSlider("JF Randomness", 27, 0, 5000, 0, 400, 0);
  if (groups) add.GroupEnd(28);

  if (groups) add.GroupStart("Flow", 29);
  add.FixSlider("Flow Speed", 30, 0, 1000, 0, 100, 0);
  // 90 degrees flows to the right, since Replay adds the sine to x; nothing moves until Flow Speed
  // leaves 0.
  add.Angle("Flow Direction", 31, 90);
  add.Checkbox("Change During Flow", 32, false);
  if (groups) add.GroupEnd(33);

  if (groups) add.GroupStart("Preset Characters", 34);
  add.Popup("Character Limits", 70, 3, "Off|Characters|Symbols", 1);
  // Ids 2 and 3 are out of sequence here, as are 70 and 71 in this group. The defaults 33 to 126
  // span the visible ASCII characters, without the space.
  add.Slider("Lower Character Limit", 2, 1, 65535, 1, 255, 33);
  add.Slider("Upper Character Limit", 3, 1, 65535, 1, 255, 126);
  add.Checkbox("Hexadecimal Only", 35, false);
  add.Checkbox("Full Byte", 36, false);
  add.Checkbox("Binary Only", 37, false);
  add.Checkbox("Letters Only", 38, false);
  add.Checkbox("Lowercase Only", 71, false);
  add.Checkbox("Capitals Only", 39, false);
  add.Checkbox("Numbers Only", 40, false);
  if (groups) add.GroupEnd(41);

  for (int m = 0; m < 2; ++m) {
    // Gives ids 42 to 49 and 50 to 57, just below the seed's 58. The offsets added to base equal
    // those of MagnifierOffset.
    const A_long base = 42 + 8 * m;  // disk ids of the magnifier's group start and members
    if (groups) add.GroupStart(m == 0 ? "Magnify 1" : "Magnify 2", base);
    add.Point(m == 0 ? "Magnify Position1" : "Magnify Position2", base + 1, 50, 50);
    add.FixSlider(m == 0 ? "Magnify Strength1" : "Magnify Strength2", base + 2, 0, 1000, 0, 200, 100);
    // With the default width and height of 0 the box encloses nothing, so a magnifier has no
    // effect until both are raised.
    add.FixSlider(m == 0 ? "Magnify Width1" : "Magnify Width2", base + 3, 0, 1000, 0, 100, 0);
    add.FixSlider(m == 0 ? "Magnify Height1" : "Magnify Height2", base + 4, 0, 1000, 0, 100, 0);
    add.FixSlider(m == 0 ? "Magnify Taper1" : "Magnify Taper2", base + 5, 0, 1000, 0, 400, 100);
    add.Checkbox(m == 0 ? "Magnified Letters Only1" : "Magnified Letters Only2", base + 6, false);
    if (groups) add.GroupEnd(base + 7);
  }

  add.Slider("Randomness Seed", 58, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, 0);
  add.Checkbox("Hinting", 59, false);
  add.Checkbox("Composite On Original", 69, false);

  if (add.result() != PF_Err_NONE) return add.result();
  // A list without the fourteen group markers has 63 - 14 = 49 entries, so the full count cannot
  // be reported as it stands.
  out_data->num_params = Qor::RemapParamIndex(in_data, kFullCount, kIndexTable);
  return PF_Err_NONE;
}

}  // namespace Latticor
