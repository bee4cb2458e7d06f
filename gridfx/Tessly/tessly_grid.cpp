// Tessly's simulation and render.
#include "gridfx/Tessly/tessly_grid.h"

#include <algorithm>
#include <cstdlib>

#include "gridfx/Tessly/aeg.h"
#include "gridfx/Tessly/frame_data.h"
#include "gridfx/Tessly/param_reader.h"
#include "gridfx/Tessly/shape_kinds.h"
#include "gridfx/Tessly/tessly_params.h"
#include "gridfx/common/depth_bridge.h"
#include "gridfx/common/host_math.h"
#include "gridfx/common/saturate.h"
#include "gridfx/common/world_guard.h"
#include "fxbase/frame_number.h"

namespace gridfx::tessly {

namespace {

// The largest side whose pixel coordinates (and tile bounds) fit 16 bits, a multiple of 32.
constexpr int kLargestWorldSide = 32736;

// m.m is a flat array of nine, row by row: row 1, column 2 is element 5.
PF_FloatMatrix float_matrix(const matrix3& m) {
  PF_FloatMatrix f;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) f.mat[r][c] = m.m[r * 3 + c];
  return f;
}

// Errors gather in the reader, and read_step() checks them once after its last read. The stop
// keeps the index of its colour parameter beside the colour itself.
void read_stop(param_reader& r, int use, int color, int position, gradient_stop* stop) {
  stop->color = r.color(color);
  stop->position = saturate_to<int16_t>(r.percent(position));
  stop->use = r.checkbox(use);
  stop->color_param = color;
}

}  // namespace

int world_side_for(const PF_InData* in_data, double grid_width, double grid_height) {
  // Kept in 64 bits because the hypotenuse can be close to INT32_MAX, where adding 32 would
  // overflow an int.
  const int64_t hyp = saturate_int(host_hypot(in_data, grid_width, grid_height));
  if (hyp < 0) return 0;
  // Rounds up to a multiple of 32 that is larger than the diagonal, even when the diagonal is a
  // multiple already: 500 gives 512 and 512 gives 544. A diagonal of 32735 still gives 32736; one
  // more is refused with 0.
  const int64_t side = hyp - hyp % 32 + 32;
  return side > kLargestWorldSide ? 0 : static_cast<int>(side);
}

// The height comes before the width, in the arguments and in the results. setup() and
// arena_estimate() both size the grid here, so the estimate and the render agree.
void grid_size(const PF_InData* in_data, bool match_layer, A_long height, A_long width, double* grid_height,
               double* grid_width) {
  *grid_height = scale_int_length(match_layer ? in_data->height : height, in_data->downsample_y);
  *grid_width = scale_int_length(match_layer ? in_data->width : width, in_data->downsample_x);
}

namespace {

// The largest birth rate and life span (with their randomness, fractions) over the steps the
// render replays, so that an animated "Birth Rate" or "LifeSpan" never outgrows the arena.
// The values of this call when the host refuses a checkout: the render then ends at it anyway.
struct birth_extremes {
  double birth_rate = 0, birth_randomness = 0, life_span = 0, life_randomness = 0;
};

birth_extremes largest_births(PF_InData* in_data, PF_ParamDef* params[]) {
  birth_extremes now;
  now.birth_rate = params[kBirthRate]->u.fs_d.value;
  // 65536 stands for 100 percent here, so 32768 gives 0.5; the reader's percent() gives 0..100 and
  // is divided by 100 below to match.
  now.birth_randomness = params[kBirthRateRandomness]->u.fd.value / 65536.0;
  now.life_span = params[kLifeSpan]->u.sd.value;
  now.life_randomness = params[kLifeSpanRandomness]->u.fd.value / 65536.0;
  if (in_data->inter.checkout_param == nullptr) return now;
  birth_extremes most;
  const int64_t count = Qor::FrameNumber(in_data);
  for (int64_t i = 0; i <= count; ++i) {
    param_reader r(in_data, Qor::FrameTime(static_cast<A_long>(std::min<int64_t>(i, INT32_MAX)), in_data->time_step));
    // The maxima are taken separately, so they may come from different steps. A rate of 10 with a
    // span of 5 in one step and a rate of 2 with a span of 100 in another count as 10 and 100,
    // which errs on the large side.
    most.birth_rate = std::max(most.birth_rate, r.float_value(kBirthRate));
    most.birth_randomness = std::max(most.birth_randomness, r.percent(kBirthRateRandomness) / 100);
    most.life_span = std::max(most.life_span, static_cast<double>(r.slider(kLifeSpan)));
    most.life_randomness = std::max(most.life_randomness, r.percent(kLifeSpanRandomness) / 100);
    // One refused checkout drops everything gathered so far, as a partial maximum would not cover
    // the remaining steps.
    if (r.err() != PF_Err_NONE) return now;
  }
  return most;
}

}  // namespace

