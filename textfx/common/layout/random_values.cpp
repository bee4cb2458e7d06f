/*
 * Blends unit draws between a lower and an upper end made from a base and a spread. Each value
 * computed takes one draw, whatever the ends are.
 */
#include "textfx/common/layout/random_values.h"

#include <cmath>
#include <limits>

namespace Qor {
namespace {

// base × (1 ± spread), computed in double and rounded to float.
float SpreadEnd(float base, float spread, double sign) {
  return static_cast<float>(static_cast<double>(base) * (1.0 + sign * static_cast<double>(spread)));
}

struct Draw {
  double r;
  float value;
};

// Base 10, spread 0.5 and minimum 8 give ends of 8 and 15, and a draw of 0.5 gives 11.5. An upper
// end below the lower one is raised to it, so the result is then the lower end.
Draw AroundBase(RandomGenerator& rng, float base, float spread, float minimum) {
  const double r = rng.NextUnit();
  float lo = SpreadEnd(base, spread, -1.0);
  if (lo < minimum) lo = minimum;
  float hi = SpreadEnd(base, spread, +1.0);
  if (hi < lo) hi = lo;
  return {r, static_cast<float>(BlendDraw(lo, hi, r))};
}

}  // namespace

void RandomizeValues(double offset, RandomGenerator& rng, int32_t limit, float rate, float spread,
                     int32_t* values, int32_t count, int32_t start) {
  // The negated test also stops a NaN rate, before any draw is taken.
  if (!(rate >= 1.0f) || static_cast<double>(limit) < offset) return;
  const float hi = SpreadEnd(rate, spread, +1.0);
  const float lo = SpreadEnd(rate, spread, -1.0);
  const float lo_clamped = lo > 1.0f ? lo : 1.0f;
  const float hi_clamped = hi > lo_clamped ? hi : lo_clamped;
  for (int32_t i = start < 0 ? 0 : start; i < count; ++i) {
    const double r = rng.NextUnit();
    // With offset 10, rate 4 and spread 1 the ends are 1 and 8; a draw of 0.5 gives 14.5, stored
    // as 14.
    const double v = offset + static_cast<double>(lo_clamped) +
                     r * (static_cast<double>(hi_clamped) - static_cast<double>(lo_clamped));
    if (std::isnan(v)) continue;
    const double t = std::trunc(v);
    // Saturated before the cast, since converting a double outside the int32 range is undefined.
    if (t >= 2147483647.0) values[i] = std::numeric_limits<int32_t>::max();
    else if (t <= -2147483648.0) values[i] = std::numeric_limits<int32_t>::min();
    else values[i] = static_cast<int32_t>(t);
  }
}

float RandomAround(RandomGenerator& rng, float base, float spread, float minimum) {
  return AroundBase(rng, base, spread, minimum).value;
}

float RandomAroundStore(RandomDraw* record, RandomGenerator& rng, float base, float spread, float minimum) {
  const Draw d = AroundBase(rng, base, spread, minimum);
  record->draw = static_cast<float>(d.r);
  record->value = d.value;
  return d.value;
}

}  // namespace Qor
