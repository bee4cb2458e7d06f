// Comp time: ticks of time_scale a second, frames of time_step ticks.
#pragma once

#include <cmath>

#include "hostapi/pf_types.h"

namespace host {

struct TimeBase {
  A_u_long time_scale = 3000;  // ticks a second
  A_long time_step = 100;      // ticks a frame
};

// A frame rate in frames a second as ticks: time_scale = fps × 100, time_step = 100, so
// 29.97 fps is exact. Returns false for a rate that is not > 0 and at most 10000.
inline bool MakeTimeBase(double fps, TimeBase* out) {
  if (!(fps > 0) || fps > 10000) return false;
  out->time_step = 100;
  out->time_scale = static_cast<A_u_long>(std::lround(fps * 100));
  return out->time_scale > 0;
}

// The frame number of a time: current_time / time_step; a step of 0 counts as frame 0.
inline A_long FrameOfTime(A_long time, A_long time_step) { return time_step > 0 ? time / time_step : 0; }

inline A_long TicksFromSeconds(double seconds, const TimeBase& tb) {
  double t = seconds * tb.time_scale;
  if (!(t > -2e9 && t < 2e9)) return t > 0 ? 2000000000 : (t < 0 ? -2000000000 : 0);
  return static_cast<A_long>(std::lround(t));
}

inline double SecondsFromTicks(A_long ticks, const TimeBase& tb) {
  return tb.time_scale ? double(ticks) / tb.time_scale : 0;
}

}  // namespace host