double arena_estimate(PF_InData* in_data, PF_ParamDef* params[]) {
  double gh = 0, gw = 0;
  grid_size(in_data, params[kMatchLayerSize]->u.bd.value != 0, params[kGridHeight]->u.sd.value,
            params[kGridWidth]->u.sd.value, &gh, &gw);
  // The mask covers the whole drawing world, which is wider than the grid's diagonal.
  const double side = std::max(world_side_for(in_data, gw, gh), 32);
  const birth_extremes b = largest_births(in_data, params);
  // A step gives at most one birth more than its spread rate, and a shape lives at most its
  // spread life span and the step of its birth: the shapes alive at once.
  const double per_step = std::max(b.birth_rate * (1 + b.birth_randomness), 0.0) + 1;
  // With a rate of 2 spread by 0.5 and a span of 10 spread by 0.2 this is (3 + 1) * (12 + 1) = 52
  // shapes.
  const double steps = std::max(b.life_span * (1 + b.life_randomness), 0.0) + 1;
  // The first term counts one byte for each pixel of the world; the shapes are counted at the size
  // of the largest kind.
  return side * side + per_step * steps * static_cast<double>(shape_block_size()) + sizeof(frame_data) + sizeof(aeg) +
         sizeof(grid);
}

// Reads what holds for the whole render, at the time of the frame being rendered; read_step()
// reads what may differ in each replayed step. The geometry below builds on itself: cells from the
// grid size, then the world's side, then the offsets, rectangles and matrices.
PF_Err grid::setup(PF_InData* in_data) {
  frame_data& fd = *fd_;
  param_reader now(in_data, in_data->current_time);
  fd.match_layer = now.checkbox(kMatchLayerSize);
  const A_long height = now.slider(kGridHeight), width = now.slider(kGridWidth);
  grid_size(in_data, fd.match_layer, height, width, &fd.grid_height, &fd.grid_width);
  now.point(kGridPosition, &fd.position_x, &fd.position_y);
  fd.rotation = now.angle(kGridRotation);
  // Rows and columns are divisors below, so both are at least 1.
  fd.rows = std::max<A_long>(1, now.slider(kRows));
  fd.columns = std::max<A_long>(1, now.slider(kColumns));
  fd.show_grid = now.checkbox(kShowGrid);
  fd.line_width = scale_int_length(now.slider(kLinesWidth), in_data->downsample_x);
  if (fd.line_width == 0) fd.line_width = 1;
  fd.lock_birth = now.checkbox(kLockBirth);
  fd.pixel_units = now.popup(kUnit) != 2;
  fd.constrain_axes = now.checkbox(kConstrainAxes);
  fd.outlines = now.checkbox(kOutlines);
  fd.outlines_only = now.checkbox(kOutlinesOnly);
  fd.seed = now.slider(kRandomSeed);
  fd.shape_kind = now.popup(kShape);
  fd.can_overlap = now.checkbox(kCanOverlap);
  fd.can_overwrite = now.checkbox(kCanOverwrite);
  fd.color_from_source = now.checkbox(kColorFromSource);
  fd.blend_mode = now.popup(kBlendMode);
  fd.composite_on_original = now.checkbox(kCompositeOnOriginal);
  // Checked before anything is derived, so a failed read does not reach the geometry.
  if (now.err() != PF_Err_NONE) return now.err();
  // A stored "Blend Modes" value outside its items ends the render (a "Shape" outside its
  // items does so at the first birth).
  if (fd.blend_mode < 1 || fd.blend_mode > kBlendModeCount) return PF_Err_OUT_OF_MEMORY;

  fd.cell_width = fd.grid_width / fd.columns;
  fd.cell_height = fd.grid_height / fd.rows;
  // A line has to be thinner than its cell: a width of 12 in cells of 10 becomes 9.
  if (fd.line_width >= fd.cell_width) fd.line_width = saturate_int(fd.cell_width - 1);
  if (fd.line_width >= fd.cell_height) fd.line_width = saturate_int(fd.cell_height - 1);

  fd.world_side = world_side_for(in_data, fd.grid_width, fd.grid_height);
  if (fd.world_side == 0) return PF_Err_OUT_OF_MEMORY;
  const int half = fd.world_side / 2;
  // The world's top left corner on the output: with the position at 400 and a side of 512 it is
  // 400 - 256 = 144.
  fd.world_offset_x = saturate_int(fd.position_x - half);
  fd.world_offset_y = saturate_int(fd.position_y - half);
  // Centres the unrotated grid in the square world: a grid 300 wide in a side of 512 starts at
  // 106.
  fd.grid_offset_x = saturate_int((fd.world_side - fd.grid_width) * 0.5);
  fd.grid_offset_y = saturate_int((fd.world_side - fd.grid_height) * 0.5);
  fd.grid_rect.left = saturate_short(fd.position_x - fd.grid_width * 0.5);
  // Counted from the left edge as stored, not from the position again, so the rectangle keeps its
  // width whatever the left edge was cut to.
  fd.grid_rect.right = saturate_short(fd.grid_rect.left + fd.grid_width);
  fd.grid_rect.top = saturate_short(fd.position_y - fd.grid_height * 0.5);
  fd.grid_rect.bottom = saturate_short(fd.grid_rect.top + fd.grid_height);
  fd.grid_rect_in_world.left = saturate_short(fd.grid_offset_x);
  fd.grid_rect_in_world.right = saturate_short(fd.grid_offset_x + fd.grid_width);
  fd.grid_rect_in_world.top = saturate_short(fd.grid_offset_y);
  fd.grid_rect_in_world.bottom = saturate_short(fd.grid_offset_y + fd.grid_height);

  matrix_identity(fd.transform);
  matrix_rotate(fd.transform, in_data, fd.rotation, fd.position_x, fd.position_y);
  // transform ends in output pixels, where birth_setup() samples the source. to_world adds the
  // shift into the drawing world, so the grid's position, which the rotation leaves in place, goes
  // from 400 to 400 - 144 = 256, the world's centre.
  fd.to_world = fd.transform;
  matrix_translate(fd.to_world, -fd.world_offset_x, -fd.world_offset_y);
  return PF_Err_NONE;
}

