// Streakon's render.
#include "gridfx/Streakon/render.h"

#include <algorithm>

#include "gridfx/Streakon/aeg.h"
#include "gridfx/Streakon/frame_data.h"
#include "gridfx/Streakon/simulation.h"
#include "gridfx/Streakon/streakon_params.h"
#include "gridfx/common/depth_bridge.h"
#include "gridfx/common/world_guard.h"

namespace streakon {

namespace {

// Pieces are about 100 bytes and a line of L pixels has at most two a pixel of length.
constexpr double kBytesPerPixelOfLength = 256;
// The ceiling of streakon_arena_estimate, 67,108,864 bytes. At 256 bytes a pixel it is reached by
// a length of 262,144 pixels, which Grid Space can exceed: 800 cells of a grid 2000 wide already
// come to 1,600,000.
constexpr double kLargestEstimate = 64.0 * 1048576;

// The source is one row-major array of nine, so element 5 lands in mat[1][2].
PF_FloatMatrix FloatMatrix(const gridfx::matrix3& m) {
  PF_FloatMatrix f;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) f.mat[r][c] = m.m[r * 3 + c];
  return f;
}

// The grid lines, half-transparent red, screened over the output.
PF_Err DrawGrid(frame_data& frame, PF_EffectWorld* world, const PF_FloatMatrix& matrix, PF_LayerDef* output,
                gridfx::depth_bridge& bridge) {
  PF_InData* in_data = frame.in_data;
  // The accumulation world is reused here, which is possible because draw has already transferred
  // the lines to the output. The null colour and null rectangle clear all of it, so no line is
  // composited a second time.
  PF_Err err = in_data->utils->fill(in_data->effect_ref, nullptr, nullptr, world);
  if (err != PF_Err_NONE) return err;
  const PF_Pixel red = {127, 255, 0, 0};
  const A_long w = frame.grid_line_width;
  // Only inner boundaries get a band: 20 columns give 19, a single column none, and the outer
  // border stays undrawn.
  for (int i = 1; i < frame.columns; ++i) {
    // The band is centred on the boundary with w / 2 rounded down. With cells 10 wide, offset 5
    // and w = 3, boundary 2 gives x = 20 - 1 + 5 = 24 and a band over pixels 24 to 26.
    const A_long x = frame.cell_width * i - w / 2 + frame.grid_offset_x;
    const PF_Rect band = {x, frame.grid_offset_y, x + w, frame.grid_offset_y + frame.grid_height};
    if ((err = in_data->utils->fill(in_data->effect_ref, &red, &band, world)) != PF_Err_NONE) return err;
  }
  // A fill replaces pixels instead of blending them, so the crossings with the vertical bands keep
  // the same half alpha.
  for (int i = 1; i < frame.rows; ++i) {
    const A_long y = frame.cell_height * i - w / 2 + frame.grid_offset_y;
    const PF_Rect band = {frame.grid_offset_x, y, frame.grid_offset_x + frame.grid_width, y + w};
    if ((err = in_data->utils->fill(in_data->effect_ref, &red, &band, world)) != PF_Err_NONE) return err;
  }
  const PF_CompositeMode screen = {PF_Xfer_SCREEN, 456321, 255, false, PF_MAX_CHAN16};
  PF_EffectWorld* source = nullptr;
  if ((err = bridge.source_for(world, nullptr, output, &source)) != PF_Err_NONE) return err;
  return in_data->utils->transform_world(in_data->effect_ref, in_data->quality, PF_MF_Alpha_STRAIGHT, PF_Field_FRAME,
                                         source, &screen, nullptr, &matrix, 1, true, &output->extent_hint, output);
}

}  // namespace

grid::grid(gridfx::arena_record* arena) : grid_base(arena), seed(kStreakonSeed) {}

