/*
 * Draws one frame of the tiled pattern, or a preview of the crop. The full path blackens the
 * output, picks a source tile, then scales, crops and borders it as the settings ask, lays it over
 * the output with blended seams and finally mixes in the input layer. Each stage makes a new world
 * and moves the tile pointer to it, so all those worlds must live until the pattern is drawn.
 * Failures travel as exceptions up to the entry point, which turns them into the returned error.
 */
#include "imagefx/Mosavel/mosavel_render.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

#include "imagefx/Mosavel/border_tile.h"
#include "imagefx/Mosavel/filtered_rescale.h"
#include "imagefx/Mosavel/mosavel_params.h"
#include "imagefx/Mosavel/rect_iteration.h"
#include "imagefx/Mosavel/rotate_world.h"
#include "imagefx/Mosavel/saturating_conversion.h"
#include "imagefx/Mosavel/seam_tiling.h"
#include "imagefx/Mosavel/tiling_data.h"
#include "imagefx/common/errors/ae_exception.h"
#include "imagefx/common/worlds/ae_world.h"
#include "imagefx/common/worlds/blit_worlds.h"
#include "imagefx/common/errors/error_mapping.h"
#include "imagefx/common/host/host_info.h"
#include "imagefx/common/geometry/saturate.h"
#include "imagefx/common/worlds/transfer_modes.h"
#include "imagefx/common/worlds/world_transfer.h"

namespace {

// Parameter values as the render reads them; out-of-range values are brought into range.
struct Settings {
  explicit Settings(PF_InData* in_data, PF_ParamDef* params[]) : p(params) {
    high_quality = in_data->quality != PF_Quality_LO;
    dsx = RationalToDouble(in_data->downsample_x);
    dsy = RationalToDouble(in_data->downsample_y);
  }
  PF_ParamDef& At(A_long i) const { return *p[i]; }
  // A stored value outside the list takes the nearest valid choice: 0 becomes 1.
  A_long Popup(A_long i, A_long count) const { return std::clamp<A_long>(At(i).u.pd.value, 1, count); }
  bool Check(A_long i) const { return At(i).u.bd.value != 0; }
  double Fixed(A_long i, double lo, double hi) const { return std::clamp(FixedToDouble(At(i).u.fd.value), lo, hi); }

  // "Antialiasing" − 1 at high quality, no filter at low quality.
  int Filter() const { return high_quality ? static_cast<int>(Popup(kAntialiasing, 5) - 1) : kNoFilter; }
  int Arrangement() const { return static_cast<int>(Popup(kTileArrangement, 2) - 1); }

