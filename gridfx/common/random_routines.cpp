// Random routines of the grid generators.
#include "gridfx/common/random_routines.h"

namespace gridfx {

double random_unit(RandomGenerator& rng) { return rng.NextUnit(); }

double random_between(RandomGenerator& rng, double a, double b) {
  const double r = random_unit(rng);
  const double lo = a < b ? a : b;
  const double hi = a < b ? b : a;
  return lo + r * (hi - lo);
}

double random_between_unordered(RandomGenerator& rng, double a, double b) {
  const double r = random_unit(rng);
  return a + r * (b - a);
}

bool random_chance(RandomGenerator& rng, double percent) { return random_between(rng, 0, 100) < percent; }

double random_spread(RandomGenerator& rng, double centre, double percent) {
  const double d = centre * percent * 0.01;
  return random_between(rng, centre - d, centre + d);
}

double random_spread_unordered(RandomGenerator& rng, double centre, double percent) {
  const double d = centre * percent * 0.01;
  return random_between_unordered(rng, centre - d, centre + d);
}

}  // namespace gridfx