// The null checks come first because draw indexes params and writes to output unchecked. Their
// error goes straight to the caller, whereas a result of draw passes through drawn_so_far.
PF_Err grid::render(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output) {
  if (params == nullptr || output == nullptr || output->data == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  return gridfx::drawn_so_far(draw(in_data, out_data, params, output));
}

PF_Err grid::draw(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output) {
  gridfx::RandomGenerator rng(0);
  rng.Seed(seed);
  // The frame is cut from the arena before the first line takes its mark, so the rollback after
  // each line leaves it in place. The same holds for the surface below.
  frame_data* frame = gridfx::arena_new<frame_data>(arena_, in_data, out_data, params, output, arena_);
  if (frame == nullptr) return PF_Err_OUT_OF_MEMORY;
  frame->read_render_values();

  gridfx::world_guard line(in_data), accumulation(in_data);
  // Both worlds start transparent, so a render in which no line is born adds nothing to the
  // background.
  PF_Err err = line.make(frame->world_side, frame->world_side, PF_NewWorldFlag_CLEAR_PIXELS);
  if (err != PF_Err_NONE) return err;
  err = accumulation.make(frame->world_side, frame->world_side, PF_NewWorldFlag_CLEAR_PIXELS);
  if (err != PF_Err_NONE) return err;
  frame->line_world = line.get();
  frame->accumulation_world = accumulation.get();

  PF_EffectWorld* input = &params[param::input]->u.ld;
  // The output must hold its background before the lines are transferred, since the transfer
  // blends with what is there. An input without pixels falls through to the clear, even with
  // compositing on the original switched on.
  if (frame->composite_on_original && input->data != nullptr) {
    err = in_data->utils->copy(in_data->effect_ref, input, output, nullptr, nullptr);
  } else {
    err = in_data->utils->fill(in_data->effect_ref, nullptr, nullptr, output);
  }
  if (err != PF_Err_NONE) return err;

  aeg* surface = gridfx::arena_new<aeg>(arena_, in_data, line.get(), *frame);
  if (surface == nullptr) return PF_Err_OUT_OF_MEMORY;
  frame->surface = surface;
  // These attachments serve the first line only; RunLine attaches both pools again after each
  // rollback.
  frame->straight_pool.attach(arena_);
  frame->corner_pool.attach(arena_);

  // Lines gather in the accumulation world alone, so an abort or failure here leaves the output
  // with just its background.
  if ((err = run_simulation(*frame, rng)) != PF_Err_NONE) return err;

  // The lines are drawn in 8 bits; an output of more is given them widened.
  gridfx::depth_bridge bridge(in_data);
  PF_EffectWorld* source = nullptr;
  if ((err = bridge.source_for(accumulation.get(), nullptr, output, &source)) != PF_Err_NONE) return err;
  const PF_FloatMatrix matrix = FloatMatrix(frame->transform);
  // The blend mode acts twice: on each line as it joins the accumulation world, and here on the
  // whole of that world over the output.
  const PF_CompositeMode mode = {frame->blend_mode, 456321, 255, false, PF_MAX_CHAN16};
  err = in_data->utils->transform_world(in_data->effect_ref, in_data->quality, PF_MF_Alpha_STRAIGHT, PF_Field_FRAME,
                                        source, &mode, nullptr, &matrix, 1, true, &output->extent_hint, output);
  if (err != PF_Err_NONE) return err;
  // The grid goes through the same matrix as the lines, so the two stay aligned under rotation and
  // scaling.
  if (frame->show_grid) return DrawGrid(*frame, accumulation.get(), matrix, output, bridge);
  return PF_Err_NONE;
}

// With a maximum length of 20, 50 % randomness and pixel units this gives 20 × 1.5 × 256 = 7680
// bytes. In Grid Space on a 200 by 200 grid it becomes 1,536,000.
double streakon_arena_estimate(PF_InData*, PF_ParamDef* params[]) {
  if (params == nullptr) return 0;
  double length = read_int(*params[param::max_length], param::max_length);
  length *= 1 + read_percent(*params[param::max_randomness], param::max_randomness) / 100.0;
  if (read_int(*params[param::line_unit], param::line_unit) == 2) {
    // Grid Space: lengths in cells, at most a whole grid a cell.
    const int w = read_int(*params[param::grid_width], param::grid_width);
    const int h = read_int(*params[param::grid_height], param::grid_height);
    length *= std::max(w, h);
  }
  return std::min(length * kBytesPerPixelOfLength, kLargestEstimate);
}

}  // namespace streakon