// Fills the shared step values from the parameters at time t, so it has to run before births() and
// update(). All parameters are read before the first draw from main, so a refused read leaves
// without having drawn anything.
PF_Err grid::read_step(A_long t, RandomGenerator& main) {
  frame_data& fd = *fd_;
  step_values& s = fd.step;
  const PF_RationalScale& dx = fd.in_data->downsample_x;
  const PF_RationalScale& dy = fd.in_data->downsample_y;
  param_reader r(fd.in_data, t);
  r.point(kProducerPosition, &s.producer_x, &s.producer_y);
  s.producer_randomness = r.percent(kProducerRandomness);
  s.producer_height = scale_int_length(r.slider(kProducerHeight), dy);
  s.producer_width = scale_int_length(r.slider(kProducerWidth), dx);
  s.bidirectional = r.checkbox(kBidirectional);
  s.random_squares = r.checkbox(kRandomSquares);
  s.outline_width_randomness = r.percent(kOutlineWidthRandomness);
  s.outline_jitter = scale_int_length(r.slider(kOutlineJitter), dx);
  s.jitter_rate = r.slider(kJitterRate);
  s.jitter_rate_randomness = saturate_int(r.percent(kJitterRateRandomness));
  s.min_width = scale_length(r.slider(kMinWidth), dx);
  s.max_width = scale_length(r.slider(kMaxWidth), dx);
  s.width_randomness = r.percent(kWidthRandomness);
  s.min_height = scale_length(r.slider(kMinHeight), dy);
  s.max_height = scale_length(r.slider(kMaxHeight), dy);
  s.height_randomness = r.percent(kHeightRandomness);
  s.birth_rate = r.float_value(kBirthRate);
  s.birth_rate_randomness = r.percent(kBirthRateRandomness);
  s.life_span = r.slider(kLifeSpan);
  s.life_span_randomness = r.percent(kLifeSpanRandomness);
  s.speed_randomness = r.percent(kSpeedRandomness);
  s.horz_growth_randomness = r.percent(kHorzGrowthRandomness);
  s.vert_growth_randomness = r.percent(kVertGrowthRandomness);
  s.spin_randomness = r.percent(kSpinSpeedRandomness);
  s.viscosity = r.slider(kViscosity);
  s.viscosity_randomness = r.percent(kViscosityRandomness);
  s.opacity_randomness = saturate_int(r.percent(kOpacityRandomness));
  s.fade_in = r.slider(kFadeIn);
  s.fade_in_randomness = saturate_int(r.percent(kFadeInRandomness));
  s.fade_out = r.slider(kFadeOut);
  s.fade_out_randomness = saturate_int(r.percent(kFadeOutRandomness));
  read_stop(r, kUseColor1, kColor1, kPosition1, &fd.grad.stops[0]);
  read_stop(r, kUseColor2, kColor2, kPosition2, &fd.grad.stops[1]);
  read_stop(r, kUseColor3, kColor3, kPosition3, &fd.grad.stops[2]);
  read_stop(r, kUseColor4, kColor4, kPosition4, &fd.grad.stops[3]);
  s.random_gradient_color = r.checkbox(kRandomGradientColor);
  s.outline_color = r.color(kOutlineColor);
  s.outline_from_gradient = r.checkbox(kOutlineFromGradient);
  s.outline_random_from_gradient = r.checkbox(kOutlineRandomFromGradient);
  s.outline_gradient_offset = saturate_int(r.percent(kOutlineGradientOffset));
  s.cycle_speed = r.float_value(kCycleSpeed);
  s.cycle_speed_randomness = saturate_int(r.percent(kCycleSpeedRandomness));
  s.horz_adherence = scale_int_length(r.slider(kHorzAdherence), dx);
  s.horz_adherence_randomness = r.percent(kHorzAdherenceRandomness);
  s.vert_adherence = scale_int_length(r.slider(kVertAdherence), dy);
  s.vert_adherence_randomness = r.percent(kVertAdherenceRandomness);
  s.adherence_probability = r.percent(kAdherenceProbability);
  // These are the values that "lock birth" freezes: a new shape copies the whole group, and
  // step_attributes() picks that copy or the current one.
  step_values::birth_values& b = s.birth;
  b.outline_width = scale_int_length(r.slider(kOutlineWidth), dx);
  b.rotation = r.angle(kShapeRotation);
  b.direction = r.angle(kDirection);
  b.speed = r.float_value(kSpeed);
  b.horz_growth = scale_length(r.float_value(kHorzGrowth), dx);
  b.vert_growth = scale_length(r.float_value(kVertGrowth), dy);
  b.spin_speed = r.slider(kSpinSpeed);
  b.opacity = saturate_int(r.percent(kOpacity));
  if (r.err() != PF_Err_NONE) return r.err();

  // The producer's centre is spread (x first) before its area is laid out.
  s.producer_x = random_spread(main, s.producer_x, s.producer_randomness);
  s.producer_y = random_spread(main, s.producer_y, s.producer_randomness);
  fd.producer_rect.top = saturate_short(s.producer_y - s.producer_height * 0.5);
  // The far edge is counted from the stored near edge, widened to double so that the sum cannot
  // overflow 16 bits.
  fd.producer_rect.bottom = saturate_short(static_cast<double>(fd.producer_rect.top) + s.producer_height);
  fd.producer_rect.left = saturate_short(s.producer_x - s.producer_width * 0.5);
  fd.producer_rect.right = saturate_short(static_cast<double>(fd.producer_rect.left) + s.producer_width);

  // The stops were just read, and the gradient has to be ready before the colour cycle below takes
  // a colour from it.
  prepare_gradient(fd.grad);
  if (!fd.cycle.started) {
    // The first step starts the cycle past its end, so its first advance draws an increment.
    fd.cycle.started = true;
    fd.cycle.position = 200;
    return advance_color_cycle(fd.cycle, fd.grad, main, s.cycle_speed, s.cycle_speed_randomness, fd.in_data,
                               fd.lock_birth, 0);
  }
  return PF_Err_NONE;
}

