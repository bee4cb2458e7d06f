// Test support for Filamo's own code: a call's records without a host instance (parameters at
// their defaults, the host's ANSI, world and sampling callbacks), and pixel counting.
#pragma once

#include <vector>

#include "host/world.h"
#include "hostapi/pf_effect.h"

namespace filamo_test {

struct fake_call {
  PF_UtilCallbacks utils{};
  PF_InData in_data{};
  PF_OutData out_data{};
  std::vector<PF_ParamDef> defs;
  std::vector<PF_ParamDef*> params;
  host::World input, output;

  // Every parameter at its default (points at pixel positions of a layer of width × height),
  // cleared input and output worlds of that size, frame 0 at 30 frames a second; the host's
  // handle, world, iterate, sampling and ANSI callbacks, no parameter checkout.
  fake_call(A_long width = 200, A_long height = 200, bool deep = false);

  PF_ParamDef& at(int index) { return defs[static_cast<size_t>(index)]; }
  void set_frame(A_long frame) { in_data.current_time = frame * in_data.time_step; }
};

// Pixels of a world with alpha above 0, and the rectangle they span (left, top, right and
// bottom exclusive; all 0 when there are none).
struct coverage {
  long pixels = 0;
  A_long left = 0, top = 0, right = 0, bottom = 0;
};
coverage covered(const host::World& w);

bool same_pixels(const host::World& a, const host::World& b);

}  // namespace filamo_test
