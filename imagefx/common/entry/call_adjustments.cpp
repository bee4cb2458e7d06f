#include "imagefx/common/entry/call_adjustments.h"

#include "imagefx/common/host/host_info.h"

CallAdjustments::CallAdjustments(PF_InData* in_data, const PF_LayerDef* output, ExtentEdges edges)
    : in_data_(in_data), extent_(in_data->extent_hint) {
  if ((in_data->pre_effect_source_origin_x != 0 || in_data->pre_effect_source_origin_y != 0) && output != nullptr) {
    const A_long last = edges == ExtentEdges::kInclusive ? 1 : 0;
    in_data->extent_hint = PF_Rect{0, 0, output->width - last, output->height - last};
  }
  if (HostApplicationId() == PF_FourCC("KeyG") && in_data->quality == PF_Quality_LO) {
    downsampled_ = true;
    ds_x_ = in_data->downsample_x;
    ds_y_ = in_data->downsample_y;
    in_data->downsample_x = PF_RationalScale{1, 2};
    in_data->downsample_y = PF_RationalScale{1, 2};
  }
}

CallAdjustments::~CallAdjustments() {
  if (downsampled_) {
    in_data_->downsample_x = ds_x_;
    in_data_->downsample_y = ds_y_;
  }
  in_data_->extent_hint = extent_;
}
