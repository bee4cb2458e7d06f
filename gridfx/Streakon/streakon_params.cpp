// Streakon's parameter table and its parameter setup.
#include "gridfx/Streakon/streakon_params.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "gridfx/common/param_table.h"

namespace streakon {

namespace {

// This flag alone leaves a parameter open to keyframes; run_simulation reads step values afresh at
// each time step.
constexpr A_long kCollapsed = PF_ParamFlag_START_COLLAPSED;                              // 32
// The added flag rules out keyframes, so the parameter has one value over the whole timeline.
constexpr A_long kConstant = PF_ParamFlag_START_COLLAPSED | PF_ParamFlag_CANNOT_TIME_VARY;  // 34
// The same number is one degree in read_degrees and one pixel in read_point.
constexpr double kFixedOne = 65536.0;  // 100 % in 16.16

// Popup values count from 1 in the order of the text, so Grid Space is 2, the value
// streakon_arena_estimate tests for. Reordering the items of a list would change the meaning of
// values already saved in projects.
constexpr const char* kLineUnits = "Pixel|Grid Space";
// None has to stay fourth in this list and the next, to match kDirectionNone.
constexpr const char* kVerticalLines = "Up|Down|Bi-Directional|None";
// Item numbers are not values of the direction enum: Right is item 1 here but dir_right is 3, and
// Up is item 1 above but dir_up is 0.
constexpr const char* kHorizontalLines = "Right|Left|Bi-Directional|None";
// The 25 items must agree with the count given in the table's popup row, whose default of 6
// selects Normal. The literals join into one string, so each piece but the last has to end with a
// bar.
constexpr const char* kBlendModes =
    "Behind|In Front|Dissolve|Add|Multiply|Normal|Overlay|Soft Light|Hard Light|Darken|Lighten|Difference|Hue|"
    "Saturation|Color|Luminosity|Multiply Alpha|Multiply Alpha Luma|Multiply Not Alpha|Multiply Not Alpha Luma|"
    "Additive Premul|Alpha Add|Color Dodge|Color Burn|Exclusion";

// Position 0 is the input layer; the table starts at 1.
constexpr gridfx::param_row kTable[param::count] = {
    {PF_Param_LAYER, "", 0, 0, 0, 0, nullptr, 0},
    gridfx::group("Grid"),                                              // 1
    gridfx::slider("Height", 2, 2000, 200, kConstant),                  // 2
    gridfx::slider("Width", 2, 2000, 200, kConstant),                   // 3
    gridfx::checkbox("Make Size Match Layer Size", false, kConstant),   // 4
    gridfx::point("Position", 50, 50, kConstant),                       // 5
    gridfx::angle("Rotation"),                                          // 6
    gridfx::slider("Rows", 1, 100, 20, kConstant),                      // 7
    gridfx::slider("Columns", 1, 100, 20, kConstant),                   // 8
    gridfx::checkbox("Show Grid", false, kConstant),                    // 9
    gridfx::slider("Lines Width", 1, 20, 1, kConstant),                 // 10
    gridfx::group_end(),                                                // 11
    gridfx::group("Producer Point"),                                    // 12
    gridfx::point("Position", 50, 50, kCollapsed),                      // 13
    gridfx::percent("Position Randomness", 0),                          // 14
    gridfx::slider("Height", 2, 800, 20),                               // 15
    gridfx::slider("Width", 2, 800, 20),                                // 16
    gridfx::group_end(),                                                // 17
    gridfx::group("Line Setup"),                                        // 18
    gridfx::checkbox("Lock Birth Attributes", true, kConstant),         // 19
    gridfx::popup("Line Unit", kLineUnits, 2, 1, kConstant),            // 20
    gridfx::checkbox("Random Lines", true, kCollapsed),                 // 21
    gridfx::popup("Vertical Lines", kVerticalLines, 4, 1, kCollapsed),  // 22
    gridfx::popup("Horizontal Lines", kHorizontalLines, 4, 1, kCollapsed),  // 23
    gridfx::checkbox("Straight Lines Only", false, kCollapsed),         // 24
    gridfx::checkbox("Line Wrapping", false, kConstant),                // 25
    gridfx::group_end(),                                                // 26
    gridfx::group("Line Attribute"),                                    // 27
    gridfx::slider("Minimum Length", 1, 800, 5),                        // 28
    gridfx::percent("Minimum Randomness", 0),                           // 29
    gridfx::slider("Maximum Length", 1, 800, 20),                       // 30
    gridfx::percent("Maximum Randomness", 0),                           // 31
    gridfx::float_slider("Birth Rate", 0, 100, 2),                      // 32
    gridfx::percent("Birth Rate Randomness", 0),                        // 33
    gridfx::slider("LifeSpan", 1, 10000, 60),                           // 34
    gridfx::percent("LifeSpan Randomness", 0),                          // 35
    gridfx::slider("Speed", 1, 800, 50),                                // 36
    gridfx::percent("Speed Randomness", 0),                             // 37
    gridfx::float_slider("Thickness", 1, 400, 3),                       // 38
    gridfx::percent("Thickness Randomness", 0),                         // 39
    gridfx::slider("Viscosity", 0, 100, 0),                             // 40
    gridfx::percent("Viscosity Randomness", 0),                         // 41
    gridfx::percent("Opacity", 100),                                    // 42
    gridfx::percent("Opacity Randomness", 0),                           // 43
    gridfx::slider("Fade In", 1, 1000, 5),                              // 44
    gridfx::percent("Fade In Randomness", 0),                           // 45
    gridfx::slider("Fade Out", 1, 1000, 5),                             // 46
    gridfx::percent("Fade Out Randomness", 0),                          // 47
    gridfx::slider("Corner Size", 0, 400, 4),                           // 48
    gridfx::percent("Corner Size Randomness", 0),                       // 49
    gridfx::angle("Arbitrary Direction"),                               // 50
    gridfx::slider("Arbitrary Speed", 0, 800, 0),                       // 51
    gridfx::percent("Arbitrary Speed Randomness", 0),                   // 52
    gridfx::group_end(),                                                // 53
    gridfx::group("Color"),                                             // 54
    gridfx::color("Start Color", 255, 255, 255),                        // 55
    gridfx::color("End Color", 255, 255, 255),                          // 56
    gridfx::checkbox("Ignore End Color", false, kConstant),             // 57
    gridfx::checkbox("Take Color From Source", false, kConstant),       // 58
    gridfx::popup("Blend Modes", kBlendModes, 25, 6, kConstant),        // 59
    gridfx::checkbox("Composite On Original", false, kConstant),        // 60
    gridfx::group_end(),                                                // 61
    gridfx::group("Grid Adherence"),                                    // 62
    gridfx::slider("Grid Adherence Amount", 0, 200, 0),                 // 63
    gridfx::percent("Grid Adherence Randomness", 0),                    // 64
    gridfx::percent("Grid Adherence Probability", 0),                   // 65
    gridfx::group_end(),                                                // 66
    gridfx::group("Turning Controls"),                                  // 67
    gridfx::percent("Turn Probability", 50),                            // 68
    gridfx::percent("Turn Randomness", 0),                              // 69
    gridfx::slider("Perpendicular Max Length", 1, 100, 5),              // 70
    gridfx::group_end(),                                                // 71
};

// Holds a raw value inside its row's limits, in the units the host delivers, before a reader
// scales it. A Rows value of 0 becomes 1 and 500 becomes 100; infinities end at the nearer limit.
double Clamp(double v, const gridfx::param_row& row) {
  // NaN compares false with both limits, so std::clamp would hand it back unchanged. The row's
  // default takes its place.
  if (std::isnan(v)) return row.dephault;
  return std::clamp(v, row.lo, row.hi);
}

}  // namespace

// An index such as -1 or 72 yields row 0 instead of reading past the table. That row's numbers are
// all 0, so a value clamped against it becomes 0.
const gridfx::param_row& param_table(int index) {
  return kTable[index >= 0 && index < param::count ? index : 0];
}

// The table's order fixes each parameter's position, and group starts and ends take positions too,
// which is why the param constants skip numbers such as 11 and 12. A row inserted in the middle
// would shift all that follow away from their constants and from the ids in saved projects.
PF_Err streakon_params_setup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*) {
  // Row 0 is left out because the host supplies the input layer itself; the last argument is the
  // position of the first row added.
  const PF_Err err = gridfx::add_params(in_data, std::span(kTable).subspan(1), 1);
  if (err != PF_Err_NONE) return err;
  // The count includes the input layer, hence 72 for 71 added rows. It is set only once the adding
  // has succeeded.
  out_data->num_params = param::count;
  return PF_Err_NONE;
}

