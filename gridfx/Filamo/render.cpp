// Filamo's render: arena estimate, drawing passes, grid overlay and displacement.
#include "gridfx/Filamo/render.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "gridfx/Filamo/aeg.h"
#include "gridfx/Filamo/filamo_params.h"
#include "gridfx/Filamo/frame_data.h"
#include "gridfx/Filamo/simulation.h"
#include "gridfx/Filamo/sp_line.h"
#include "gridfx/common/host_math.h"
#include "gridfx/common/matrix.h"
#include "gridfx/common/saturate.h"
#include "gridfx/common/world_guard.h"
#include "fxbase/frame_number.h"

namespace filamo {

namespace {

using gridfx::saturate_to;

constexpr A_long kCompositeSeed = 456321;

// Worlds start cleared because the drawing adds to what they hold. The depth has to follow the
// destination, as the pixel functions are chosen by it.
A_long WorldFlags(bool deep) { return PF_NewWorldFlag_CLEAR_PIXELS | (deep ? PF_NewWorldFlag_DEEP_PIXELS : 0); }

PF_FloatMatrix ToHost(const gridfx::matrix3& m) {
  PF_FloatMatrix f;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) f.mat[r][c] = m.m[r * 3 + c];
  return f;
}

// One-pixel lines between the cells, alpha 127.
PF_Err FillGrid(const frame_data& f, int pass, PF_EffectWorld* colour) {
  PF_InData* in = f.in_data;
  const PF_Pixel line{127, static_cast<A_u_char>(pass == 0 ? 255 : 0), 0, 0};
  // Starting at 1 and stopping before the count leaves the grid's outer border undrawn: 4 columns
  // give 3 lines. A cell width of 33 with an offset of 24 puts the second line at x = 90.
  for (int i = 1; i < f.columns; ++i) {
    const A_long x = saturate_to<A_long>(static_cast<double>(f.cell_width) * i + f.grid_offset_x);
    const PF_Rect r{x, f.grid_offset_y, saturate_to<A_long>(x + 1.0),
                    saturate_to<A_long>(static_cast<double>(f.grid_offset_y) + f.grid_height)};
    if (PF_Err err = in->utils->fill(in->effect_ref, &line, &r, colour)) return err;
  }
  for (int i = 1; i < f.rows; ++i) {
    const A_long y = saturate_to<A_long>(static_cast<double>(f.cell_height) * i + f.grid_offset_y);
    const PF_Rect r{f.grid_offset_x, y, saturate_to<A_long>(static_cast<double>(f.grid_offset_x) + f.grid_width),
                    saturate_to<A_long>(y + 1.0)};
    if (PF_Err err = in->utils->fill(in->effect_ref, &line, &r, colour)) return err;
  }
  return PF_Err_NONE;
}

// What the displacement function reads: fixed before the iteration, so any thread may run it.
struct displacement {
  PF_InData* in_data;
  PF_EffectWorld* input;
  PF_EffectWorld* lines;
  // 64 bits, so that the absolute value of the lowest 16.16 number and the products in Displace
  // still fit.
  int64_t dx, dy;         // 16.16 pixels
  int64_t width, height;  // the input layer's, pixels
};

// The two overloads let Displace be one template: the type of the output pixel picks the 8-bit or
// the 16-bit sampler.
PF_Err Sample(PF_InData* in, PF_Fixed x, PF_Fixed y, const PF_SampPB* pb, PF_Pixel* out) {
  return in->utils->subpixel_sample(in->effect_ref, x, y, pb, out);
}
PF_Err Sample(PF_InData* in, PF_Fixed x, PF_Fixed y, const PF_SampPB* pb, PF_Pixel16* out) {
  return in->utils->subpixel_sample16(in->effect_ref, x, y, pb, out);
}

// Moves the input pixel by the line world's alpha times the displacement. Pixels closer to
// the border than the displacement (whichever way it points) are copied unchanged.
template <class P>
PF_Err Displace(void* refcon, A_long x, A_long y, P* in, P* out) {
  const displacement& d = *static_cast<const displacement*>(refcon);
  const int64_t fx = int64_t{x} * 65536, fy = int64_t{y} * 65536;
  const int64_t ax = std::llabs(d.dx), ay = std::llabs(d.dy);
  // With a displacement of 5 pixels in a layer 100 wide, columns 0 to 4 and 96 to 99 are copied.
  // The test uses the full displacement, even where the line's alpha would move the pixel less.
  if (fx < ax || fy < ay || (d.width - x) * 65536 < ax || (d.height - y) * 65536 < ay) {
    *out = *in;
    return PF_Err_NONE;
  }
  PF_SampPB pb{};
  pb.src = d.lines;
  P line{};
  // Maps the pixel's place in the layer to the same place in the line world. grid::draw makes both
  // the same size, so the factor is 1 there.
  const PF_Fixed lx = saturate_to<PF_Fixed>(static_cast<double>(fx) * d.lines->width / static_cast<double>(d.width));
  const PF_Fixed ly = saturate_to<PF_Fixed>(static_cast<double>(fy) * d.lines->height / static_cast<double>(d.height));
  if (PF_Err err = Sample(d.in_data, lx, ly, &pb, &line)) return err;
  const double m = line.alpha / static_cast<double>(channel_max<P>::value);
  pb.src = d.input;
  // The pixel is fetched from its own place plus m times the displacement: with dx at 8 pixels and
  // m at 0.5, x = 20 shows the input from x = 24. Where no line lies m is 0 and the pixel samples
  // its own place.
  return Sample(d.in_data, saturate_to<PF_Fixed>(static_cast<double>(fx) + m * static_cast<double>(d.dx)),
                saturate_to<PF_Fixed>(static_cast<double>(fy) + m * static_cast<double>(d.dy)), &pb, out);
}

}  // namespace