  PF_ParamDef** p;
  bool high_quality;
  double dsx, dsy;
};

const PF_Pixel kOpaqueBlack{255, 0, 0, 0};

// The tile's source: "Tiled Layer", or the input layer when that has no pixels; null when
// neither has any.
const PF_EffectWorld* TileSource(AEWorld& tiled, PF_ParamDef* params[]) {
  // The result may point into tiled, so the caller has to keep that object alive as long as it
  // uses the tile.
  tiled.CheckoutLayer(params, kTiledLayer);
  if (WorldHasPixels(tiled.World())) return tiled.World();
  const PF_EffectWorld* input = &params[kInputLayer]->u.ld;
  return WorldHasPixels(input) ? input : nullptr;
}

// Callers add in 64 bits and narrow here; an empty or too large side fails in the same way as an
// allocation.
A_long CheckedSide(std::int64_t v) {
  if (v < 1 || v > INT32_MAX) throw std::bad_alloc();
  return static_cast<A_long>(v);
}

// Depth-independent: the fill, the rescale and the copy each follow the worlds' depth.
void CropPreview(PF_InData* in_data, PF_ParamDef* params[], PF_LayerDef* output, const Settings& s) {
  AEWorld out(in_data, output, false);
  out.Fill(AEColor(kOpaqueBlack));
  AEWorld tiled(in_data);
  const PF_EffectWorld* source = TileSource(tiled, params);
  if (source == nullptr) return;
  const PF_EffectWorld* input = &params[kInputLayer]->u.ld;
  // The source is brought to the input layer's size before the corners are applied; the output's
  // size stands in when the input has no pixels.
  const A_long w = WorldHasPixels(input) ? input->width : output->width;
  const A_long h = WorldHasPixels(input) ? input->height : output->height;
  AEWorld scaled(in_data);
  RescaleToSize(in_data, scaled, source, w, h, s.Filter(), kEdgeNone);
  const PF_PointDef& a = s.At(kTopLeft).u.td;
  const PF_PointDef& b = s.At(kBottomRight).u.td;
  // The corners are clamped to real pixels of the scaled world, so the rectangle can neither be
  // empty nor leave it.
  A_long x1 = std::clamp<A_long>(FixedWholePart(a.x_value), 0, w - 1);
  A_long y1 = std::clamp<A_long>(FixedWholePart(a.y_value), 0, h - 1);
  A_long x2 = std::clamp<A_long>(FixedWholePart(b.x_value), 0, w - 1);
  A_long y2 = std::clamp<A_long>(FixedWholePart(b.y_value), 0, h - 1);
  // The corners may come in any order: (80, 20) and (10, 60) keep columns 10 to 80 and rows 20 to
  // 60.
  const PF_Rect keep{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};  // inclusive
  // The kept part lands at its own position, and the black fill stays visible around it.
  BlitWorlds(scaled.World(), output, &keep, keep.left, keep.top);
}

// The crop of tile between the two corners (pixels of the tile), at least one pixel and
// always inside the tile.
void Crop(AEWorld& cropped, const PF_EffectWorld* tile, const Settings& s) {
  const PF_PointDef& a = s.At(kTopLeft).u.td;
  const PF_PointDef& b = s.At(kBottomRight).u.td;
  const double tw = tile->width, th = tile->height;
  const double ax = std::clamp(FixedToDouble(a.x_value), 0.0, tw), ay = std::clamp(FixedToDouble(a.y_value), 0.0, th);
  const double bx = std::clamp(FixedToDouble(b.x_value), 0.0, tw), by = std::clamp(FixedToDouble(b.y_value), 0.0, th);
  const double left = std::min(ax, bx), right = std::max(ax, bx), top = std::min(ay, by), bottom = std::max(ay, by);
  // Corners on the far edge would start the crop outside the tile: keep its pixels inside.
  const A_long x = std::min(SaturateToInt(left), tile->width - 1);
  const A_long y = std::min(SaturateToInt(top), tile->height - 1);
  // The upper limit is at least 1 because x was held below the tile's width. In a tile 100 wide
  // with both corners at 100, x becomes 99 and w becomes 1.
  const A_long w = std::clamp<A_long>(SaturateToInt(right - left), 1, tile->width - x);
  const A_long h = std::clamp<A_long>(SaturateToInt(bottom - top), 1, tile->height - y);
  cropped.Create(w, h, PF_WorldIsDeep(tile));
  // Both ends are included, so a width of 1 has left equal to right.
  const PF_Rect rect{x, y, x + w - 1, y + h - 1};  // inclusive
  BlitWorlds(tile, cropped.World(), &rect, 0, 0);
}

struct BorderSizes {
  A_long left = 0, right = 0, top = 0, bottom = 0;
  bool Any() const { return left + right + top + bottom > 0; }
};

// Gives the border sizes at the current downsampling. The second side is the doubled size less the
// first, so the pair keeps its total however the first was converted: width 5 at half resolution
// gives 5 pixels in all, not two separately converted halves. The max keeps the second side from
// going negative.
BorderSizes Borders(const Settings& s) {
  const double bw = s.Fixed(kBorderWidth, 0, 10000), bh = s.Fixed(kBorderHeight, 0, 10000);
  BorderSizes b;
  b.left = SaturateToInt(bw * s.dsx);
  b.right = std::max<A_long>(0, SaturateToInt(2.0 * std::trunc(bw) * s.dsx) - b.left);
  b.top = SaturateToInt(bh * s.dsy);
  b.bottom = std::max<A_long>(0, SaturateToInt(2.0 * std::trunc(bh) * s.dsy) - b.top);
  return b;
}

template <typename P>
void MakeBorderedTile(PF_InData* in_data, AEWorld& bordered, const PF_EffectWorld* tile,
                      const PF_EffectWorld* border_layer, int kind, const BorderSizes& b, const Settings& s) {
  constexpr bool kDeep = PixelTraits<P>::kDeep;
  const A_long w = CheckedSide(static_cast<std::int64_t>(tile->width) + b.left + b.right);
  const A_long h = CheckedSide(static_cast<std::int64_t>(tile->height) + b.top + b.bottom);
  AEWorld stretched(in_data);
  // Without border pixels the stretched world stays unmade, and the pixel function answers with
  // opaque black.
  if (kind == kStretchedImage && WorldHasPixels(border_layer))
    RescaleToSize(in_data, stretched, border_layer, w, h, s.Filter(), kEdgeWrap);
  bordered.Create(w, h, kDeep);
  // Lives on the stack, which suffices because the iteration ends before this function returns;
  // the pixel functions only read it.
  BorderRequest request;
  request.tile = tile;
  request.stretched = stretched.World();
  request.kind = kind;
  request.colour = AEColor(s.At(kBorderColor).u.cd.value);
  request.left = b.left;
  request.right = b.right;
  request.top = b.top;
  request.bottom = b.bottom;
  request.width = w;
  request.height = h;
  PF_UtilCallbacks* utils = in_data->utils;
  PF_Err err = PF_Err_NONE;
  const PF_Point origin{0, 0};
  // The host's iteration is used where available, otherwise the local one. The input world is null
  // because the pixel functions take everything from the request. The 8-bit callback also depends
  // on the host's major version.
  if constexpr (kDeep) {
    if (utils->iterate_origin16 != nullptr)
      err = utils->iterate_origin16(in_data, 0, h, nullptr, nullptr, &origin, &request, BorderedTilePixel16,
                                    bordered.World());
    else
      err = IterateRect<PF_Pixel16>(in_data, nullptr, nullptr, nullptr, &request, BorderedTilePixel16,
                                    bordered.World());
  } else {
    if (HostVersionMajor() >= 12 && utils->iterate_origin != nullptr)
      err = utils->iterate_origin(in_data, 0, h, nullptr, nullptr, &origin, &request, BorderedTilePixel8,
                                  bordered.World());
    else
      err = IterateRect<PF_Pixel>(in_data, nullptr, nullptr, nullptr, &request, BorderedTilePixel8, bordered.World());
  }
  if (err != PF_Err_NONE) throw AEException(err, "Could not make border tile image? :(");
}

// The two functions have different types, so the choice must be made at compile time.
template <typename P>
RectPixelFunc<P> PatternFunc() {
  if constexpr (PixelTraits<P>::kDeep)
    return PatternPixel16;
  else
    return PatternPixel8;
}
template <typename P>
RectPixelFunc<P> ShiftedPatternFunc() {
  if constexpr (PixelTraits<P>::kDeep)
    return ShiftedPatternPixel16;
  else
    return ShiftedPatternPixel8;
}

// Draws the pattern straight into the output, or, when rotation is on, into a larger scratch world
// that is then turned into place.
template <typename P>
void PatternPass(PF_InData* in_data, PF_LayerDef* output, TilingData& data, const Settings& s) {
  constexpr bool kDeep = PixelTraits<P>::kDeep;
  PF_Err err = PF_Err_NONE;
  if (!s.Check(kUseRotate)) {
    const bool full_size = in_data->downsample_x.num == static_cast<A_long>(in_data->downsample_x.den) &&
                           in_data->downsample_y.num == static_cast<A_long>(in_data->downsample_y.den);
    // The extent hint limits the work only at full resolution; a null area asks for the whole
    // output.
    const PF_Rect* area = full_size ? &output->extent_hint : nullptr;
    PF_UtilCallbacks* utils = in_data->utils;
    // Only "Normal" seams may run on the host's threads: the other modes share the record's
    // one-pixel worlds and random generator.
    if (data.Settings().transfer == PF_Xfer_NONE && kDeep && utils->iterate16 != nullptr) {
      err = utils->iterate16(in_data, 0, output->height, output, area, &data, PatternPixel16, output);
    } else if (data.Settings().transfer == PF_Xfer_NONE && !kDeep && HostApplicationId() != PF_FourCC("KeyG") &&
               utils->iterate != nullptr) {
      err = utils->iterate(in_data, 0, output->height, output, area, &data, PatternPixel8, output);
    } else {
      // Takes every case the host's iteration does not: other seam modes, a missing callback, and
      // 8 bits under the one application excluded above.
      err = IterateRect<P>(in_data, nullptr, area, nullptr, &data, PatternFunc<P>(), output);
    }
    if (err != PF_Err_NONE) throw AEException(err, "Iterate Stopped...");
    return;
  }
  const double theta = FixedToDouble(s.At(kRotation).u.ad.value);
  const double r = theta * 0.017453292519943295, c = std::cos(r), sn = std::sin(r);
  // The output's corners are turned about its centre to find which part of the pattern the rotated
  // frame will need. For 100 × 50 at 90 degrees this is about x 25 to 75 and y −25 to 75, so the
  // scratch world is about 51 × 101.
  const double w = output->width, h = output->height, cx = w / 2, cy = h / 2;
  double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
  bool first = true;
  for (const double px : {0.0, w}) {
    for (const double py : {0.0, h}) {
      const double x = c * (px - cx) - sn * (py - cy) + cx, y = sn * (px - cx) + c * (py - cy) + cy;
      // The first corner sets all four bounds; starting from the zeros would force the point (0,
      // 0) into the box.
      min_x = first ? x : std::min(min_x, x);
      max_x = first ? x : std::max(max_x, x);
      min_y = first ? y : std::min(min_y, y);
      max_y = first ? y : std::max(max_y, y);
      first = false;
    }
  }
  const A_long left = SaturateToInt(min_x), top = SaturateToInt(min_y);
  const A_long right = SaturateToInt(std::ceil(max_x)), bottom = SaturateToInt(std::ceil(max_y));
  // The difference is taken in 64 bits because two saturated bounds can lie further apart than a
  // 32-bit value holds. The 1 counts both end pixels.
  AEWorld scratch(in_data, CheckedSide(static_cast<std::int64_t>(right) - left + 1),
                  CheckedSide(static_cast<std::int64_t>(bottom) - top + 1), kDeep);
  // left and top tell where the scratch world's first pixel lies in output coordinates, often at
  // negative values, so the pattern does not shift when the box grows.
  ShiftedPattern shifted{&data, left, top};
  err = IterateRect<P>(in_data, nullptr, nullptr, nullptr, &shifted, ShiftedPatternFunc<P>(), scratch.World());
  if (err != PF_Err_NONE) throw AEException(err, "Iterate Stopped...");
  // The box was found with theta, so the way back to the output turns by −theta.
  if (RotateWorld(in_data, scratch.World(), -theta, output) != PF_Err_NONE)
    throw AEException(kAEErr_Framework, "Rotate: Rotation error");
}

void CompositeWithOriginal(PF_InData* in_data, PF_ParamDef* params[], PF_LayerDef* output, const Settings& s) {
  PF_EffectWorld* input = &params[kInputLayer]->u.ld;
  const double c = s.Fixed(kCompositeOriginal, 0, 100) / 100.0;
  const PF_TransferMode mode = TransferModeFromPopup(s.At(kOriginalTransfer).u.pd.value - 1);
  if (!WorldHasPixels(input)) return;  // nothing to composite with
  // In the plain blend c is the share of the input: 25 percent passes 16384 and 100 percent passes
  // 65536, which leaves only the input. At 0 the pattern is already the result.
  if (mode == PF_Xfer_NONE) {
    if (c <= 0) return;
    PF_Err err = in_data->utils->blend == nullptr
                     ? PF_Err_INVALID_CALLBACK
                     : in_data->utils->blend(in_data->effect_ref, output, input, SaturateToInt(c * 65536.0), output);
    if (err != PF_Err_NONE) throw AEException(err, "Blend no worky!! :(");
    return;
  }
  // The other modes put the pattern over the input, so the pattern is copied aside before the
  // input overwrites the output. There is no early return for 0 percent here.
  AEWorld pattern(in_data);
  pattern.CreateCopyOf(output);
  BlitWorlds(input, output, nullptr, 0, 0);
  WorldTransfer(in_data, pattern.World(), output, c, mode, in_data->quality, &output->extent_hint);
}

template <typename P>
void MainRender(PF_InData* in_data, PF_ParamDef* params[], PF_LayerDef* output, const Settings& s) {
  constexpr bool kDeep = PixelTraits<P>::kDeep;
  AEWorld out(in_data, output, false);
  out.Fill(AEColor(kOpaqueBlack));
  AEWorld tiled(in_data);
  const PF_EffectWorld* tile = TileSource(tiled, params);
  // The later stages read the tile's rows as P, so a tile of another depth is treated like a
  // missing one.
  if (tile == nullptr || PF_WorldIsDeep(tile) != kDeep) {
    // No layer with pixels to tile: the output stays opaque black.
    CompositeWithOriginal(in_data, params, output, s);
    return;
  }

  AEWorld scaled(in_data);
  const double xs = s.Fixed(kXScale, 1, 10000), ys = s.Fixed(kYScale, 1, 10000);
  // Only the whole percent counts: 100.9 on both axes leaves the tile unscaled, while 99.5
  // rescales it. The edge mode follows the arrangement, so that taps beyond the tile's edge read
  // what the neighbouring copy shows there.
  if (std::trunc(xs) != 100 || std::trunc(ys) != 100) {
    RescaleByFactors(in_data, scaled, tile, xs / 100.0, ys / 100.0, s.Filter(),
                     s.Arrangement() == kRepeat ? kEdgeWrap : kEdgeReflect);
    tile = scaled.World();
  }

  // Cropping follows scaling, so the corners count pixels of the scaled tile.
  AEWorld cropped(in_data);
  if (s.Check(kUseCrop)) {
    Crop(cropped, tile, s);
    tile = cropped.World();
  }

  const BorderSizes b = Borders(s);
  const int kind = static_cast<int>(s.At(kBorderType).u.pd.value - 1);
  AEWorld border_layer(in_data);
  AEWorld bordered(in_data);
  // An unknown kind or four zero sizes means no border, and the tile goes on as it is.
  const bool has_border = kind >= kSolidColor && kind <= kTiledImage && b.Any();
  if (has_border) {
    if (kind == kStretchedImage || kind == kTiledImage) border_layer.CheckoutLayer(params, kBorderLayer);
    MakeBorderedTile<P>(in_data, bordered, tile, border_layer.World(), kind, b, s);
    tile = bordered.World();
  }

  TilingSettings ts;
  ts.arrangement = s.Arrangement();
  ts.blend_tb = s.Fixed(kBlendAmount, 0, 100) / 100.0;
  // With the uniform setting on, the second amount is ignored.
  ts.blend_lr = s.Check(kUniformBlend) ? ts.blend_tb : s.Fixed(kBlendAmountLR, 0, 100) / 100.0;
  ts.fading = static_cast<int>(s.Popup(kFadingFunction, 2) - 1);
  ts.transfer = TransferModeFromPopup(s.At(kTileTransfer).u.pd.value - 1);
  ts.tiled_border = has_border && kind == kTiledImage;
  // A border layer without pixels or of another depth is not handed on, though tiled_border stays
  // set.
  if (ts.tiled_border && WorldHasPixels(border_layer.World()) && PF_WorldIsDeep(border_layer.World()) == kDeep)
    ts.border_layer = border_layer.World();
  ts.border_left = b.left;
  ts.border_right = b.right;
  ts.border_top = b.top;
  ts.border_bottom = b.bottom;
  ts.offset_x = FixedWholePart(s.At(kXOffset).u.fd.value);
  ts.offset_y = FixedWholePart(s.At(kYOffset).u.fd.value);
  // Declared after the worlds that tile and the border layer point into, so it is destroyed before
  // them.
  TilingData data(in_data, tile, ts);

  PatternPass<P>(in_data, output, data, s);
  // No seam is blended after the pattern pass, so the helper worlds can go before compositing
  // starts.
  data.ReleaseWorlds();
  CompositeWithOriginal(in_data, params, output, s);
}

}  // namespace

// An exception leaving a noexcept function would end the process, so all the work happens inside
// the catching wrapper.
PF_Err MosavelRender(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output) noexcept {
  return CatchRenderErrors(out_data, [&]() -> PF_Err {
    // Must come first, since Settings reads in_data and the parameters at once. An output without
    // pixels counts as success.
    if (in_data == nullptr || in_data->utils == nullptr || params == nullptr || output == nullptr ||
        !WorldHasPixels(output))
      return PF_Err_NONE;  // nothing to draw into
    const Settings s(in_data, params);
    const bool deep = PF_WorldIsDeep(output);
    // The preview choice has no effect while cropping is off.
    const bool preview = s.Check(kUseCrop) && s.Popup(kPreviewMode, 2) == 2;
    if (preview) {
      CropPreview(in_data, params, output, s);
    } else if (deep) {
      MainRender<PF_Pixel16>(in_data, params, output, s);
    } else {
      MainRender<PF_Pixel>(in_data, params, output, s);
    }
    return PF_Err_NONE;
  });
}
