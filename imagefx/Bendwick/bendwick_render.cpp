/*
 * Draws one frame: it picks the source layer, checks the mask, clears the output and lets a warp
 * engine draw into it through two views. One view turns the source, the other lets the engines
 * work in layer coordinates wherever the output's top-left pixel lies. Bad masks and the early end
 * leave Render as exceptions, so BendwickRender runs it inside CatchRenderErrors. The clear has to
 * precede the engine, since the Bézier engine leaves pixels off the band unwritten.
 */
#include "imagefx/Bendwick/bendwick_render.h"

#include <cmath>

#include "imagefx/Bendwick/bendwick_params.h"
#include "imagefx/Bendwick/bezier_warp_engine.h"
#include "imagefx/Bendwick/expanded_buffer.h"
#include "imagefx/Bendwick/offset_world.h"
#include "imagefx/Bendwick/rotate_world.h"
#include "imagefx/Bendwick/linear_warp/linear_warp_engine.h"
#include "imagefx/common/errors/ae_exception.h"
#include "imagefx/common/worlds/ae_world.h"
#include "imagefx/common/worlds/blit_worlds.h"
#include "imagefx/common/errors/error_mapping.h"
#include "imagefx/common/paths/path_object.h"
#include "imagefx/common/memory/ae_object_auto_pointer.h"

namespace {

constexpr const char* kOpenPathMessage =
    "You must specify an open path (a line) for Bendwick to work correctly.\nSee the documentation for more details.";
constexpr const char* kTwoVerticesMessage =
    "The selected path must have at least 2 verticies for Bendwick to work correctly.\nSee the documentation for more "
    "details.";

AEColor WireframeColour(bool deep) {
  // Opaque red at full scale, in the depth of the output.
  if (deep) return AEColor(PF_Pixel16{PF_MAX_CHAN16, PF_MAX_CHAN16, 0, 0});
  return AEColor(PF_Pixel{PF_MAX_CHAN8, PF_MAX_CHAN8, 0, 0});
}

// The output laid over the input layer, which keeps its place: (ox, oy) is the layer point
// at the output's top-left pixel.
void CombineWithInput(PF_InData* in_data, PF_EffectWorld* output, const PF_EffectWorld* input, A_long ox, A_long oy) {
  // A scratch world is needed because output is both the upper layer and the destination. With ox
  // = -20 the input's left column lands at x = 20.
  AEWorld under(in_data, output->width, output->height, PF_WorldIsDeep(output));
  under.Fill(AEColor());
  under.BlitFrom(input, -ox, -oy);
  under.CompositeFrom(output, nullptr, 0, 0);
  BlitWorlds(under.World(), output, nullptr, 0, 0);
}

PF_Err Render(PF_InData* in_data, PF_ParamDef* params[], PF_LayerDef* output) {
  AEWorld source(in_data);
  source.CheckoutLayer(params, kWarpedLayer);
  if (source.Empty()) source.Attach(&params[kInputLayer]->u.ld, false);
  source.CheckInitialized();
  const BendwickSettings settings = ReadBendwickSettings(params);

  AEpath mask(in_data, params, kPath);
  BezierPath path(&mask);
  AEWorld out(in_data, output, false);
  if (!mask.CheckOut()) {
    // Without a path the source is copied unwarped, and the throw skips rotation, expansion and
    // combining.
    out.BlitFrom(source, 0, 0);
    throw AEFinish();
  }
  if (!mask.IsOpen()) throw AEException(kAEErr_Framework, kOpenPathMessage);
  if (mask.NumSegments() < 1) throw AEException(kAEErr_Framework, kTwoVerticesMessage);

  out.Fill(AEColor());
  // A warped layer without pixels or a path without length leaves nothing to warp: the
  // output stays clear (and shows the input when combining).
  const bool drawable = source.Width() > 0 && source.Height() > 0 && std::isfinite(path.Length()) &&
                        path.Length() > 0 && settings.share > 0;

  RotateWorld view(in_data, source.World(), settings.rotation);
  A_long ox = 0, oy = 0;
  // The arguments match those of the frame setup, so ox and oy fit the buffer that was sized
  // there. Without expansion both stay 0, and output and layer coordinates agree.
  if (settings.expand) {
    BezierPath bounds_path(&mask);
    const PixelRect r = ExpandedBufferRect(bounds_path, view.Height(), settings.stretch, settings.combine,
                                           params[kInputLayer]->u.ld);
    ox = r.left;  // with combine, already at most 0
    oy = r.top;
  }
  OffsetWorld target(in_data, output, ox, oy);

  int mode = settings.view;
  // Low host quality downgrades just the high-quality view; both wireframe views are kept.
  if (in_data->quality == PF_Quality_LO && mode == 1) mode = 0;
  // place slides a section of fixed length between the path's ends: share 0.4 with place 0.5 gives
  // 0.3..0.7, and with place 1 gives 0.6..1.
  const double start = (1 - settings.share) * settings.place;
  const double end = start + settings.share;

  if (drawable) {
    AEObjectAutoPointer<WarperInterface> engine;
    if (settings.method == 2) {
      // The last argument is half the band's height in pixels: a view 200 high at stretch 0.5
      // gives 50 on either side of the path.
      engine.Reset(new BezierWarpEngine(in_data, path, 1, start, end, view.Height() * 0.5 * settings.stretch));
    } else {
      auto* linear = new LinearWarpEngine(settings.columns, settings.rows, mode, view);
      engine.Reset(linear);
      linear->Build(in_data, view, path, start, end, settings.stretch, target);
    }
    const AEColor colour = WireframeColour(PF_WorldIsDeep(output));
    switch (mode) {
      case 0: engine->RenderLow(in_data, view, target); break;
      case 1: engine->RenderHigh(in_data, view, target); break;
      case 3:
        engine->RenderLow(in_data, view, target);
        // The settings count grid points while Wireframe takes intervals, so 10 columns are passed
        // as 9.
        engine->Wireframe(in_data, view, target, colour, settings.columns - 1, settings.rows - 1);
        break;
      default: engine->Wireframe(in_data, view, target, colour, settings.columns - 1, settings.rows - 1); break;
    }
  }

  if (settings.combine) CombineWithInput(in_data, output, &params[kInputLayer]->u.ld, ox, oy);
  return PF_Err_NONE;
}

}  // namespace

PF_Err BendwickRender(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output) {
  return CatchRenderErrors(out_data, [&]() -> PF_Err { return Render(in_data, params, output); });
}
