// Streakon's step loop.
#include "gridfx/Streakon/simulation.h"

#include "gridfx/Streakon/aeg.h"
#include "gridfx/Streakon/frame_data.h"
#include "gridfx/Streakon/worm.h"
#include "gridfx/common/saturate.h"
#include "fxbase/frame_number.h"

namespace streakon {

namespace {

double Spread(gridfx::RandomGenerator& rng, double centre, double percent) {
  return gridfx::random_spread_unordered(rng, centre, percent);
}

// Builds, draws and composites one line, then gives the arena back to where it began.
PF_Err RunLine(frame_data& frame, int32_t seed, A_long birth_time, int step, int life) {
  gridfx::arena_record* arena = frame.arena;
  std::byte* mark = arena->cursor;
  PF_Err err = PF_Err_NONE;
  // A line that does not fit into the arena is skipped.
  if (worm* line = gridfx::arena_new<worm>(arena, &frame, seed, birth_time, step, life); line != nullptr) {
    line->build();
    if (line->alive) {
      line->draw();
      err = frame.surface->composite(frame.accumulation_world, frame.blend_mode);
    }
  }
  arena->rollback(mark);
  frame.straight_pool.attach(arena);
  frame.corner_pool.attach(arena);
  return err;
}

}  // namespace

PF_Err run_simulation(frame_data& frame, gridfx::RandomGenerator& rng) {
  PF_InData* in_data = frame.in_data;
  for (int s = 0; s <= frame.frame_count; ++s) {
    if (in_data->inter.abort != nullptr) {
      if (const PF_Err err = in_data->inter.abort(in_data->effect_ref); err != PF_Err_NONE) return err;
    }
    const int32_t step_seed = rng.NextInt();
    const A_long t = Qor::FrameTime(s, in_data->time_step);
    if (const PF_Err err = frame.read_step_values(t); err != PF_Err_NONE) return err;
    frame.producer_x = Spread(rng, frame.producer_x, frame.position_randomness);
    frame.producer_y = Spread(rng, frame.producer_y, frame.position_randomness);
    frame.place_producer();

    double births = Spread(rng, frame.birth_rate, frame.birth_randomness);
    const int whole = gridfx::saturate_int(births);
    if (gridfx::random_chance(rng, (births - whole) * 100)) births += 1;
    rng.Seed(step_seed);
    const int count = gridfx::saturate_int(births);
    for (int i = 0; i < count; ++i) {
      const int life = gridfx::saturate_int(Spread(rng, frame.lifespan, frame.lifespan_randomness));
      const int32_t worm_seed = rng.NextInt();
      if (const PF_Err err = RunLine(frame, worm_seed, t, s, life); err != PF_Err_NONE) return err;
      rng.Seed(worm_seed);
    }
    // Every step starts from the integer that follows its own seed, whatever the lines drew.
    rng.Seed(step_seed);
  }
  return PF_Err_NONE;
}

}  // namespace streakon
