// Tessly's gradient of up to four stops ("Use ColorN", "ColorN" and their unnamed position
// sliders): sorting the stops, the colour at a position (percent, 0..100), and the colour
// cycle that walks the gradient over time.
#pragma once

#include "gridfx/common/random_routines.h"
#include "hostapi/pf_effect.h"

namespace gridfx::tessly {

struct gradient_stop {
  PF_Pixel color;
  int position;     // percent 0..100 in a render; pixels from the control's left in the preview
  bool use;
  int color_param;  // index of the stop's colour parameter (68, 71, 74, 77)
};

struct gradient {
  int count = 0;  // stops in use, first after sorting
  gradient_stop stops[4] = {};
  gradient_stop last = {};  // a copy of the last stop in use
};

// Stops in use first, ordered by position; then count and last. The sort is stable, so
// equal stops keep their parameter order.
void prepare_gradient(gradient& g);

// The four stops as a parameter array holds them (positions in percent, truncated).
gradient gradient_from_params(PF_ParamDef* params[]);

// The colour at position p (percent), alpha 255; (0, 0, 0, 0) without stops. With lock
// ("Lock Birth Attributes"), the stops' colours are those of their colour parameters
// checked out at time; a refused checkout is kept in *err (the stop's colour is used).
PF_Pixel gradient_color(const gradient& g, double p, PF_InData* in_data, bool lock, A_long time, PF_Err* err);

struct color_cycle {
  double position = 0;   // percent
  double increment = 0;  // percent a step
  PF_Pixel color = {};
  bool started = false;
};

// One step of the cycle with the render's main generator: position += increment; past 100
// it restarts at 0 with a new increment from the speed (seconds a pass, spread by its
// randomness in percent); otherwise one draw is thrown away, so every step draws once. Then
// the colour at the new position at time t.
PF_Err advance_color_cycle(color_cycle& cycle, const gradient& g, RandomGenerator& main, double speed,
                           double speed_randomness, PF_InData* in_data, bool lock, A_long t);

}  // namespace gridfx::tessly
