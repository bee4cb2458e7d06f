// The fake host of Streakon's unit tests.
#include "fake_host.h"

#include <cmath>
#include <cstring>

#include "gridfx/Streakon/streakon_params.h"

namespace streakon_test {

namespace {

// The constructor stores the host's own address in effect_ref, so each callback can find its host
// without a global. That address is why a fake_host must not be copied or moved.
fake_host* Host(PF_ProgPtr ref) { return reinterpret_cast<fake_host*>(ref); }

PF_Err AddParam(PF_ProgPtr ref, PF_ParamIndex, PF_ParamDefPtr def) {
  // The requested index is ignored and the definition is appended. With the input layer already at
  // 0, the first declared parameter lands at index 1.
  Host(ref)->defs.push_back(*def);
  return PF_Err_NONE;
}

PF_Err Checkout(PF_ProgPtr ref, PF_ParamIndex index, A_long, A_long, A_u_long, PF_ParamDef* out) {
  fake_host* h = Host(ref);
  // A countdown: at 2 the next two checkouts pass (2, 1, 0) and the third is refused. It then
  // disarms itself, and the refused call is neither logged nor counted as open.
  if (h->refuse_checkout_at == 0) {
    h->refuse_checkout_at = -1;
    return PF_Err_INTERNAL_STRUCT_DAMAGED;
  }
  if (h->refuse_checkout_at > 0) --h->refuse_checkout_at;
  if (index < 0 || static_cast<size_t>(index) >= h->defs.size()) return PF_Err_INVALID_INDEX;
  // Only a granted checkout gets this far, so the log holds the order of granted requests. The
  // time arguments play no part: a parameter has the same value at each step.
  h->checkout_log.push_back(index);
  *out = h->defs[static_cast<size_t>(index)];
  ++h->open_checkouts;
  return PF_Err_NONE;
}

PF_Err Checkin(PF_ProgPtr ref, PF_ParamDef*) {
  --Host(ref)->open_checkouts;
  return PF_Err_NONE;
}

char* StrCpy(char* to, const char* from) { return std::strcpy(to, from); }

// The source over the destination, straight alpha, rounded.
PF_Err TransferRect(PF_ProgPtr ref, PF_Quality, A_long, A_long, const PF_Rect* r, const PF_EffectWorld* src,
                    const PF_CompositeMode*, const PF_EffectWorld*, A_long dx, A_long dy, PF_EffectWorld* dst) {
  // Counts calls, not pixels; an empty rectangle still adds one.
  ++Host(ref)->transfers;
  for (A_long y = r->top; y < r->bottom; ++y) {
    for (A_long x = r->left; x < r->right; ++x) {
      // Rows are padded, so the step from row to row is rowbytes / 4 pixels, not the width.
      const PF_Pixel s = static_cast<const PF_Pixel*>(src->data)[y * (src->rowbytes / 4) + x];
      PF_Pixel& d = static_cast<PF_Pixel*>(dst->data)[(y - r->top + dy) * (dst->rowbytes / 4) + (x - r->left + dx)];
      if (s.alpha == 0) continue;
      const double a = s.alpha / 255.0;
      // Alpha 128 over alpha 128: a is about 0.502, and 128 + 128 × 0.498 = 191.7 rounds to 192.
      d.alpha = static_cast<A_u_char>(std::lround(s.alpha + d.alpha * (1 - a)));
      d.red = static_cast<A_u_char>(std::lround(s.red * a + d.red * (1 - a)));
      d.green = static_cast<A_u_char>(std::lround(s.green * a + d.green * (1 - a)));
      d.blue = static_cast<A_u_char>(std::lround(s.blue * a + d.blue * (1 - a)));
    }
  }
  return PF_Err_NONE;
}

PF_Err Sample(PF_ProgPtr, PF_Fixed x, PF_Fixed y, const PF_SampPB* pb, PF_Pixel* out) {
  // Takes the nearest pixel without blending: x = 98304 is 1.5 in 16.16 and rounds to 2. A
  // position outside the source gives transparent black and no error.
  const auto px = static_cast<A_long>(std::lround(x / 65536.0)), py = static_cast<A_long>(std::lround(y / 65536.0));
  if (px < 0 || py < 0 || px >= pb->src->width || py >= pb->src->height) {
    *out = PF_Pixel{0, 0, 0, 0};
  } else {
    *out = static_cast<const PF_Pixel*>(pb->src->data)[py * (pb->src->rowbytes / 4) + px];
  }
  return PF_Err_NONE;
}

}  // namespace

plain_world::plain_world(int width, int height) {
  const int stride = width + 3;  // padded rows, as a host pads them
  // A height of 0 still gets one padded row, so data points at real memory even for a world of no
  // pixels.
  pixels.assign(static_cast<size_t>(stride) * static_cast<size_t>(height > 0 ? height : 1), PF_Pixel{0, 0, 0, 0});
  // Points into this object's own vector. Moving the world carries the buffer along and keeps the
  // pointer good; a copy would still point at the first world's pixels.
  def.data = pixels.data();
  def.rowbytes = stride * 4;
  def.width = width;
  def.height = height;
  def.extent_hint = PF_Rect{0, 0, width, height};
  def.world_flags = PF_WorldFlag_WRITEABLE;
}

fake_host::fake_host(int layer_width, int layer_height) : layer(layer_width, layer_height) {
  utils.ansi.strcpy = StrCpy;
  utils.transfer_rect = TransferRect;
  utils.subpixel_sample = Sample;
  in_data.utils = &utils;
  in_data.effect_ref = reinterpret_cast<PF_ProgPtr>(this);
  in_data.inter.add_param = AddParam;
  in_data.inter.checkout_param = Checkout;
  in_data.inter.checkin_param = Checkin;
  in_data.quality = PF_Quality_HI;
  in_data.time_step = 100;
  in_data.time_scale = 3000;
  in_data.width = layer_width;
  in_data.height = layer_height;
  in_data.downsample_x = in_data.downsample_y = PF_RationalScale{1, 1};
  // The input layer has to go in before the setup call, because its place at index 0 gives the
  // declared parameters their numbers.
  PF_ParamDef input{};
  input.param_type = PF_Param_LAYER;
  input.u.ld = layer.def;
  defs.push_back(input);
  streakon::streakon_params_setup(&in_data, &out_data, nullptr, nullptr);
  // Points arrive as 16.16 pixels of the layer: the defaults are percent of it.
  for (PF_ParamDef& d : defs) {
    if (d.param_type != PF_Param_POINT) continue;
    // A default of 50 percent (3276800) on a 320-pixel layer gives 10485760, which is 160.0. The
    // product is taken in 64 bits because at 656 pixels it would pass the 32-bit range.
    d.u.td.x_value = static_cast<PF_Fixed>(static_cast<int64_t>(d.u.td.x_dephault) * layer_width / 100);
    d.u.td.y_value = static_cast<PF_Fixed>(static_cast<int64_t>(d.u.td.y_dephault) * layer_height / 100);
  }
  // Taken only once defs is complete: a later push_back could move the elements and leave these
  // pointers dangling.
  for (PF_ParamDef& d : defs) ptrs.push_back(&d);
}

fake_render::fake_render(fake_host& host, size_t bytes)
    : memory(bytes / sizeof(std::max_align_t)),
      arena(std::make_unique<gridfx::arena_record>(memory.data(), memory.size() * sizeof(std::max_align_t))) {
  frame = gridfx::arena_new<streakon::frame_data>(arena.get(), &host.in_data, &host.out_data, host.params(), nullptr,
                                                  arena.get());
  // Logs no checkout, so a test's log and its refusal count start at the first step. Values read
  // here must be set on the host before the fake_render is made.
  frame->read_render_values();
}

}  // namespace streakon_test
