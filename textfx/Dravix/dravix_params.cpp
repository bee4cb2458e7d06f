#include "textfx/Dravix/dravix_params.h"

#include <atomic>

#include "textfx/common/host/param_declaration.h"
#include "textfx/common/paths/path_suites.h"

namespace Dravix {
namespace {

std::atomic<bool> g_has_text_path{false};

// Randomness sliders: per cent, 0..5000 (slider 0..400).
void Randomness(Qor::ParamDeclaration& d, const char* name, A_long id) { d.FixSlider(name, id, 0, 5000, 0, 400, 0); }

// Declares the list in order; the declaration stops adding at the first refused add.
void Declare(PF_InData* in_data, Qor::ParamDeclaration& d) {
  const bool groups = Qor::HostSupportsParamGroups(in_data);
  auto group_start = [&](const char* name, A_long id) {
    if (groups) d.GroupStart(name, id);
  };
  auto group_end = [&](A_long id) {
    if (groups) d.GroupEnd(id);
  };

  d.Checkbox("Random Characters", 1, false);
  group_start("Characters", 2);
  d.FixSlider("Font Size", 3, 1, 10000, 1, 1000, 16);
  Randomness(d, "Font Size Randomness", 4);
  d.FixSlider("Rate of Change", 5, 0, 1000, 0, 100, 1);
  Randomness(d, "ROC Randomness", 6);
  d.Angle("Character Rotation", 7, 0);
  Randomness(d, "Rotation Randomness", 8);
  d.Angle("Character Spin", 9, 0);
  Randomness(d, "Spin Randomness", 10);
  d.Color("Color", 11, 255, 192, 192, 192);
  d.Color("Leading Character Color", 12, 255, 192, 192, 192);
  d.FixSlider("Color Blending", 13, 0, 1, 0, 1, 0, true);
  d.Popup("Character Limits", 63, 3, "Off|Characters|Symbols", 1);
  d.Slider("Lower Character Limit", 15, 1, 65535, 1, 255, 33);
  d.Slider("Upper Character Limit", 16, 1, 65535, 1, 255, 126);
  group_end(17);

  group_start("Streams", 18);
  d.Point("Center of Streams", 19, 50, 50);
  Randomness(d, "Center Randomness", 20);
  d.Slider("Number of Streams", 21, 0, 1000, 0, 100, 10);
  d.Slider("Length of Streams", 22, 0, 1000, 0, 100, 24);
  Randomness(d, "Length Randomness", 23);
  d.FixSlider("Speed", 24, 0, 1000, 0, 100, 5);
  Randomness(d, "Speed Randomness", 25);
  d.FixSlider("Time Between Streams", 26, 0, 1000, 0, 100, 90);
  Randomness(d, "TBS Randomness", 27);
  d.Angle("Direction of Streams", 28, 180);
  Randomness(d, "Direction Randomness", 29);
  d.Checkbox("Snap to Grid", 30, false);
  d.Checkbox("New Streams Overtake Old", 31, false);
  d.Checkbox("No New Streams", 32, false);
  d.Checkbox("Auto-point size/spacing", 33, false);
  group_end(34);

  group_start("Stream Spacing and Attributes", 35);
  d.FixSlider("Space Between Characters", 36, -1000, 1000, -100, 100, 1);
  Randomness(d, "SBC Randomness", 37);
  d.FixSlider("Space Between Streams", 38, -1000, 1000, -100, 100, 1);
  Randomness(d, "SBS Randomness", 39);
  d.FixSlider("Fade In", 40, 0, 1000, 0, 100, 0);
  d.FixSlider("Fade Out", 41, 0, 1000, 0, 100, 0);
  d.FixSlider("Opacity", 42, 0, 1, 0, 1, 1, true);
  Randomness(d, "Opacity Randomness", 43);
  group_end(44);

  d.Angle("Time Offset", 45, 0);
  d.Slider("Randomness Seed", 46, INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX, 0);
  d.Checkbox("Hinting", 52, false);
  d.Checkbox("Composite On Original", 62, false);

  // The path block: its ids after "Path Size" come from a counter that moves past "Text Path"
  // only when the host gets it, so stored projects of hosts without path suites bind the
  // three parameters behind it to ids 48, 49 and 50.
  g_has_text_path.store(false);
  if (groups && QorSuites::PathSuites::HostOffers()) g_has_text_path.store(true);
  A_long id = 47;
  group_start("Path Controls", id);
  d.Popup("Preset Path", 53, 9, "None|Spiral|Circle|Wave|Double Wave|Square Spiral|Square Wave|Triangle|Infinity", 1);
  d.FixSlider("Path Size", 54, 0, 10000, 0, 1000, 100);
  if (g_has_text_path.load()) d.Path("Text Path", ++id);
  d.Checkbox("Orient Characters to Path", ++id, false);
  d.Checkbox("Reverse Direction", 55, false);
  d.Angle("Path Start/End Point", ++id, 0);
  group_end(++id);
}

}  // namespace

const A_long kIndexTable[] = {kCharactersGroup, kCharactersEnd, kStreamsGroup, kStreamsEnd, kSpacingGroup,
                              kSpacingEnd,      kPathGroup,     kPathEnd,      -1};

PF_Err ParamsSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*) {
  Qor::ParamDeclaration declaration(in_data);
  Declare(in_data, declaration);
  if (declaration.result() != PF_Err_NONE) return declaration.result();
  // The parameters added and the input layer. (Mapping the full-list count 56 through the
  // group table would count one group marker too few on hosts without groups, where the
  // list never holds "Text Path".)
  out_data->num_params = declaration.added() + 1;
  return PF_Err_NONE;
}

bool HasTextPath() { return g_has_text_path.load(); }

A_long PathShifted(A_long position) { return position > kTextPath && !HasTextPath() ? position - 1 : position; }

A_long HostIndex(const PF_InData* in_data, A_long position) {
  return Qor::RemapParamIndex(in_data, PathShifted(position), kIndexTable);
}

}  // namespace Dravix
