/*
 * Renders one frame: the colour stroke along a path, or one of the two gradient views. The entry
 * function picks the pixel depth from the output, and Render reads the settings, fills the
 * gradient and branches on the output view. For the stroke it prepares the background, shades the
 * pixels within the sampler's bounds in batches of columns, and then composites with the layer.
 * Errors travel as exceptions up to the entry function, where they become a host error code.
 */
#include "imagefx/Huetrail/huetrail_render.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "imagefx/Huetrail/curve_sampler.h"
#include "imagefx/Huetrail/fake_path.h"
#include "imagefx/Huetrail/gradient.h"
#include "imagefx/Huetrail/gradient_view.h"
#include "imagefx/Huetrail/huetrail_params.h"
#include "imagefx/Huetrail/render_settings.h"
#include "imagefx/common/errors/ae_exception.h"
#include "imagefx/common/worlds/ae_world.h"
#include "imagefx/common/worlds/blit_worlds.h"
#include "imagefx/common/errors/error_mapping.h"
#include "imagefx/common/host/host_info.h"
#include "imagefx/common/paths/path_object.h"
#include "imagefx/common/pixels/pixel_traits.h"
#include "imagefx/common/geometry/saturate.h"
#include "imagefx/common/host/iterate_items.h"
#include "imagefx/common/host/ui_ping.h"
#include "imagefx/common/worlds/world_transfer.h"
#include "platform/thread.h"

namespace {

template <typename P>
void FillWorld(PF_EffectWorld* world, const P& colour) {
  for (A_long y = 0; y < world->height; ++y) std::fill(WorldRow<P>(world, y), WorldRow<P>(world, y) + world->width, colour);
}

// "Draw on Black", "Draw on Clear" or a copy of the layer.
template <typename P>
void PrepareOutput(PF_EffectWorld* output, const PF_EffectWorld* input, RenderingStyle style) {
  using T = PixelTraits<P>;
  switch (style) {
    case RenderingStyle::kOnBlack:
      FillWorld(output, P{static_cast<typename T::Channel>(T::kMax), 0, 0, 0});
      break;
    case RenderingStyle::kOnClear:
      FillWorld(output, P{0, 0, 0, 0});
      break;
    case RenderingStyle::kOnImage:
      BlitWorlds(input, output, nullptr, 0, 0);
      break;
  }
}

// The stroke over the output and its composite with the layer.
template <typename P>
void StrokeRender(PF_InData* in_data, const RenderSettings& s, PathObject* path, Gradient& gradient,
                  PF_EffectWorld* input, PF_EffectWorld* output) {
  PrepareOutput<P>(output, input, s.renderingStyle);
  // Without a usable path the prepared background is the result; neither the blend nor the
  // transfer below is applied.
  if (path == nullptr || !path->CheckOut() || path->NumPoints() < 1) return;

  // Both worlds are the layer's size; should the host differ, only the common part is drawn.
  const std::int32_t width = std::min(input->width, output->width);
  const std::int32_t height = std::min(input->height, output->height);
  CurveSampler<P> sampler(in_data, s, path, &gradient, width, height);
  BBox r = sampler.Bounds();
  // The bounds are inclusive, hence the limits width - 1 and height - 1. A stroke wholly outside
  // the layer leaves an empty box, and the loops are skipped.
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, width - 1);
  r.bottom = std::min(r.bottom, height - 1);
  if (!r.Empty()) {
    // Columns in batches spread over the host's threads (each pixel is shaded from the
    // prepared output and the sampler alone, so the bytes are those of one thread), then the
    // progress of the batch's columns reported in order from this thread.
    gradient.SortedDots();  // sorted once here, not by the first pixels on several threads
    // Four columns per processor: 8 processors give batches of 32, and a box 100 columns wide is
    // split into 32, 32, 32 and 4.
    const std::int32_t batch = 4 * std::max<std::int32_t>(1, static_cast<std::int32_t>(platform::ProcessorCount()));
    for (std::int32_t x0 = r.left; x0 <= r.right; x0 += batch) {
      const std::int32_t count = std::min(batch, r.right - x0 + 1);
      // Items are counted from 0 within the batch, so x0 is added back. A column writes just its
      // own pixels, so the threads need no lock on the output.
      auto column = [&](A_long, A_long i) {
        const std::int32_t x = x0 + static_cast<std::int32_t>(i);
        for (std::int32_t y = r.top; y <= r.bottom; ++y) {
          P& pixel = WorldRow<P>(output, y)[x];
          pixel = sampler.Shade(x, y, pixel);
        }
      };
      // A failure stops the render here, with the earlier batches already written to the output.
      if (const PF_Err err = IterateItems(in_data, count, column)) throw AEException(err, "Huetrail: a column failed");
      for (std::int32_t x = x0; x < x0 + count; ++x) UIPing(in_data, x, input->width);
    }
  }