// Takes back a shape that was adopted but not accepted. If its block ends at the arena's cursor,
// the arena simply moves back over it; otherwise the shape is destroyed first and its block then
// goes to the pool for a later birth. The shape must already be adopted and must not be in live_.
void grid::give_back(shape* s) {
  auto* at = reinterpret_cast<std::byte*>(s);
  if (at + fd_->pool.block_size() == arena_->cursor) {
    // The last block cut: the arena takes it back (running its destructor).
    arena_->rollback(at);
  } else {
    arena_->destroy(s);
    fd_->pool.release(s);
  }
}

// Tests the newborn against the living shapes and moves it with place() after a hit, for at most
// seven tests. The newborn is not in live_ yet, so it cannot hit itself, but siblings accepted
// earlier in the same step do count. With no living shape it is accepted at once.
bool grid::overlap_test(shape* newborn, RandomGenerator& main) {
  const int32_t a = main.NextInt() & 0xFF;
  bool accept = false;
  for (int round = 0; round < 7; ++round) {
    const bool hit =
        std::any_of(live_.begin(), live_.end(), [newborn](const shape* s) { return newborn->overlaps(*s); });
    if (!hit) {
      accept = true;
      break;
    }
    if (!newborn->place()) break;
  }
  main.Seed(a);
  return accept;
}

