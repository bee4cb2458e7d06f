// Filamo's parameter table, declared once as data, and its parameter setup.
#include "gridfx/Filamo/filamo_params.h"

#include <span>

#include "gridfx/common/param_table.h"

namespace filamo {

namespace {

// Holds Filamo's parameters as one constant table, registers them with the host, and reads typed
// values back out of the array passed to a call. A row's place in the table is its index in the
// param enum, and the readers take that same index, so rows and enum must change together. The
// array bound rejects a surplus row at compile time, but two swapped rows still compile and would
// make readers fetch the wrong parameter. The readers share one lookup that turns a missing entry
// into null, which each of them maps to zero.
constexpr A_long kConstant = PF_ParamFlag_START_COLLAPSED | PF_ParamFlag_CANNOT_TIME_VARY;  // 34

// Points default in percent of the layer.
constexpr gridfx::param_row kTable[param::count] = {
    {PF_Param_LAYER, "", 0, 0, 0, 0, nullptr, 0},
    gridfx::group("Grid"),                                              // 1
    gridfx::slider("Height", 2, 2000, 200, kConstant),                  // 2
    gridfx::slider("Width", 2, 2000, 200, kConstant),                   // 3
    gridfx::checkbox("Make Size Match Layer Size", true, kConstant),    // 4
    gridfx::point("Position", 50, 50),                                  // 5
    gridfx::angle("Rotation"),                                          // 6
    gridfx::slider("Rows", 0, 100, 4, kConstant),                       // 7
    gridfx::slider("Columns", 0, 100, 4, kConstant),                    // 8
    gridfx::checkbox("Show Grid", false, kConstant),                    // 9
    gridfx::point("Compression Center", 50, 50),                        // 10
    gridfx::slider("Line Compression", -100, 100, 0),                   // 11
    gridfx::percent("Line Spacing Randomness", 0),                      // 12
    gridfx::group_end(),                                                // 13
    gridfx::group("Lines"),                                             // 14
    gridfx::slider("Normal Line Width (NLW)", 1, 200, 2),               // 15
    gridfx::slider("NLW Randomness", 0, 2000, 0),                       // 16
    gridfx::slider("Stressed Line Width", -100, 100, 100),              // 17
    gridfx::slider("Distortion", 0, 100, 35),                           // 18
    gridfx::percent("Distortion Randomness", 0),                        // 19
    gridfx::color("Normal Color", 0, 0, 255),                           // 20
    gridfx::color("Stressed Color", 255, 0, 0),                         // 21
    gridfx::percent("Blend Amount", 50),                                // 22
    gridfx::percent("Opacity", 100),                                    // 23
    gridfx::percent("Opacity Randomness", 0),                           // 24
    gridfx::checkbox("Angular Lines", false, kConstant),                // 25
    gridfx::slider("Tolerance", 1, 20, 1),                              // 26
    gridfx::checkbox("Composite On Original", false, kConstant),        // 27
    gridfx::checkbox("Fast Draw", false, kConstant),                    // 28
    gridfx::group_end(),                                                // 29
    gridfx::group("Lines With Ends"),                                   // 30
    gridfx::checkbox("Lines Have Ends", false, kConstant),              // 31
    gridfx::checkbox("Lock Horizontal To Vertical", false, kConstant),  // 32
    gridfx::slider("Vertical Length", 0, 4000, 200),                    // 33
    gridfx::slider("Horizontal Length", 0, 4000, 200),                  // 34
    gridfx::slider("Length Randomness", 0, 2000, 0),                    // 35
    gridfx::point("Vertical Starting Point", 50, 10),                   // 36
    gridfx::point("Horizontal Starting Point", 10, 50),                 // 37
    gridfx::percent("Starting Point Randomness", 0),                    // 38
    gridfx::slider("Vertical Offset", -4000, 4000, 0),                  // 39
    gridfx::slider("Horizontal Offset", -4000, 4000, 0),                // 40
    gridfx::float_slider("Vertical Growth", 0, 100, 3),                 // 41
    gridfx::float_slider("Horizontal Growth", 0, 100, 3),               // 42
    gridfx::slider("Growth Randomness", 0, 2000, 0),                    // 43
    gridfx::checkbox("Line Wrapping", false, kConstant),                // 44
    gridfx::group_end(),                                                // 45
    gridfx::group("Ripples"),                                           // 46
    gridfx::percent("Frequency", 75),                                   // 47
    gridfx::percent("Frequency Randomness", 0),                         // 48
    gridfx::slider("Size", 1, 100, 15),                                 // 49
    gridfx::slider("Size Randomness", 0, 2000, 0),                      // 50
    gridfx::slider("Speed", 0, 100, 5),                                 // 51
    gridfx::slider("Speed Randomness", 0, 2000, 0),                     // 52
    gridfx::float_slider("Turbulance", 1, 7, 3),                        // 53
    gridfx::percent("Turbulance Randomness", 0),                        // 54
    gridfx::popup("Affect", "Vert Lines|Horz Lines|Both", 3, 3, kConstant),  // 55
    gridfx::slider("Random Seed", 1, 2147483647, 12345),                // 56
    gridfx::group_end(),                                                // 57
    gridfx::group("Displacement"),                                      // 58
    gridfx::checkbox("Use Displacement", false, kConstant),             // 59
    gridfx::angle("Angle of Displacement"),                             // 60
    gridfx::slider("Amount of Displacement", 0, 100, 3),                // 61
    gridfx::percent("Soften", 50),                                      // 62
    gridfx::group_end(),                                                // 63
};

// Covers a null array and a null slot, but does not check index against a length: callers must
// pass a param value that lies inside the array they hold.
PF_ParamDef* Entry(PF_ParamDef* params[], int index) { return params != nullptr ? params[index] : nullptr; }

}  // namespace

// The parameter array and layer arguments are unnamed because setup needs only the host's callback
// and the out-data.
PF_Err params_setup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*) {
  if (in_data == nullptr || out_data == nullptr || in_data->inter.add_param == nullptr) return PF_Err_INVALID_CALLBACK;
  // Row 0 stands for the input layer, which the host supplies itself, so it is skipped and
  // numbering starts at 1.
  const PF_Err err = gridfx::add_params(in_data, std::span(kTable).subspan(1), 1);
  if (err != PF_Err_NONE) return err;
  // Reached only once the rows are accepted. The count includes the input layer: 63 added rows
  // plus 1 gives 64.
  out_data->num_params = param::count;
  return PF_Err_NONE;
}

