/*
 * Turns the host's parameter records into the plain numbers, flags and enums of one render.
 * Fixed-point and popup values go through two small helpers, and the stroke width is also scaled
 * to the render's resolution.
 */
#include "imagefx/Huetrail/render_settings.h"

#include "imagefx/Huetrail/huetrail_params.h"
#include "imagefx/common/host/host_info.h"
#include "imagefx/common/worlds/transfer_modes.h"

namespace {

// 16.16 fixed point: a stored 1310720 reads as 20.0.
double FixedValue(PF_ParamDef* params[], A_long i) { return params[i]->u.fd.value / 65536.0; }
// 0-based popup choice held inside 0..count − 1.
int Choice(PF_ParamDef* params[], A_long i, int count) {
  // Host popups count from 1. Clamping keeps the enum casts below within their declared values:
  // with count 3, a stored 3 gives 2 and so does 7.
  const A_long v = params[i]->u.pd.value - 1;
  return v < 0 ? 0 : (v >= count ? count - 1 : static_cast<int>(v));
}

}  // namespace

double DownsampleFactor(const PF_RationalScale& scale) {
  if (scale.den == 0) return 1.0;
  return static_cast<double>(scale.num) / static_cast<double>(scale.den);
}

RenderSettings ReadRenderSettings(const PF_InData* in_data, PF_ParamDef* params[], bool deep) {
  RenderSettings s;
  // One factor serves both axes: 1/2 and 1/4 average to 0.375, so a width of 20 gives a half width
  // of 3.75.
  const double ds = (DownsampleFactor(in_data->downsample_y) + DownsampleFactor(in_data->downsample_x)) / 2.0;
  s.halfWidth = FixedValue(params, kLineWidth) * 0.5 * ds;
  s.falloff = FixedValue(params, kFalloff) * 0.01;
  s.repeatStyle = static_cast<RepeatStyle>(Choice(params, kRepeatStyle, 2));
  // The shift drops the fraction, so 2.75 reads as 2.
  s.repeats = static_cast<int>(params[kRepeats]->u.fd.value >> 16);
  s.interpolation = static_cast<Interpolation>(Choice(params, kInterpolation, 3));
  s.renderingStyle = static_cast<RenderingStyle>(Choice(params, kRenderingStyle, 3));
  s.composite = FixedValue(params, kCompositeOriginal) * 0.01;
  s.transferMode = TransferModeFromPopup(params[kOriginalTransfer]->u.pd.value - 1);
  s.gradientMode = static_cast<GradientMode>(Choice(params, kGradientMode, 3));
  s.offset = FixedValue(params, kGradientOffset) * 0.01;
  s.wrap = params[kWrapGradient]->u.bd.value != 0;
  s.endStyle = static_cast<EndStyle>(Choice(params, kEndPointStyle, 2));
  s.outputView = static_cast<OutputView>(Choice(params, kOutputView, 3));
  // With path support these three records are not read and the defaults stay.
  if (!HostSupportsPaths()) {
    const PF_Pixel c = params[kPathColor]->u.cd.value;
    s.pathColor = deep ? AEColor(Convert8To16(c)) : AEColor(c);
    s.showPath = params[kShowPath]->u.bd.value != 0;
    s.closePath = params[kClosePath]->u.bd.value != 0;
  }
  return s;
}