// The index only selects the limits, so it must be the position def was taken from. The detour
// through double is exact for a 32-bit integer, and popups are read through the same union member
// as sliders.
int read_int(const PF_ParamDef& def, int index) {
  return static_cast<int>(Clamp(static_cast<double>(def.u.sd.value), param_table(index)));
}

// Any value other than 0 counts as ticked, so no row is needed to limit it.
bool read_bool(const PF_ParamDef& def) { return def.u.bd.value != 0; }

// The one reader whose raw value is floating point, and so the one that can meet NaN. Fractions
// survive: run_simulation turns the part of a birth rate after the point into a chance of one more
// line.
double read_float(const PF_ParamDef& def, int index) { return Clamp(def.u.fs_d.value, param_table(index)); }

// The raw value is a fraction of one, so 32768 gives 50. Truncation can lose a percent: 29 %
// stored as 19005 gives 1900500 / 65536 = 28.99…, read as 28.
int read_percent(const PF_ParamDef& def, int index) {
  // 64 bits keep the product with 100 from overflowing, which in 32 bits would happen from a raw
  // value of 21,474,837.
  const auto value = static_cast<int64_t>(Clamp(static_cast<double>(def.u.fd.value), param_table(index)));
  return static_cast<int>(value * 100 / 65536);
}

// Angles are not clamped or wrapped, so 450 degrees stays 450 and negative turns keep their sign.
double read_degrees(const PF_ParamDef& def) { return def.u.ad.value / kFixedOne; }

PF_Pixel read_color(const PF_ParamDef& def) { return def.u.cd.value; }

// Half resolution, 1 / 2, gives 0.5. Zero is tested in both terms because den divides here and a
// factor of 0 would divide in read_point.
double downsample_factor(const PF_RationalScale& scale) {
  if (scale.num == 0 || scale.den == 0) return 1.0;
  return static_cast<double>(scale.num) / static_cast<double>(scale.den);
}

// Each axis has its own factor, as the two may differ. At half resolution a raw x of 6,553,600 is
// 100 delivered pixels and becomes 200. The result is not clamped, so a point may lie outside the
// layer.
void read_point(const PF_ParamDef& def, const PF_InData* in_data, double* x, double* y) {
  *x = def.u.td.x_value / kFixedOne / downsample_factor(in_data->downsample_x);
  *y = def.u.td.y_value / kFixedOne / downsample_factor(in_data->downsample_y);
}

}  // namespace streakon