double arena_estimate(PF_InData* in_data, PF_ParamDef* params[]) {
  if (in_data == nullptr || params == nullptr) return 0;
  const bool match = checked(params, param::match_layer);
  const double diagonal =
      match ? gridfx::host_hypot(in_data, in_data->width, in_data->height)
            : gridfx::host_hypot(in_data, int_value(params, param::height), int_value(params, param::width));
  const double d = saturate_to<int>(diagonal);
  const double n = Qor::FrameNumber(in_data);
  const double turbulence = float_value(params, param::turbulence);
  // Grows with the frame number, as the ripple table covers the distance travelled so far plus the
  // diagonal. Turbulence 2, randomness 50, frame 10, speed 5 and diagonal 100 give 4 * 2 * 1.25 *
  // 150 = 1500 bytes for a cell.
  const double per_cell = 4 * turbulence * (1 + percent_value(params, param::turbulence_randomness) * 0.005) *
                          (n * int_value(params, param::speed) + d);
  // At least one row and one column count, matching simulation::family_of, which builds one line
  // even for a count of 0.
  const double cells = static_cast<double>(std::max(int_value(params, param::rows), 1)) *
                       std::max(int_value(params, param::columns), 1);
  // In doubles: the square of a diagonal past 65535 pixels does not fit 32 bits.
  return cells * per_cell + d * d;
}

PF_Err grid::render(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output) {
  if (in_data == nullptr || in_data->utils == nullptr || params == nullptr || output == nullptr)
    return PF_Err_BAD_CALLBACK_PARAM;
  return gridfx::drawn_so_far(draw(in_data, out_data, params, output));
}

PF_Err grid::draw(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output) {
  frame_ = gridfx::arena_new<frame_data>(arena_);
  if (frame_ == nullptr) return PF_Err_OUT_OF_MEMORY;
  frame_->fill(in_data, out_data, params, output);
  PF_UtilCallbacks* u = in_data->utils;
  PF_EffectWorld* input = frame_->input;
  // The layer is usable only if it has pixels and the output's depth, because the copy and the
  // iteration below run over both worlds together.
  const bool have_input = input != nullptr && input->data != nullptr && PF_WorldIsDeep(input) == PF_WorldIsDeep(output);

  if (!frame_->use_displacement) {
    // The background has to be in place before the pass, which composites the lines in front of
    // it. Without the original, the null colour clears the output to transparent.
    const PF_Err err = frame_->composite_on_original && have_input
                           ? u->copy(in_data->effect_ref, input, output, nullptr, nullptr)
                           : u->fill(in_data->effect_ref, nullptr, nullptr, output);
    if (err != PF_Err_NONE) return err;
    return draw_pass(0, output);
  }
  // Displacement without a layer to displace leaves nothing to show.
  if (!have_input) return u->fill(in_data->effect_ref, nullptr, nullptr, output);

  gridfx::world_guard lines(in_data);
  if (PF_Err err = lines.make(input->width, input->height, WorldFlags(PF_WorldIsDeep(output)))) return err;
  // Set after fill and before the pass that reads it. Displace uses only the alpha of the line
  // world, so the user's colour has no part in the result.
  frame_->normal_color.red = frame_->normal_color.green = frame_->normal_color.blue = 255;
  if (PF_Err err = draw_pass(1, lines.get())) return err;
  return displace(lines.get());
}

