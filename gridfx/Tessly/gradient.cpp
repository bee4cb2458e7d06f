// Gradient stops, colour lookup and the colour cycle.
#include "gridfx/Tessly/gradient.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "gridfx/Tessly/param_reader.h"
#include "gridfx/Tessly/tessly_params.h"
#include "gridfx/common/saturate.h"

namespace gridfx::tessly {

namespace {

// The three tables run in parallel: entry k of each belongs to the same stop, so they must be
// reordered together.
constexpr int kColorParams[4] = {kColor1, kColor2, kColor3, kColor4};
constexpr int kPositionParams[4] = {kPosition1, kPosition2, kPosition3, kPosition4};
constexpr int kUseParams[4] = {kUseColor1, kUseColor2, kUseColor3, kUseColor4};

// c_a + (c_b − c_a) × f, truncated, held to 0..255.
A_u_char mix_channel(A_u_char a, A_u_char b, double f) {
  // For example 200 towards 100 at 0.25 gives 175. Widening b first keeps the difference signed
  // and in floating point.
  const double v = a + (static_cast<double>(b) - a) * f;
  return static_cast<A_u_char>(std::clamp(saturate_int(v), 0, 255));
}

PF_Pixel mix(const PF_Pixel& a, const PF_Pixel& b, double f) {
  return {255, mix_channel(a.red, b.red, f), mix_channel(a.green, b.green, f), mix_channel(a.blue, b.blue, f)};
}

PF_Pixel stop_color(const gradient_stop& s, PF_InData* in_data, bool lock, A_long time, PF_Err* err) {
  if (!lock || in_data == nullptr) return s.color;
  param_reader r(in_data, time);
  const PF_Pixel c = r.color(s.color_param);
  if (r.err() != PF_Err_NONE) {
    // The first refusal is kept, so a later stop cannot overwrite it; the stop's stored colour
    // stands in.
    if (err != nullptr && *err == PF_Err_NONE) *err = r.err();
    return s.color;
  }
  return c;
}

PF_Pixel opaque(PF_Pixel c) {
  c.alpha = 255;
  return c;
}

}  // namespace

void prepare_gradient(gradient& g) {
  std::stable_sort(std::begin(g.stops), std::end(g.stops), [](const gradient_stop& a, const gradient_stop& b) {
    if (a.use != b.use) return a.use;
    // Two unused stops compare equal whatever their positions, which keeps the ordering consistent
    // for the sort. Used stops at 70 and 30 with an unused one between them become 30, 70, unused,
    // and count is 2.
    return a.use && a.position < b.position;
  });
  g.count = 0;
  while (g.count < 4 && g.stops[g.count].use) ++g.count;
  if (g.count > 0) g.last = g.stops[g.count - 1];
}

// The result is unsorted with a count of 0, so gradient_color() returns transparent black until
// prepare_gradient() has run.
gradient gradient_from_params(PF_ParamDef* params[]) {
  gradient g;
  for (int k = 0; k < 4; ++k) {
    gradient_stop& s = g.stops[k];
    s.color = params[kColorParams[k]]->u.cd.value;
    // The slider holds a 16.16 fraction: 32768 is 0.5 and becomes 50.
    s.position = saturate_int(params[kPositionParams[k]]->u.fd.value * 100.0 / 65536.0);
    s.use = params[kUseParams[k]]->u.bd.value != 0;
    s.color_param = kColorParams[k];
  }
  return g;
}

PF_Pixel gradient_color(const gradient& g, double p, PF_InData* in_data, bool lock, A_long time, PF_Err* err) {
  if (g.count == 0) return {0, 0, 0, 0};
  if (g.count == 1 || p <= g.stops[0].position) return opaque(stop_color(g.stops[0], in_data, lock, time, err));
  // p lies above stop a here, so a stop b that matches lies strictly above it: no zero span.
  for (int b = 1; b < g.count; ++b) {
    const gradient_stop& sa = g.stops[b - 1];
    const gradient_stop& sb = g.stops[b];
    if (p <= sb.position) {
      // Between stops at 20 and 60, a p of 30 gives 0.25, a quarter of the way to the second
      // colour.
      const double f = (p - sa.position) / static_cast<double>(sb.position - sa.position);
      return mix(stop_color(sa, in_data, lock, time, err), stop_color(sb, in_data, lock, time, err), f);
    }
  }
  return opaque(stop_color(g.last, in_data, lock, time, err));
}

PF_Err advance_color_cycle(color_cycle& cycle, const gradient& g, RandomGenerator& main, double speed,
                           double speed_randomness, PF_InData* in_data, bool lock, A_long t) {
  cycle.position += cycle.increment;
  // Exactly 100 still shows the end of the gradient. Going past it restarts at 0, and the
  // overshoot is dropped.
  if (cycle.position > 100) {
    cycle.position = 0;
    const double s = random_spread(main, speed, speed_randomness);
    // With 4 seconds a pass, a time scale of 600 and a step of 20, this is 2400 ticks and the
    // increment 0.833, so a pass takes about 120 steps.
    const double ticks = s * static_cast<double>(in_data->time_scale);
    // A pass of 0 seconds (or no time scale) holds the cycle at its start, the colour an
    // infinite increment would show, without dividing by zero.
    const double increment = in_data->time_step * 100.0 / ticks;
    cycle.increment = ticks > 0 && std::isfinite(increment) ? increment : 0.0;
  } else {
    main.NextInt();
  }
  PF_Err err = PF_Err_NONE;
  cycle.color = gradient_color(g, cycle.position, in_data, lock, t, &err);
  return err;
}

}  // namespace gridfx::tessly