  if (s.transferMode == PF_Xfer_NONE) {
    // At 0 the output already holds the final picture, so the host call is skipped.
    if (s.composite > 0) {
      if (in_data->utils == nullptr || in_data->utils->blend == nullptr)
        throw AEException(PF_Err_INVALID_CALLBACK, "Blend no worky!! :(");
      // The host takes the ratio in 16.16, where 65536 stands for 1: a composite of 0.25 becomes
      // 16384.
      const PF_Fixed ratio = SaturateToInt(s.composite * 65536.0 + 0.5);
      if (PF_Err err = in_data->utils->blend(in_data->effect_ref, output, input, ratio, output))
        throw AEException(err, "Blend no worky!! :(");
    }
  } else {
    // The finished picture is saved first, because the layer is then copied over the output to
    // serve as the backdrop. The saved picture, background included, is transferred onto it.
    // Swapping the first two steps would lose the stroke.
    AEWorld stroke(in_data);
    stroke.CreateCopyOf(output);
    BlitWorlds(input, output, nullptr, 0, 0);
    WorldTransfer(in_data, stroke.World(), output, s.composite, s.transferMode, in_data->quality, nullptr);
  }
}

template <typename P>
void Render(PF_InData* in_data, PF_ParamDef* params[], PF_LayerDef* output) {
  PF_EffectWorld* input = &params[kInputLayer]->u.ld;
  if (input->data == nullptr || output == nullptr || output->data == nullptr)
    throw AEException(kAEErr_Framework, "AEWorld not initialized");
  if (output->width < 1 || output->height < 1 || input->width < 1 || input->height < 1) return;  // nothing to draw

  RenderSettings s = ReadRenderSettings(in_data, params, PF_WorldIsDeep(input));
  // The gradient keeps the address of s, so s has to be declared first and stay alive through the
  // drawing.
  Gradient gradient(&s);
  // The dots are added before the first lookup; inactive ones are dropped by AddDot, so the
  // gradient may end up empty and give transparent black.
  for (int k = 1; k <= kColorDots; ++k) gradient.AddDot(ReadColorDot(params, DotGroupPosition(k)));

  switch (s.outputView) {
    case OutputView::kNormal: {
      std::unique_ptr<PathObject> path;
      // A second, non-owning pointer to the point-mode path, needed to call Draw after path has
      // taken ownership. It stays null on a host with path parameters.
      FakePath* fake = nullptr;
      if (HostSupportsPaths()) {
        path = std::make_unique<AEpath>(in_data, params, kPath);
      } else {
        Array1D<PointVertex> vertices(kPointGroups, PointVertex{});
        // The six groups are passed on whether active or not; FakePath keeps the active ones.
        for (int k = 1; k <= kPointGroups; ++k) vertices.At(k - 1) = ReadPointVertex(params, PointGroupPosition(k));
        auto made = std::make_unique<FakePath>(std::move(vertices), s.closePath);
        fake = made.get();
        path = std::move(made);
      }
      StrokeRender<P>(in_data, s, path.get(), gradient, input, output);
      // Drawn after the composite, so the curve and its handles lie on top at full strength and
      // are not blended with the layer.
      if (fake != nullptr && s.showPath && fake->CheckOut()) {
        const double ds = (DownsampleFactor(in_data->downsample_y) + DownsampleFactor(in_data->downsample_x)) / 2;
        // The squares shrink with the preview resolution: a mean factor of 1 gives 6 pixels, 0.5
        // gives 3.
        fake->Draw(output, s.pathColor, SaturateToInt(ds * 6 + 0.5));
      }
      break;
    }
    // The two gradient views need no path and paint the whole output themselves, so the rendering
    // style and the composite settings have no effect on them.
    case OutputView::kVertical:
      DrawVerticalGradientView(in_data, output, gradient);
      break;
    case OutputView::kHorizontal:
      DrawGradientView(output, gradient);
      break;
  }
}

}  // namespace

PF_Err HuetrailRender(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output) noexcept {
  // The function is noexcept, so an exception that got past this wrapper would end the process;
  // the work therefore runs inside it.
  return CatchRenderErrors(out_data, [&]() -> PF_Err {
    if (in_data == nullptr || params == nullptr || params[kInputLayer] == nullptr)
      throw AEException(kAEErr_Framework, "AEWorld not initialized");
    // A null output takes the 8-bit branch, where Render rejects it with the framework error
    // before touching a pixel.
    if (output != nullptr && PF_WorldIsDeep(output))
      Render<PF_Pixel16>(in_data, params, output);
    else
      Render<PF_Pixel>(in_data, params, output);
    return PF_Err_NONE;
  });
}
