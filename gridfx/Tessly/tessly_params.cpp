// Tessly's parameter table and parameter setup.
#include "gridfx/Tessly/tessly_params.h"

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "gridfx/common/param_table.h"

namespace gridfx::tessly {

namespace {

// Builds the effect's control panel from one constant table and hands it to the host at parameter
// setup. The flag constants and popup strings feed the rows of kParams, and the order of those
// rows fixes each parameter's index. params_setup passes the table to add_params, reports the
// parameter count, asks for custom interface events and seeds rand(), returning early if the host
// refuses a step. The interface code finds parameters by index, not by name, and names such as
// "Height" and "Position" occur in more than one group, so moving a row means moving its index
// constant too.
constexpr A_long kCollapsed = PF_ParamFlag_START_COLLAPSED;  // 32
// A parameter with this flag takes no keyframes, so its value is the same at each time step a
// render replays. Rows without it can be animated and may differ from step to step.
constexpr A_long kConstant = PF_ParamFlag_CANNOT_TIME_VARY;  // 2
// Makes the host send PF_Cmd_USER_CHANGED_PARAM when the user edits the parameter. Five rows carry
// it: Shape, whose change enables or disables the outline controls, and the percentages that
// follow Color1 to Color4, whose change asks for an interface refresh. Without the flag those
// edits would not reach ui_command.
constexpr A_long kSupervised = PF_ParamFlag_SUPERVISE;       // 64

// 32 alone: the row starts collapsed and can still be keyframed. Speed passes 0 instead, so its
// control starts open.
constexpr A_long C = kCollapsed;
// 32 | 2 = 34, for settings that hold over the whole animation, such as Rows, Columns and Random
// Seed. Shape adds the supervise bit as well: 32 + 64 + 2 = 98.
constexpr A_long CK = kCollapsed | kConstant;

// The bar separates popup entries and the host numbers them from 1, so Pixel is 1 and Grid Space
// is 2. The Unit row passes the count 2 and the default 1 separately, so a new entry needs a new
// count there.
constexpr const char* kUnitItems = "Pixel|Grid Space";
// An entry's place is its stored value, from 1 for Square to 24 for the 128-sided polygon.
// shape_has_outline tests these numbers directly, so an entry inserted before the 32-sided polygon
// would shift the shapes it matches, and saved projects would come back with a different shape.
// Adding at the end, with kShapeCount raised to match, keeps the existing numbers.
constexpr const char* kShapeItems =
    "Square|Slanted|Diamond|Pointer|Arrow|Square Wave|Wave|Cross|X|5pt Star|6pt Star|8pt Star|Asteroid|"
    "Crescent|Martini|Double Square|Lightning Bolt|A|3-sides (triangle)|5-sides (pentagon)|8-sides (octagon)|"
    "32-sides (32-sided poly)|64-sides (64-sided poly)|128-sides (128-sided poly)";
// 25 entries, Behind being 1 and Exclusion 25. kBlendModeCount and kDefaultBlendMode have to
// follow this order and length; the static_assert below counts table rows, not popup entries.
constexpr const char* kBlendItems =
    "Behind|In Front|Dissolve|Add|Multiply|Normal|Overlay|Soft Light|Hard Light|Darken|Lighten|Difference|Hue|"
    "Saturation|Color|Luminosity|Multiply Alpha|Multiply Alpha Luma|Multiply Not Alpha|Multiply Not Alpha Luma|"
    "Additive Premul|Alpha Add|Color Dodge|Color Burn|Exclusion";

// Row k has id and position k + 1.
constexpr param_row kParams[] = {
    group("Grid"),                                                    // 1
    slider("Height", 2, 2000, 200, CK),                               // 2
    slider("Width", 2, 2000, 200, CK),                                // 3
    checkbox("Make Size Match Layer Size", false, CK),                // 4
    point("Position", 50, 50, C),                                     // 5
    angle("Rotation", C),                                             // 6
    slider("Rows", 1, 100, 20, CK),                                   // 7
    slider("Columns", 1, 100, 20, CK),                                // 8
    checkbox("Show Grid", false, CK),                                 // 9
    slider("Lines Width", 1, 20, 1, CK),                              // 10
    group_end(),                                                      // 11
    group("Producer Point"),                                          // 12
    point("Position", 50, 50, C),                                     // 13
    percent("Position Randomness", 0, C),                             // 14
    slider("Height", 2, 800, 20, C),                                  // 15
    slider("Width", 2, 800, 20, C),                                   // 16
    group_end(),                                                      // 17
    group("Square Setup"),                                            // 18
    checkbox("Lock Birth Attributes", true, CK),                      // 19
    popup("Unit", kUnitItems, 2, 1, CK),                              // 20
    angle("Rotation", C),                                             // 21
    angle("Direction", C),                                            // 22
    checkbox("Bi-Directional", false, C),                             // 23
    checkbox("Random Squares", true, C),                              // 24
    checkbox("Constrain along horz and vert axis", false, CK),        // 25
    checkbox("Outlines", true, CK),                                   // 26
    checkbox("Outlines Only", false, CK),                             // 27
    slider("Outline Width", 1, 200, 2, C),                            // 28
    percent("Outline Width Randomness", 0, C),                        // 29
    slider("Outline Jitter", 0, 1000, 0, C),                          // 30
    slider("Jitter Rate of Change", 1, 100, 0, C),                    // 31: default below the minimum, as stored
    percent("Jitter Rate of Change Randomness", 0, C),                // 32
    slider("Random Seed", 1, 2147483647, 456321, CK),                 // 33
    popup("Shape", kShapeItems, kShapeCount, 1, C | kSupervised | kConstant),  // 34
    group_end(),                                                      // 35
    group("Square Attribute"),                                        // 36
    slider("Minimum Width", 1, 800, 5, C),                            // 37
    slider("Maximum Width", 1, 800, 20, C),                           // 38
    percent("Width Randomness", 0, C),                                // 39
    slider("Minimum Height", 1, 800, 5, C),                           // 40
    slider("Maximum Height", 1, 800, 20, C),                          // 41
    percent("Height Randomness", 0, C),                               // 42
    float_slider("Birth Rate", 0, 100, 2.0f, C),                      // 43
    percent("Birth Rate Randomness", 0, C),                           // 44
    slider("LifeSpan", 1, 10000, 60, C),                              // 45
    percent("LifeSpan Randomness", 0, C),                             // 46
    float_slider("Speed", 0, 800, 3.0f, 0),                           // 47
    percent("Speed Randomness", 0, C),                                // 48
    float_slider("Horz Growth Speed", 0, 800, 3.0f, C),               // 49
    percent("Horz Growth Speed Randomness", 0, C),                    // 50
    float_slider("Vert Growth Speed", 0, 800, 3.0f, C),               // 51
    percent("Vert Growth Speed Randomness", 0, C),                    // 52
    slider("Spin Speed", -360, 360, 0, C),                            // 53
    percent("Spin Speed Randomness", 0, C),                           // 54
    checkbox("Squares can Overlap", true, CK),                        // 55
    checkbox("Squares can Overwrite", true, CK),                      // 56
    slider("Viscosity", 0, 100, 0, C),                                // 57
    percent("Viscosity Randomness", 0, C),                            // 58
    percent("Opacity", 100, C),                                       // 59
    percent("Opacity Randomness", 0, C),                              // 60
    slider("Fade In", 1, 1000, 5, C),                                 // 61
    percent("Fade In Randomness", 0, C),                              // 62
    slider("Fade Out", 1, 1000, 5, C),                                // 63
    percent("Fade Out Randomness", 0, C),                             // 64
    group_end(),                                                      // 65
    group("Color"),                                                   // 66
    checkbox("Use Color1", true, C),                                  // 67
    color("Color1", 255, 0, 0, C),                                    // 68
    percent("", 10, C | kSupervised),                                 // 69
    checkbox("Use Color2", true, C),                                  // 70
    color("Color2", 0, 255, 0, C),                                    // 71
    percent("", 35, C | kSupervised),                                 // 72
    checkbox("Use Color3", true, C),                                  // 73
    color("Color3", 0, 0, 255, C),                                    // 74
    percent("", 60, C | kSupervised),                                 // 75
    checkbox("Use Color4", true, C),                                  // 76
    color("Color4", 0, 0, 0, C),                                      // 77
    percent("", 85, C | kSupervised),                                 // 78
    no_data("Gradient"),                                              // 79
    checkbox("Take Color From Source", false, CK),                    // 80
    popup("Blend Modes", kBlendItems, kBlendModeCount, kDefaultBlendMode, CK),  // 81
    float_slider("Color Cycle Speed", 0, 1000, 1.0f, C),              // 82
    percent("Color Cycle Speed Randomness", 0, C),                    // 83
    checkbox("Randomly Take Color from Gradient", true, C),           // 84
    color("Outline Color", 255, 255, 255, C),                         // 85
    checkbox("Take Outline Color From Gradient", true, C),            // 86
    percent("Outline Gradient Offset", 5, C),                         // 87
    checkbox("Take Outline Color Randomly From Gradient", false, C),  // 88
    checkbox("Composite On Original", false, CK),                     // 89
    group_end(),                                                      // 90
    group("Grid Adherence"),                                          // 91
    slider("Horz Grid Adherence", 0, 400, 0, C),                      // 92
    percent("Horz Grid Adherence Randomness", 0, C),                  // 93
    slider("Vert Grid Adherence", 0, 400, 0, C),                      // 94
    percent("Vert Grid Adherence Randomness", 0, C),                  // 95
    percent("Grid Adherence Probobility", 50, C),                     // 96
    group_end(),                                                      // 97
};
// 97 rows make kParamCount 98, since index 0 belongs to the input layer. Group starts and ends are
// rows too and use up an index each. The check catches a row added or removed without a change of
// the count, but not two rows swapped.
static_assert(sizeof kParams / sizeof kParams[0] == kParamCount - 1, "one row per parameter after the input layer");

}  // namespace

// The steps run in order and the first host error ends the setup, so rand() is seeded only after
// both the parameters and the interface registration have been accepted.
PF_Err params_setup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*) {
  PF_Err err = add_params(in_data, kParams, 1);
  if (err != PF_Err_NONE) return err;
  // Includes the input layer, which the table does not list: 97 rows + 1 = 98.
  out_data->num_params = kParamCount;
  PF_CustomUIInfo info;
  // Only events is set below; zeroing the rest keeps stack garbage out of the sizes and alignments
  // the host also reads from this structure.
  std::memset(&info, 0, sizeof info);
  // Asks for events in the effect's own controls, where the gradient preview is drawn; ui_command
  // passes them on from PF_Cmd_EVENT.
  info.events = PF_CustomEFlag_EFFECT;
  err = in_data->inter.register_ui(in_data->effect_ref, &info);
  if (err != PF_Err_NONE) return err;
  // Every render draws its composite seed (Tessly's Dissolve pattern) from rand().
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  return PF_Err_NONE;
}

}  // namespace gridfx::tessly