// Reads the slider member for check boxes and popups too, which relies on their values sitting at
// the same place in the union. A missing popup gives 0, which matches no affect_value, as those
// start at 1.
int int_value(PF_ParamDef* params[], int index) {
  const PF_ParamDef* p = Entry(params, index);
  return p != nullptr ? p->u.sd.value : 0;
}

PF_Fixed fixed_value(PF_ParamDef* params[], int index) {
  const PF_ParamDef* p = Entry(params, index);
  if (p == nullptr) return 0;
  // Angles keep their value in a different union member from fixed sliders, so the type picks the
  // member. Both are 16.16: an angle of 90 degrees comes back as 5898240.
  return p->param_type == PF_Param_ANGLE ? p->u.ad.value : p->u.fd.value;
}

// The float slider already stores a floating-point number, so unlike the fixed readers nothing is
// scaled here.
double float_value(PF_ParamDef* params[], int index) {
  const PF_ParamDef* p = Entry(params, index);
  return p != nullptr ? p->u.fs_d.value : 0.0;
}

// The fixed value is a fraction where 65536 means 100 percent: 49152 × 100 / 65536 gives 75.
// Multiplying by 100.0 first moves the sum into double, so a large fixed value cannot overflow 32
// bits.
double percent_value(PF_ParamDef* params[], int index) { return fixed_value(params, index) * 100.0 / 65536.0; }

// A missing check box reads as unchecked, whatever default its table row has.
bool checked(PF_ParamDef* params[], int index) { return int_value(params, index) != 0; }

PF_Pixel color_value(PF_ParamDef* params[], int index) {
  const PF_ParamDef* p = Entry(params, index);
  // The fallback has alpha 0 as well as black channels.
  return p != nullptr ? p->u.cd.value : PF_Pixel{0, 0, 0, 0};
}

// Both outputs are written even when the entry is missing, so callers need not initialise them.
// Dividing by a double keeps the subpixel part: 98304 becomes 1.5.
void point_value(PF_ParamDef* params[], int index, double* x, double* y) {
  const PF_ParamDef* p = Entry(params, index);
  *x = p != nullptr ? p->u.td.x_value / 65536.0 : 0.0;
  *y = p != nullptr ? p->u.td.y_value / 65536.0 : 0.0;
}

}  // namespace filamo
