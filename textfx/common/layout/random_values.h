// Randomised values drawn from a RandomGenerator: the change-time scheduler of the text
// effects and a value spread around a base.
#pragma once

#include <cstdint>

#include "fxbase/random_generator.h"

namespace Qor {

// A stored draw and the value made from it.
struct RandomDraw {
  float draw;
  float value;
};

// The frames at which a randomly timed change happens next. For i = start .. count − 1 (start
// below 0 counts as 0): values[i] = offset + an interval drawn between rate × (1 − spread) and
// rate × (1 + spread) frames, the lower end at least 1 frame; truncated toward zero and
// saturated to int32 (a NaN leaves values[i] as it was). Nothing happens when rate < 1 or
// limit < offset.
void RandomizeValues(double offset, RandomGenerator& rng, int32_t limit, float rate, float spread,
                     int32_t* values, int32_t count, int32_t start);

// A value between base × (1 − spread), at least minimum, and base × (1 + spread), at least the
// lower end. Always consumes one draw.
float RandomAround(RandomGenerator& rng, float base, float spread, float minimum);
// The same, storing the draw and the value in *record.
float RandomAroundStore(RandomDraw* record, RandomGenerator& rng, float base, float spread, float minimum);

// lo + r × (hi − lo): the ends as floats, the draw and the blend in double.
inline double BlendDraw(float lo, float hi, double r) {
  return static_cast<double>(lo) + r * (static_cast<double>(hi) - static_cast<double>(lo));
}

}  // namespace Qor
