// Tessly's user-interface commands: a changed "Shape" enables the outline parameters for
// the shapes that have outlines (any other supervised change redraws the gradient preview),
// UPDATE_PARAMS_UI acts as a change of "Shape", and EVENT draws the preview.
#pragma once

#include "hostapi/pf_effect.h"

namespace gridfx::tessly {

PF_Err ui_command(PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output,
                  void* extra);

// True for the shapes whose outline parameters are in use: Square, Slanted, Diamond and the
// polygons of 3, 5, 8 and 32 sides.
bool shape_has_outline(A_long shape_value);

}  // namespace gridfx::tessly