PF_Err grid::births(A_long t, RandomGenerator& main) {
  frame_data& fd = *fd_;
  const step_values& s = fd.step;
  const double b = random_spread(main, s.birth_rate, s.birth_rate_randomness);
  // The fraction of the rate becomes a chance of one more birth: a rate of 2.3 gives two shapes,
  // and a third with a chance of 30 percent.
  const bool extra = random_chance(main, (b - saturate_int(b)) * 100);
  const int n = extra ? saturate_int(b + 1) : saturate_int(b);
  for (int k = 0; k < n; ++k) {
    const int32_t shape_seed = main.NextInt();
    void* block = fd.pool.allocate(fd.pool.block_size());
    if (block == nullptr) return PF_Err_OUT_OF_MEMORY;
    // Kinds 4 to 18 take a second draw as their seed; the others use shape_seed itself.
    const int32_t seed = fd.shape_kind >= 4 && fd.shape_kind <= 18 ? main.NextInt() : shape_seed;
    shape* newborn = make_shape(fd.shape_kind, block, fd, seed, t);
    if (newborn == nullptr) {
      // No shape was built, so the block goes straight back to the pool with nothing to destroy.
      fd.pool.release(block);
      return PF_Err_OUT_OF_MEMORY;
    }
    // Comes before the tests below because give_back() has the arena destroy the shape.
    arena_->adopt(newborn);
    // A newborn can be dead at once, for instance with a life span of 0, no size, or a producer
    // area that misses the grid.
    if (newborn->is_dead()) {
      give_back(newborn);
      continue;
    }
    // The test is skipped when shapes may overlap and either may overwrite or move. For still
    // shapes that may overlap but not overwrite, overlaps() compares only the centres; if they may
    // not overlap, it compares their extents.
    const bool free_to_go = (fd.can_overwrite || s.birth.speed != 0) && fd.can_overlap;
    if (free_to_go || overlap_test(newborn, main)) {
      const PF_Err err = newborn->birth_setup();
      if (err != PF_Err_NONE) return err;
      live_.push_back(newborn);
    } else {
      give_back(newborn);
    }
    // The next newborn's seed follows from this one's seed alone and not from how many draws the
    // overlap test took.
    main.Seed(shape_seed);
  }
  return PF_Err_NONE;
}

