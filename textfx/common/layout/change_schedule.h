// ChangeSchedule: the batches in which a text effect's randomly timed attribute changes
// happen. Every "rate" frames a new batch gives each element one change frame at a random
// point of the batch; a rate below 1 frame never schedules, so the frame-0 values stay.
#pragma once

#include <cstdint>

#include "fxbase/random_generator.h"

namespace Qor {

class ChangeSchedule {
 public:
  // Called once per replayed frame (frames ascending from 0). rate: mean interval, frames;
  // spread: its randomness as a fraction. When rate >= 1 and frame has reached the next
  // batch time T, every change_frames[0 .. count-1] becomes T plus a randomised interval
  // (RandomizeValues, one draw each) and T becomes frame + rate. Returns true when it did.
  bool Step(int32_t frame, float rate, float spread, RandomGenerator& rng, int32_t* change_frames, int64_t count);

  double next_batch() const { return next_batch_; }

 private:
  double next_batch_ = 0.0;  // frames
};

}  // namespace Qor
