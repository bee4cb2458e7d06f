/*
 * Paints a preview of the gradient over a black world: a white frame, one vertical line of colour
 * per inner column, and a triangle above the frame for each stored dot. LayoutGradientView works
 * out the geometry from the world size alone, and the drawing template then runs for the world's
 * pixel depth. The vertical view reuses the horizontal one by drawing into a scratch world with
 * swapped sides and turning the pixels onto the output.
 */
#include "imagefx/Huetrail/gradient_view.h"

#include <algorithm>

#include "imagefx/Huetrail/tmp_scan_callback.h"
#include "imagefx/common/worlds/ae_world.h"
#include "imagefx/common/raster/draw_line.h"
#include "imagefx/common/pixels/pixel_conversion.h"
#include "imagefx/common/pixels/pixel_traits.h"
#include "imagefx/common/geometry/saturate.h"

namespace {

A_long Round(double v) { return SaturateToInt(v + 0.5); }

template <typename P>
void Line(PF_EffectWorld* w, A_long x0, A_long y0, A_long x1, A_long y1, const P& p);
template <>
void Line<PF_Pixel>(PF_EffectWorld* w, A_long x0, A_long y0, A_long x1, A_long y1, const PF_Pixel& p) {
  DrawLine8(x0, y0, x1, y1, w, p);
}
template <>
void Line<PF_Pixel16>(PF_EffectWorld* w, A_long x0, A_long y0, A_long x1, A_long y1, const PF_Pixel16& p) {
  DrawLine16(x0, y0, x1, y1, w, p);
}

template <typename P>
void Draw(PF_EffectWorld* world, Gradient& gradient) {
  using T = PixelTraits<P>;
  using C = typename T::Channel;
  const A_long W = world->width, H = world->height;
  // Alpha comes first in the pixel, so this is opaque black.
  const P black{static_cast<C>(T::kMax), 0, 0, 0};
  const P white{static_cast<C>(T::kMax), static_cast<C>(T::kMax), static_cast<C>(T::kMax), static_cast<C>(T::kMax)};
  for (A_long y = 0; y < H; ++y) std::fill(WorldRow<P>(world, y), WorldRow<P>(world, y) + W, black);

  const GradientViewLayout v = LayoutGradientView(W, H);
  Line<P>(world, v.frameLeft, v.frameTop, v.frameRight, v.frameTop, white);
  Line<P>(world, v.frameRight, v.frameTop, v.frameRight, v.frameBottom, white);
  Line<P>(world, v.frameRight, v.frameBottom, v.frameLeft, v.frameBottom, white);
  Line<P>(world, v.frameLeft, v.frameBottom, v.frameLeft, v.frameTop, white);

  // The colour columns stay inside the frame lines, which were drawn first and are not painted
  // over.
  const A_long inner0 = v.frameLeft + 1, inner1 = v.frameRight - 1;
  const double span = static_cast<double>(inner1) - inner0;
  for (A_long x = inner0; x <= inner1; ++x) {
    // A frame too narrow to spread the gradient over shows its start.
    const double position = span > 0 ? (x - inner0) / span : 0.0;
    const P c = ConvertFrom16<P>(gradient.ColorAt(position));
    // A frame without inner rows gets no colour: with frameBottom = frameTop + 1 the line would
    // run backwards over the frame itself.
    if (v.frameTop + 1 <= v.frameBottom - 1) Line<P>(world, x, v.frameTop + 1, x, v.frameBottom - 1, c);
  }

  const Array1D<ColorDot>& dots = gradient.SortedDots();
  const A_long m = v.markerSize;
  // Bounded by Count(), because the array can hold unused capacity after the stored dots.
  for (std::int32_t i = 0; i < gradient.Count(); ++i) {
    const ColorDot& dot = dots.At(i);
    // Uses the same mapping as the colour columns, so the apex points at the column where the
    // dot's own position is shown.
    const A_long x = SaturateToInt(span * dot.position + inner0);
    const A_long apex_y = v.frameTop - 1, base_y = v.frameTop - 1 - m;
    TmpScanCallBack fill(world, AEColor(dot.colour));
    // Base corners first (the filler sorts by y): rows base + 1 .. apex.
    ScanTriangle(x - m / 2, base_y, x + m / 2, base_y, x, apex_y, fill);
    // The outline follows the fill so that its white edges stay visible.
    Line<P>(world, x, apex_y, x - m / 2, base_y, white);
    Line<P>(world, x - m / 2, base_y, x + m / 2, base_y, white);
    Line<P>(world, x + m / 2, base_y, x, apex_y, white);
  }
}

}  // namespace

