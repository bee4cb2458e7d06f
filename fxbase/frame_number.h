// Frame numbers and frame times: the one place where current_time / time_step becomes a frame
// and a frame becomes a time again (host time units, time_scale ticks a second).
#pragma once

#include <cstdint>
#include <limits>

#include "hostapi/pf_effect.h"

namespace Qor {

// time / time_step truncated toward zero; a time step of 0 counts as frame 0.
constexpr A_long FrameAt(A_long time, A_long time_step) {
  if (time_step == 0) return 0;
  const int64_t frame = static_cast<int64_t>(time) / static_cast<int64_t>(time_step);
  // Only INT32_MIN / -1 leaves the 32-bit range.
  return frame > std::numeric_limits<A_long>::max() ? std::numeric_limits<A_long>::max() : static_cast<A_long>(frame);
}

// The frame of the call in progress: current_time / time_step.
inline A_long FrameNumber(const PF_InData* in_data) { return FrameAt(in_data->current_time, in_data->time_step); }

// frame × time_step in 64 bits, saturated to the host's 32-bit time.
constexpr A_long FrameTime(A_long frame, A_long time_step) {
  const int64_t t = static_cast<int64_t>(frame) * static_cast<int64_t>(time_step);
  if (t > std::numeric_limits<A_long>::max()) return std::numeric_limits<A_long>::max();
  if (t < std::numeric_limits<A_long>::min()) return std::numeric_limits<A_long>::min();
  return static_cast<A_long>(t);
}

}  // namespace Qor
