// The grid generators' random routines over the shared RandomGenerator, one draw each. The
// ordered forms (Tessly) take the smaller bound as the low end; the unordered forms (Filamo,
// Streakon) run from the first bound toward the second, which differs when a > b and for a
// spread around a negative centre.
#pragma once

#include "fxbase/random_generator.h"

namespace gridfx {

using Qor::RandomGenerator;

// NextUnit(): [0, 0.99999988].
double random_unit(RandomGenerator& rng);
// lo + r × (hi − lo), lo and hi the smaller and larger of a and b.
double random_between(RandomGenerator& rng, double a, double b);
// a + r × (b − a).
double random_between_unordered(RandomGenerator& rng, double a, double b);
// random_between(0, 100) < percent.
bool random_chance(RandomGenerator& rng, double percent);
// random_between(centre − d, centre + d), d = centre × percent × 0.01; percent 0 gives the
// centre and still draws.
double random_spread(RandomGenerator& rng, double centre, double percent);
// The same over random_between_unordered.
double random_spread_unordered(RandomGenerator& rng, double centre, double percent);

}  // namespace gridfx
