// The pass-through grid: the input layer's pixels copied into the output, row by row.
#include "gridfx/common/pass_through_grid.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace gridfx {

PF_Err pass_through_grid::render(PF_InData*, PF_OutData*, PF_ParamDef* params[], PF_LayerDef* output) {
  if (params == nullptr || params[0] == nullptr || output == nullptr || output->data == nullptr) return PF_Err_NONE;
  const PF_LayerDef& input = params[0]->u.ld;
  if (input.data == nullptr || PF_WorldIsDeep(&input) != PF_WorldIsDeep(output)) return PF_Err_NONE;
  const int64_t pixel = PF_WorldIsDeep(output) ? sizeof(PF_Pixel16) : sizeof(PF_Pixel);
  const int64_t width = std::min(input.width, output->width);
  const int64_t height = std::min(input.height, output->height);
  if (width <= 0 || height <= 0) return PF_Err_NONE;
  for (int64_t y = 0; y < height; ++y) {
    std::memcpy(static_cast<char*>(output->data) + y * output->rowbytes,
                static_cast<const char*>(input.data) + y * input.rowbytes, static_cast<size_t>(width * pixel));
  }
  return PF_Err_NONE;
}

PF_Err input_layer_params_setup(PF_InData*, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*) {
  out_data->num_params = 1;
  return PF_Err_NONE;
}

double no_arena_estimate(PF_InData*, PF_ParamDef*[]) { return 0.0; }

}  // namespace gridfx
