// A world made by the effect with the host's new_world, disposed of with dispose_world when
// the guard leaves scope, on every path.
#pragma once

#include "hostapi/pf_effect.h"

namespace gridfx {

class world_guard {
 public:
  explicit world_guard(PF_InData* in_data) : in_data_(in_data) {}
  ~world_guard() { dispose(); }
  world_guard(const world_guard&) = delete;
  world_guard& operator=(const world_guard&) = delete;

  // new_world(width, height, flags); the host's result. A world held before is disposed of.
  PF_Err make(A_long width, A_long height, A_long flags);
  void dispose() noexcept;

  bool made() const { return made_; }
  PF_EffectWorld* get() { return &world_; }

 private:
  PF_InData* in_data_;
  PF_EffectWorld world_{};
  bool made_ = false;
};

}  // namespace gridfx
