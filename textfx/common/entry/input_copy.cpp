/*
 * Checks that both worlds hold pixels of the same depth, then hands the copy to the host's
 * callback or, without one, copies the area common to both worlds row by row.
 */
#include "textfx/common/entry/input_copy.h"

#include <algorithm>
#include <cstring>

namespace Qor {
namespace {

int64_t PixelBytes(const PF_LayerDef* world) { return PF_WorldIsDeep(world) ? sizeof(PF_Pixel16) : sizeof(PF_Pixel); }

}  // namespace

PF_Err CopyInputToOutput(PF_InData* in_data, PF_LayerDef* input, PF_LayerDef* output) {
  if (input == nullptr || output == nullptr || input->data == nullptr || output->data == nullptr ||
      PF_WorldIsDeep(input) != PF_WorldIsDeep(output))
    return PF_Err_BAD_CALLBACK_PARAM;
  if (in_data->utils != nullptr && in_data->utils->copy != nullptr)
    return in_data->utils->copy(in_data->effect_ref, input, output, &in_data->extent_hint, &in_data->extent_hint);
  const A_long width = std::min(input->width, output->width);
  const A_long height = std::min(input->height, output->height);
  if (width <= 0 || height <= 0) return PF_Err_NONE;
  // Only pixels are copied, not row padding: a deep row 100 pixels wide has 100 * 8 = 800 bytes,
  // while each world steps by its own rowbytes, which may be larger.
  const size_t row_bytes = static_cast<size_t>(width * PixelBytes(input));
  for (A_long y = 0; y < height; ++y) {
    const auto* src = static_cast<const unsigned char*>(input->data) + static_cast<int64_t>(y) * input->rowbytes;
    auto* dst = static_cast<unsigned char*>(output->data) + static_cast<int64_t>(y) * output->rowbytes;
    std::memcpy(dst, src, row_bytes);
  }
  return PF_Err_NONE;
}

}  // namespace Qor
