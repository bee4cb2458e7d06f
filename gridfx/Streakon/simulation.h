// Streakon's step loop: every render walks the time steps from 0 to the current time, decides
// at each how many lines are born, builds each newborn line in the shape it has now, draws and
// composites it, and gives its memory back before the next one, so lines never interact.
#pragma once

#include "gridfx/common/random_routines.h"
#include "hostapi/pf_effect.h"

namespace streakon {

class frame_data;

// The frame generator's seed: Streakon has no seed parameter.
inline constexpr int32_t kStreakonSeed = static_cast<int32_t>(0x8C7613C0);

// Runs every step on frame (values read, surface, worlds and pools in place), drawing from the
// seeded frame generator rng. 0, or the host's result that ended it (a refused checkout, a
// failed transfer, an abort).
PF_Err run_simulation(frame_data& frame, gridfx::RandomGenerator& rng);

}  // namespace streakon
