// A minimal host for Streakon's units: the parameter list as Streakon declares it, checkout
// and checkin at any time (with a log, an open count and a refusal on demand), plain 8-bit
// worlds, and a transfer that puts source pixels over destination pixels.
#pragma once

#include <memory>
#include <vector>

#include "gridfx/Streakon/frame_data.h"
#include "gridfx/common/arena.h"
#include "hostapi/pf_effect.h"

namespace streakon_test {

struct plain_world {
  plain_world(int width, int height);
  std::vector<PF_Pixel> pixels;
  PF_EffectWorld def{};
  PF_Pixel& at(int x, int y) { return pixels[static_cast<size_t>(y) * (def.rowbytes / 4) + x]; }
};

class fake_host {
 public:
  explicit fake_host(int layer_width = 320, int layer_height = 240);
  fake_host(const fake_host&) = delete;
  fake_host& operator=(const fake_host&) = delete;

  PF_ParamDef& def(int index) { return defs[static_cast<size_t>(index)]; }
  PF_ParamDef** params() { return ptrs.data(); }
  void set_frame(int frame) { in_data.current_time = frame * in_data.time_step; }

  PF_InData in_data{};
  PF_OutData out_data{};
  PF_UtilCallbacks utils{};
  std::vector<PF_ParamDef> defs;
  std::vector<PF_ParamDef*> ptrs;
  plain_world layer;
  std::vector<int> checkout_log;
  int open_checkouts = 0;
  int refuse_checkout_at = -1;  // the n-th checkout from now (0-based) is refused
  int transfers = 0;
};

// A render arena over heap memory, with Streakon's frame_data filled from the host's values.
struct fake_render {
  explicit fake_render(fake_host& host, size_t bytes = 1 << 20);
  std::vector<std::max_align_t> memory;
  std::unique_ptr<gridfx::arena_record> arena;
  streakon::frame_data* frame = nullptr;
};

}  // namespace streakon_test
