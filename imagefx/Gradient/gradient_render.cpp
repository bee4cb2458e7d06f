#include "imagefx/Gradient/gradient_render.h"

#include <algorithm>

#include "imagefx/Gradient/gradient_settings.h"
#include "imagefx/Gradient/gradient_shape.h"
#include "imagefx/Gradient/tone_adjust.h"
#include "imagefx/common/errors/ae_exception.h"
#include "imagefx/common/worlds/ae_world.h"
#include "imagefx/common/host/host_info.h"
#include "imagefx/common/pixels/pixel_traits.h"

namespace {

constexpr A_long kCompositeSeed = 3735435;

template <typename P>
PF_Err GradientPixel(void* refcon, A_long x, A_long y, P* /*in*/, P* out) {
  static_cast<const GradientShape*>(refcon)->WritePixel<P>(x, y, out);
  return PF_Err_NONE;
}

// The framework's own pass over area of dst, in rows, for the host whose iteration is not
// used: asks for abort and reports progress once per row.
template <typename P>
PF_Err IterateRows(PF_InData* in_data, const PF_Rect& area, void* refcon, PF_EffectWorld* dst) {
  const A_long rows = area.bottom - area.top;
  for (A_long y = area.top; y < area.bottom; ++y) {
    if (in_data->inter.abort != nullptr) {
      if (const PF_Err err = in_data->inter.abort(in_data->effect_ref)) return err;
    }
    P* row = WorldRow<P>(dst, y);
    for (A_long x = area.left; x < area.right; ++x) {
      P in{};
      if (const PF_Err err = GradientPixel<P>(refcon, x, y, &in, row + x)) return err;
    }
    if (in_data->inter.progress != nullptr) {
      if (const PF_Err err = in_data->inter.progress(in_data->effect_ref, y - area.top + 1, rows)) return err;
    }
  }
  return PF_Err_NONE;
}

PF_Err DrawGradient(PF_InData* in_data, const GradientShape& shape, PF_EffectWorld* input, const PF_Rect& area,
                    PF_EffectWorld* target) {
  void* refcon = const_cast<GradientShape*>(&shape);
  const A_long rows = area.bottom - area.top;
  PF_UtilCallbacks* utils = in_data->utils;
  // The source only gives the host's iteration a world of the target's depth; the pixel
  // function never reads it.
  PF_EffectWorld* source = input != nullptr && input->data != nullptr && PF_WorldIsDeep(input) == PF_WorldIsDeep(target)
                               ? input
                               : nullptr;
  if (PF_WorldIsDeep(target)) {
    if (utils->iterate16 == nullptr) return PF_Err_INVALID_CALLBACK;
    return utils->iterate16(in_data, 0, rows, source, &area, refcon, GradientPixel<PF_Pixel16>, target);
  }
  if (HostApplicationId() == PF_FourCC("KeyG")) return IterateRows<PF_Pixel>(in_data, area, refcon, target);
  if (utils->iterate == nullptr) return PF_Err_INVALID_CALLBACK;
  return utils->iterate(in_data, 0, rows, source, &area, refcon, GradientPixel<PF_Pixel>, target);
}

// The output's extent hint, inside the output.
PF_Rect RenderArea(const PF_LayerDef* output) {
  PF_Rect r = output->extent_hint;
  r.left = std::max<A_long>(r.left, 0);
  r.top = std::max<A_long>(r.top, 0);
  r.right = std::min<A_long>(r.right, output->width);
  r.bottom = std::min<A_long>(r.bottom, output->height);
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

PF_Err Render(PF_InData* in_data, PF_ParamDef* params[], PF_LayerDef* output) {
  PF_UtilCallbacks* utils = in_data->utils;
  if (utils == nullptr || utils->copy == nullptr || utils->fill == nullptr || utils->transfer_rect == nullptr)
    return PF_Err_INVALID_CALLBACK;
  const bool deep = PF_WorldIsDeep(output);
  const GradientSettings settings = ReadGradientSettings(in_data, params, deep);
  PF_EffectWorld* input = &params[kGradInput]->u.ld;
  const PF_Rect area = RenderArea(output);
  const bool no_stops = settings.stops.Count() == 0;

  // Only the extent is rendered: the layer is copied and the output cleared there alone.
  if (settings.composite && no_stops) return utils->copy(in_data->effect_ref, input, output, &area, &area);
  if (no_stops) return utils->fill(in_data->effect_ref, nullptr, &area, output);

  AEWorld gradient(in_data);
  PF_EffectWorld* target = output;
  if (settings.composite) {
    // The output's size, so that its extent always lies inside the gradient's world.
    gradient.Create(output->width, output->height, deep);
    if (const PF_Err err = utils->copy(in_data->effect_ref, input, output, &area, &area)) return err;
    target = gradient.World();
  }

  const GradientShape shape(settings, utils->ansi.hypot);
  if (const PF_Err err = DrawGradient(in_data, shape, input, area, target)) return err;
  if (!settings.composite) return PF_Err_NONE;

  // The pixel functions wrote straight colour, and the host's worlds hold straight colour:
  // the gradient goes over the layer flagged straight on every host, 'KeyG' included, with
  // no un-premultiply first (which would divide straight colour by its alpha a second time).
  PF_CompositeMode comp{};
  comp.xfer = settings.transfer;
  comp.rand_seed = kCompositeSeed;
  comp.opacity = 255;
  comp.opacity_16 = 0x8000;
  comp.rgb_only = false;
  const PF_Err err = utils->transfer_rect(in_data->effect_ref, PF_Quality_HI, PF_MF_Alpha_STRAIGHT, PF_Field_FRAME,
                                          &area, gradient.World(), &comp, nullptr, area.left, area.top, output);
  if (err != PF_Err_NONE) return err;
  gradient.Release();
  return PF_Err_NONE;
}

}  // namespace

PF_Err GradientRender(PF_InData* in_data, PF_OutData* /*out_data*/, PF_ParamDef* params[], PF_LayerDef* output) {
  if (in_data == nullptr || params == nullptr || output == nullptr || output->data == nullptr)
    return PF_Err_BAD_CALLBACK_PARAM;
  for (A_long i = 0; i < kGradParamCount; ++i)
    if (params[i] == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  // A host result comes back as it is, without a message of ours; anything else (an
  // allocation failure among them) is the entry's to map.
  try {
    return Render(in_data, params, output);
  } catch (const AEException& e) {
    return e.code;
  }
}
