/*
 * Sizes the output buffer for the band before a render. It leaves size and origin alone when
 * expansion is off or the mask is missing, closed or without segments, and the render deals with
 * such a mask itself. ExpandedBufferRect must get the same arguments here as in the render, or the
 * drawing would shift against the origin set here.
 */
#include "imagefx/Bendwick/bendwick_frame_setup.h"

#include "imagefx/Bendwick/bendwick_params.h"
#include "imagefx/Bendwick/expanded_buffer.h"
#include "imagefx/Bendwick/rotate_world.h"
#include "imagefx/common/worlds/ae_world.h"
#include "imagefx/common/errors/error_mapping.h"
#include "imagefx/common/paths/path_object.h"

PF_Err BendwickFrameSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[]) {
  return CatchRenderErrors(out_data, [&]() -> PF_Err {
    AEWorld source(in_data);
    source.CheckoutLayer(params, kWarpedLayer);
    if (source.Empty()) source.Attach(&params[kInputLayer]->u.ld, false);
    source.CheckInitialized();

    const BendwickSettings settings = ReadBendwickSettings(params);
    if (!settings.expand) return PF_Err_NONE;

    AEpath mask(in_data, params, kPath);
    if (!mask.CheckOut() || !mask.IsOpen() || mask.NumSegments() < 1) return PF_Err_NONE;
    BezierPath path(&mask);
    const RotateWorld view(in_data, source.World(), settings.rotation);
    const PixelRect r =
        ExpandedBufferRect(path, view.Height(), settings.stretch, settings.combine, params[kInputLayer]->u.ld);
    // The rectangle's edges are inclusive: left -20 and right 119 raise origin.h by 20 and give a
    // width of 140.
    out_data->origin.h = static_cast<A_short>(out_data->origin.h - r.left);
    out_data->origin.v = static_cast<A_short>(out_data->origin.v - r.top);
    out_data->width = r.right - r.left + 1;
    out_data->height = r.bottom - r.top + 1;
    return PF_Err_NONE;
  });
}
