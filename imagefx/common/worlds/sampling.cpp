#include "imagefx/common/worlds/sampling.h"

#include <cstdint>
#include <limits>

#include "imagefx/common/errors/ae_exception.h"

namespace {

constexpr PF_Fixed kHalfPixel = 0x8000;

// x − ½ pixel, saturated at the bottom of the 16.16 range.
PF_Fixed ShiftToHost(PF_Fixed v) {
  std::int64_t shifted = static_cast<std::int64_t>(v) - kHalfPixel;
  if (shifted < std::numeric_limits<PF_Fixed>::min()) return std::numeric_limits<PF_Fixed>::min();
  return static_cast<PF_Fixed>(shifted);
}

template <typename P, typename Fn>
void Sample(PF_InData* in_data, Fn PF_UtilCallbacks::*member, PF_Fixed x, PF_Fixed y, const PF_SampPB* params,
            P* out, const char* message) {
  if (in_data == nullptr || in_data->utils == nullptr || in_data->utils->*member == nullptr)
    throw AEException(kAEErr_Framework, message);
  PF_Err err = (in_data->utils->*member)(in_data->effect_ref, ShiftToHost(x), ShiftToHost(y), params, out);
  if (err != PF_Err_NONE) throw AEException(err, message);
}

constexpr const char* kPointError = "PointSample: Point Sample error";
constexpr const char* kAreaError = "AreaSample: Area Sample error";

}  // namespace

void PointSample8(PF_InData* in_data, PF_Fixed x, PF_Fixed y, const PF_SampPB* params, PF_Pixel* out) {
  Sample(in_data, &PF_UtilCallbacks::subpixel_sample, x, y, params, out, kPointError);
}
void PointSample16(PF_InData* in_data, PF_Fixed x, PF_Fixed y, const PF_SampPB* params, PF_Pixel16* out) {
  Sample(in_data, &PF_UtilCallbacks::subpixel_sample16, x, y, params, out, kPointError);
}
void AreaSample8(PF_InData* in_data, PF_Fixed x, PF_Fixed y, const PF_SampPB* params, PF_Pixel* out) {
  Sample(in_data, &PF_UtilCallbacks::area_sample, x, y, params, out, kAreaError);
}
void AreaSample16(PF_InData* in_data, PF_Fixed x, PF_Fixed y, const PF_SampPB* params, PF_Pixel16* out) {
  Sample(in_data, &PF_UtilCallbacks::area_sample16, x, y, params, out, kAreaError);
}