// Newborns are in live_ already, so they take their first step in the step of their birth. The
// result of rebuild() is not needed, because is_dead() also reports a life span of 0 or less.
void grid::update() {
  for (auto it = live_.begin(); it != live_.end();) {
    shape* s = *it;
    s->step_attributes();
    s->rebuild();
    if (s->is_dead()) {
      // The destructor has to run before the block goes back to the pool, and erase() returns the
      // next position because the old iterator is no longer valid.
      arena_->destroy(s);
      fd_->pool.release(s);
      it = live_.erase(it);
    } else {
      ++it;
    }
  }
}

// Runs after update(), since stop() returns to what the last rebuild() saved. Shapes are handled
// in live_ order and moved back at once, so later tests see the restored place: if the first shape
// ran into the second, it goes back, and the second may then keep its move.
void grid::stop_overlaps() {
  for (shape* a : live_) {
    for (const shape* b : live_) {
      // A shape overlaps itself, hence the first condition. One hit is enough, as further hits
      // would restore the same state.
      if (b != a && a->overlaps(*b)) {
        a->stop();
        break;
      }
    }
  }
}

PF_Err grid::draw_grid_lines(PF_CompositeMode comp) {
  frame_data& fd = *fd_;
  PF_InData* in = fd.in_data;
  const int half = fd.world_side / 2;
  matrix3 m;
  matrix_identity(m);
  // The lines are drawn unrotated in a world of their own, turned about its centre and moved to
  // the output: a centre of 256 goes to a position of 400.
  matrix_rotate(m, in, fd.rotation, half, half);
  matrix_translate(m, fd.position_x - half, fd.position_y - half);
  world_guard lines(in);
  // Without a world for the lines there is no overlay, and the frame is complete without it.
  if (lines.make(fd.world_side, fd.world_side, PF_NewWorldFlag_CLEAR_PIXELS) != PF_Err_NONE) return PF_Err_NONE;
  // Alpha comes first, so this is red at about half opacity.
  const PF_Pixel red = {127, 255, 0, 0};
  const int lw = fd.line_width;
  const A_long top = fd.grid_offset_y, left = fd.grid_offset_x;
  const A_long bottom = saturate_int(top + fd.grid_height), right = saturate_int(left + fd.grid_width);
  // Only the inner borders are drawn: 4 columns give 3 lines, and a single column gives none.
  for (int k = 1; k < fd.columns; ++k) {
    // The line is centred on the border: with cells of 50, an offset of 106 and a width of 3, the
    // first starts at 156 - 1 = 155 and ends before 158.
    const A_long l = saturate_short(k * fd.cell_width + fd.grid_offset_x - lw / 2);
    const PF_Rect r = {l, top, l + lw, bottom};
    if (const PF_Err err = in->utils->fill(in->effect_ref, &red, &r, lines.get()); err != PF_Err_NONE) return err;
  }
  for (int k = 1; k < fd.rows; ++k) {
    const A_long t = saturate_short(k * fd.cell_height + fd.grid_offset_y - lw / 2);
    const PF_Rect r = {left, t, right, t + lw};
    if (const PF_Err err = in->utils->fill(in->effect_ref, &red, &r, lines.get()); err != PF_Err_NONE) return err;
  }
  PF_EffectWorld* source = nullptr;
  if (const PF_Err err = fd.surface->bridge().source_for(lines.get(), nullptr, fd.output, &source); err != PF_Err_NONE)
    return err;
  const PF_FloatMatrix fm = float_matrix(m);
  // comp is a copy, so the shapes' blend mode is replaced for the lines without affecting the
  // caller. Screen only brightens what lies below.
  comp.xfer = PF_Xfer_SCREEN;
  return in->utils->transform_world(in->effect_ref, in->quality, PF_MF_Alpha_STRAIGHT, PF_Field_FRAME, source, &comp,
                                    nullptr, &fm, 1, true, &fd.output->extent_hint, fd.output);
}

