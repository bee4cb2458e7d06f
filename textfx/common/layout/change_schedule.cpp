#include "textfx/common/layout/change_schedule.h"

#include <limits>

#include "textfx/common/layout/random_values.h"

namespace Qor {

bool ChangeSchedule::Step(int32_t frame, float rate, float spread, RandomGenerator& rng, int32_t* change_frames,
                          int64_t count) {
  // A NaN rate compares false and never schedules.
  if (!(rate >= 1.0f) || static_cast<double>(frame) < next_batch_) return false;
  // The scheduler's count is 32-bit; longer arrays are scheduled in pieces of that size.
  for (int64_t start = 0; start < count; start += std::numeric_limits<int32_t>::max()) {
    const int64_t piece = count - start < std::numeric_limits<int32_t>::max() ? count - start
                                                                              : std::numeric_limits<int32_t>::max();
    RandomizeValues(next_batch_, rng, std::numeric_limits<int32_t>::max(), rate, spread, change_frames + start,
                    static_cast<int32_t>(piece), 0);
  }
  next_batch_ = static_cast<double>(frame) + static_cast<double>(rate);
  return true;
}

}  // namespace Qor
