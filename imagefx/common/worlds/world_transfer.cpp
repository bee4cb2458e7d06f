#include "imagefx/common/worlds/world_transfer.h"

#include "imagefx/common/errors/ae_exception.h"

namespace {
constexpr const char* kTransferFailed = "AEWorld Transfer no worky!! :(";
}  // namespace

PF_CompositeMode WorldTransferMode(const PF_EffectWorld* source, double t, PF_TransferMode mode) noexcept {
  if (!(t >= 0.0)) t = 0.0;  // NaN too
  if (t > 1.0) t = 1.0;
  PF_CompositeMode comp{};
  // The host knows no "no mode": "Normal" is the source over the destination.
  comp.xfer = mode == PF_Xfer_NONE ? PF_Xfer_IN_FRONT : mode;
  comp.rand_seed = 0;
  comp.rgb_only = false;
  if (source != nullptr && PF_WorldIsDeep(source))
    comp.opacity_16 = static_cast<A_u_short>(32768.0 - t * 32768.0);
  else
    comp.opacity = static_cast<A_u_char>(255.0 - t * 255.0);
  return comp;
}

void WorldTransfer(PF_InData* in_data, const PF_EffectWorld* source, PF_EffectWorld* destination, double t,
                   PF_TransferMode mode, PF_Quality quality, const PF_Rect* rect) {
  if (source == nullptr || destination == nullptr || source->width != destination->width ||
      source->height != destination->height)
    throw AEException(kAEErr_Framework, "Worlds do not have the same dimensions.  Cannot do transfer");
  if (in_data == nullptr || in_data->utils == nullptr || in_data->utils->transfer_rect == nullptr)
    throw AEException(PF_Err_INVALID_CALLBACK, kTransferFailed);
  const PF_CompositeMode comp = WorldTransferMode(source, t, mode);
  const A_long dest_x = rect != nullptr ? rect->left : 0;
  const A_long dest_y = rect != nullptr ? rect->top : 0;
  const PF_Err err = in_data->utils->transfer_rect(in_data->effect_ref, quality, PF_MF_Alpha_STRAIGHT, PF_Field_FRAME,
                                                   rect, source, &comp, nullptr, dest_x, dest_y, destination);
  if (err != PF_Err_NONE) throw AEException(err, kTransferFailed);
}