GradientViewLayout LayoutGradientView(A_long width, A_long height) {
  GradientViewLayout v{};
  const double W = width, H = height;
  double sw, sh;
  // The strip is the largest 5:2 rectangle that fits, centred in the world. A 1000 × 400 world is
  // filled by it: the right edge rounds to 1000 and is held to column 999. The frame then spans
  // columns 100 to 900 and rows 140 to 280.
  if (H / W > 0.4) {
    sw = W;
    sh = 0.4 * W;
  } else {
    sh = H;
    sw = 2.5 * H;
  }
  v.stripLeft = std::max<A_long>(Round(W / 2 - sw / 2), 0);
  v.stripRight = std::min<A_long>(Round(W / 2 + sw / 2), width - 1);
  v.stripTop = std::max<A_long>(Round(H / 2 - sh / 2), 0);
  v.stripBottom = std::min<A_long>(Round(H / 2 + sh / 2), height - 1);
  // The edges are inclusive, hence the added 1.
  const double w = static_cast<double>(v.stripRight) - v.stripLeft + 1;
  const double h = static_cast<double>(v.stripBottom) - v.stripTop + 1;
  v.frameLeft = SaturateToInt(v.stripLeft + 0.1 * w);
  v.frameRight = SaturateToInt(v.stripLeft + 0.9 * w);
  v.frameTop = SaturateToInt(v.stripTop + 0.35 * h);
  v.frameBottom = SaturateToInt(v.stripTop + 0.7 * h);
  v.markerSize = Round(0.05 * h);
  return v;
}

void DrawGradientView(PF_EffectWorld* world, Gradient& gradient) {
  if (world == nullptr || world->data == nullptr || world->width < 1 || world->height < 1) return;
  if (PF_WorldIsDeep(world))
    Draw<PF_Pixel16>(world, gradient);
  else
    Draw<PF_Pixel>(world, gradient);
}

namespace {

template <typename P>
void TurnOnto(const PF_EffectWorld* scratch, PF_EffectWorld* output) {
  const A_long W = output->width;
  for (A_long i = 0; i < scratch->height; ++i) {
    const P* row = WorldRow<P>(scratch, i);
    // A quarter turn clockwise: scratch column j becomes output row j, and scratch row 0 lands in
    // the last output column. The left end of the gradient is thus at the top, and the markers
    // stand to the right of the frame.
    for (A_long j = 0; j < scratch->width; ++j) WorldRow<P>(output, j)[W - 1 - i] = row[j];
  }
}

}  // namespace

void DrawVerticalGradientView(PF_InData* in_data, PF_EffectWorld* output, Gradient& gradient) {
  if (output == nullptr || output->width < 1 || output->height < 1) return;
  const bool deep = PF_WorldIsDeep(output);
  // Width and height are swapped, which keeps the indices in TurnOnto within the output, and the
  // depth is the output's, so pixels are copied without conversion.
  AEWorld scratch(in_data, output->height, output->width, deep);
  DrawGradientView(scratch.World(), gradient);
  if (deep)
    TurnOnto<PF_Pixel16>(scratch.World(), output);
  else
    TurnOnto<PF_Pixel>(scratch.World(), output);
}