PF_Err grid::draw_pass(int pass, PF_EffectWorld* destination) {
  frame_data& f = *frame_;
  PF_InData* in = f.in_data;
  const double centre = f.world_side / 2.0;

  gridfx::matrix_identity(f.line_matrix);
  // Reset for each pass. The half turn sends a point (x, y) to (side - x, side - y), which
  // simulation::lines_with_ends allows for when it measures runs from the far side.
  gridfx::matrix_rotate(f.line_matrix, in, 180, centre, centre);
  gridfx::matrix3 to_output;
  gridfx::matrix_identity(to_output);
  gridfx::matrix_rotate(to_output, in, f.rotation, centre, centre);
  gridfx::matrix_scale(to_output, f.downsample_x, f.downsample_y, centre, centre);
  // Rotation and scaling both leave the world's centre in place, so only this step moves it. With
  // side 128, position 500 and scale 0.5 the shift is 250 - 64 = 186, which takes the centre from
  // 64 to 250.
  gridfx::matrix_translate(to_output, f.position_x * f.downsample_x - centre, f.position_y * f.downsample_y - centre);

  const A_long flags = WorldFlags(PF_WorldIsDeep(destination));
  gridfx::world_guard coverage(in), colour(in);
  if (PF_Err err = coverage.make(f.world_side, f.world_side, flags)) return err;
  if (PF_Err err = colour.make(f.world_side, f.world_side, flags)) return err;

  gridfx::RandomGenerator rng(0);
  // Seeding afresh in each pass makes the line pattern depend on the seed parameter and not on
  // what was rendered before.
  rng.Seed(f.generator_seed());

  aeg* surface = gridfx::arena_new<aeg>(arena_, colour.get(), coverage.get(), f.lines_have_ends && f.wrapping);
  if (surface == nullptr || !surface->attach_tiles(arena_)) return PF_Err_OUT_OF_MEMORY;

  if (f.show_grid) {
    // The overlay goes in before the simulation so that the lines are composited onto it.
    if (PF_Err err = FillGrid(f, pass, colour.get())) return err;
  }

  // The list holds pointers to lines cut from the arena. Clearing it on both sides of the run
  // keeps lines of one pass from being drawn or followed in another.
  listed_.clear();
  simulation(arena_, f, *surface, rng, listed_).run();
  listed_.clear();

  const PF_FloatMatrix m = ToHost(to_output);
  PF_CompositeMode mode{};
  mode.xfer = PF_Xfer_IN_FRONT;
  mode.rand_seed = kCompositeSeed;
  // Full opacity at both depths, since line_drawer::draw has already scaled by the line's alpha
  // and the soften factor.
  mode.opacity = 255;
  mode.rgb_only = false;
  mode.opacity_16 = PF_MAX_CHAN16;
  // The drawing world holds straight colour, as this host's worlds do.
  return in->utils->transform_world(in->effect_ref, in->quality, PF_MF_Alpha_STRAIGHT, PF_Field_FRAME, colour.get(),
                                    &mode, nullptr, &m, 1, true, &destination->extent_hint, destination);
}

PF_Err grid::displace(PF_EffectWorld* lines) {
  frame_data& f = *frame_;
  PF_InData* in = f.in_data;
  // This record lives on the stack and is only read by the callbacks, so it must stay unchanged
  // until the iteration returns.
  displacement d{in, f.input, lines, f.displacement_x, f.displacement_y, f.input->width, f.input->height};
  const A_long progress = f.output->extent_hint.bottom - f.output->extent_hint.top;
  if (PF_WorldIsDeep(f.output))
    return in->utils->iterate16(in, 0, progress, f.input, nullptr, &d, Displace<PF_Pixel16>, f.output);
  return in->utils->iterate(in, 0, progress, f.input, nullptr, &d, Displace<PF_Pixel>, f.output);
}

}  // namespace filamo
