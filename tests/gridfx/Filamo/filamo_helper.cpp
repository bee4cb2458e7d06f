// Test support for Filamo's own code.
#include "filamo_helper.h"

#include <algorithm>
#include <cstring>

#include "gridfx/Filamo/filamo_params.h"
#include "host/host_state.h"

namespace filamo_test {

namespace {

// Runs Filamo's real parameter setup against a recording callback and turns the result into
// records a test can pass to the effect's code. The setup calls Record for each parameter, which
// appends a copy to the list this pointer names; the pointer is set only during that call, because
// the callback gets no context of its own. The constructor then fills in point values and worlds,
// and the counting and comparing functions read worlds after a render.
std::vector<PF_ParamDef>* g_added = nullptr;

PF_Err Record(PF_ProgPtr, PF_ParamIndex, PF_ParamDefPtr def) {
  g_added->push_back(*def);
  return PF_Err_NONE;
}

template <class P>
void Count(const host::World& w, coverage* c) {
  // The bounds start inside out, so the first pixel found sets all four: a lone pixel at (3, 4)
  // gives left 3, top 4, right 4, bottom 5.
  A_long left = w.Def().width, top = w.Def().height, right = 0, bottom = 0;
  for (A_long y = 0; y < w.Def().height; ++y) {
    const P* row = w.Row<P>(y);
    for (A_long x = 0; x < w.Def().width; ++x) {
      if (row[x].alpha == 0) continue;
      ++c->pixels;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x + 1);
      bottom = std::max(bottom, y + 1);
    }
  }
  // With no pixel found the inside-out bounds are dropped and the rectangle stays all 0.
  if (c->pixels > 0) *c = coverage{c->pixels, left, top, right, bottom};
}

}  // namespace

fake_call::fake_call(A_long width, A_long height, bool deep) {
  host::InstallHandleCallbacks(utils);
  host::InstallAnsiCallbacks(utils);
  host::InstallWorldCallbacks(utils);
  host::InstallIterateCallbacks(utils);
  host::InstallSamplingCallbacks(utils);
  in_data.utils = &utils;
  in_data.inter.add_param = Record;
  in_data.width = width;
  in_data.height = height;
  in_data.time_step = 100;
  in_data.time_scale = 3000;
  in_data.quality = PF_Quality_HI;
  in_data.downsample_x = in_data.downsample_y = PF_RationalScale{1, 1};

  // Slot 0 is kept for the input layer, so the first parameter added gets index 1, as in the
  // host's list.
  defs.assign(1, PF_ParamDef{});
  g_added = &defs;
  filamo::params_setup(&in_data, &out_data, nullptr, nullptr);
  g_added = nullptr;
  in_data.inter.add_param = nullptr;
  // Points are delivered in pixels; the table holds percent of the layer.
  for (PF_ParamDef& d : defs) {
    if (d.param_type != PF_Param_POINT) continue;
    // Both sides are 16.16 fixed point: a default of 50 % is 3276800, which on a width of 200
    // becomes 6553600, or pixel 100.
    d.u.td.x_value = static_cast<PF_Fixed>(static_cast<double>(d.u.td.x_dephault) / 100 * width);
    d.u.td.y_value = static_cast<PF_Fixed>(static_cast<double>(d.u.td.y_dephault) / 100 * height);
  }
  input.Allocate(width, height, deep, true);
  output.Allocate(width, height, deep, true);
  defs[0].param_type = PF_Param_LAYER;
  defs[0].u.ld = input.Def();
  // The pointers are taken once defs is complete; growing it later could move the elements and
  // leave them dangling.
  for (PF_ParamDef& d : defs) params.push_back(&d);
}

coverage covered(const host::World& w) {
  coverage c;
  if (PF_WorldIsDeep(&w.Def()))
    Count<PF_Pixel16>(w, &c);
  else
    Count<PF_Pixel>(w, &c);
  return c;
}

bool same_pixels(const host::World& a, const host::World& b) {
  // Size and depth must agree first, since the row comparison takes its byte count from a alone.
  if (a.Def().width != b.Def().width || a.Def().height != b.Def().height || PF_WorldIsDeep(&a.Def()) != PF_WorldIsDeep(&b.Def()))
    return false;
  // Only the bytes of visible pixels count; padding at a row's end may differ.
  const size_t bytes = static_cast<size_t>(a.Def().width) * (PF_WorldIsDeep(&a.Def()) ? sizeof(PF_Pixel16) : sizeof(PF_Pixel));
  for (A_long y = 0; y < a.Def().height; ++y)
    if (std::memcmp(a.Row<PF_Pixel>(y), b.Row<PF_Pixel>(y), bytes) != 0) return false;
  return true;
}

}  // namespace filamo_test
