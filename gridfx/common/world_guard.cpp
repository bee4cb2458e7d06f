// World guard over new_world and dispose_world.
#include "gridfx/common/world_guard.h"

namespace gridfx {

PF_Err world_guard::make(A_long width, A_long height, A_long flags) {
  dispose();
  if (in_data_ == nullptr || in_data_->utils == nullptr || in_data_->utils->new_world == nullptr)
    return PF_Err_INVALID_CALLBACK;
  const PF_Err err = in_data_->utils->new_world(in_data_->effect_ref, width, height, flags, &world_);
  made_ = err == PF_Err_NONE;
  return err;
}

void world_guard::dispose() noexcept {
  if (!made_) return;
  made_ = false;
  if (in_data_->utils->dispose_world != nullptr) in_data_->utils->dispose_world(in_data_->effect_ref, &world_);
}

}  // namespace gridfx
