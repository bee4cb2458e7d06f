// The per-character record of an effect slot's animation (one per character of a drawn line
// piece), held in a SpanRecordArray.
#pragma once

#include <cstdint>

#include "textfx/common/memory/record_array.h"

namespace Qor {

struct EffectRecord {
  double value;        // the animated amount
  float target;
  float attack_time;   // frames from 0 to the target
  float return_time;   // frames from the target back to 0
  int32_t generation;  // window generation that last triggered the record; -1: never touched
  int32_t state;       // 0 attack, 1 return, 2 hold, 3 idle
  bool hold;           // stays at the target instead of returning

  // A record added when the array grows: value 0, target 0, never touched, idle.
  static void InitNew(EffectRecord& r) {
    r.value = 0.0;
    r.target = 0.0f;
    r.generation = -1;
    r.state = 3;
  }

  // One replayed frame: towards the target by target / attack time a frame, then back to 0 by
  // target / return time a frame (or held at the target); idle and held records stay.
  void Step() {
    if (state == 0) {
      // A trigger never starts an attack of no time; reach the target at once if one does.
      value = attack_time > 0.00001f ? value + target / attack_time : static_cast<double>(target);
      if ((target >= 0 && value >= target) || (target < 0 && value <= target)) {
        value = target;
        state = hold ? 2 : 1;
      }
    } else if (state == 1) {
      if (return_time <= 0.00001f) {
        value = 0.0;
        state = 3;
        return;
      }
      value -= target / return_time;
      if ((target >= 0 && value <= 0) || (target < 0 && value >= 0)) {
        value = 0.0;
        state = 3;
      }
    }
  }
};

using SpanRecordArray = RecordArray<EffectRecord>;

}  // namespace Qor