// Replays the whole simulation from the first frame to the current one, then draws the shapes that
// are still alive. Nothing is carried over from another frame, so frames can be rendered in any
// order, at a cost that grows with the frame number. setup() has to come first because the drawing
// world takes its side from there.
PF_Err grid::render(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output) {
  if (in_data == nullptr || in_data->utils == nullptr || params == nullptr || output == nullptr)
    return PF_Err_BAD_CALLBACK_PARAM;
  // Full opacity at either depth: a deep world reads opacity_16.
  PF_CompositeMode comp = {PF_Xfer_COPY, std::rand(), 255, 0, PF_MAX_CHAN16};
  fd_ = arena_new<frame_data>(arena_, arena_);
  if (fd_ == nullptr) return PF_Err_OUT_OF_MEMORY;
  frame_data& fd = *fd_;
  fd.in_data = in_data;
  fd.out_data = out_data;
  fd.output = output;
  fd.params = params;
  PF_Err err = setup(in_data);
  if (err != PF_Err_NONE) return err;

  world_guard drawing(in_data);
  err = drawing.make(fd.world_side, fd.world_side, PF_NewWorldFlag_CLEAR_PIXELS);
  if (err != PF_Err_NONE) return err;
  // Copies only the description of the world; the pixels belong to drawing, which lives until this
  // function returns.
  fd.drawing_world = *drawing.get();

  RandomGenerator main(saturate_int(fd.seed));

  PF_LayerDef* input = &params[0]->u.ld;
  // An input without pixels is treated like a render without the original: the output starts fully
  // transparent.
  if (fd.composite_on_original && input->data != nullptr) {
    err = in_data->utils->copy(in_data->effect_ref, input, output, nullptr, nullptr);
  } else {
    const PF_Pixel clear = {0, 0, 0, 0};
    err = in_data->utils->fill(in_data->effect_ref, &clear, nullptr, output);
  }
  if (err != PF_Err_NONE) return err;

  fd.surface = arena_new<aeg>(arena_, arena_, drawing.get(), saturate_short(fd.world_offset_x),
                              saturate_short(fd.world_offset_y), in_data);
  if (fd.surface == nullptr || !fd.surface->ok()) return PF_Err_OUT_OF_MEMORY;
  PF_EffectWorld* world = drawing.get();
  // The raster counts its row stride in pixels, and rows may be padded, so the stride comes from
  // rowbytes: 2048 bytes are 512 pixels.
  fd.raster.set_world(static_cast<PF_Pixel*>(world->data), fd.world_side, fd.world_side,
                      world->rowbytes / static_cast<A_long>(sizeof(PF_Pixel)));
  fd.raster.set_surface(fd.surface);

  const int64_t count = Qor::FrameNumber(in_data);
  // The current frame is included: frame 3 runs four steps, 0 to 3.
  for (int64_t i = 0; i <= count; ++i) {
    const A_long t = Qor::FrameTime(static_cast<A_long>(i), in_data->time_step);
    // Drawn before read_step() and put back after it, so the births do not depend on how many
    // draws the reading took; the first step takes more because it starts the colour cycle.
    const int32_t step_seed = main.NextInt();
    err = read_step(t, main);
    if (err != PF_Err_NONE) return err;
    main.Seed(step_seed);
    err = births(t, main);
    if (err != PF_Err_NONE) return err;
    update();
    if (!fd.can_overlap) stop_overlaps();
    const A_long next = Qor::FrameTime(static_cast<A_long>(std::min<int64_t>(i + 1, INT32_MAX)), in_data->time_step);
    // Advances after the births, so shapes born in this step have used the colour before the
    // change.
    err = advance_color_cycle(fd.cycle, fd.grad, main, fd.step.cycle_speed, fd.step.cycle_speed_randomness, in_data,
                              fd.lock_birth, next);
    if (err != PF_Err_NONE) return err;
    // Ties the next step's seed to this one's alone, so a different number of births or colour
    // draws here does not shift the steps that follow.
    main.Seed(step_seed);
  }

  comp.xfer = fd.blend_mode;
  // live_ is in order of birth, so later shapes are composited over earlier ones. Each is drawn
  // into the surface and composited before the next, which lets the blend mode act between shapes
  // too.
  for (shape* s : live_) {
    s->draw();
    if ((err = fd.surface->composite(output, comp)) != PF_Err_NONE) return err;
  }
  // The lines come last and so lie over the shapes.
  if (fd.show_grid) return draw_grid_lines(comp);
  return PF_Err_NONE;
}

}  // namespace gridfx::tessly
