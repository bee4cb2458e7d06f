/*
 * Three heap-backed callbacks stand behind the host's function table; the constructor hooks them
 * into utils and points in_data at it. The counters and the transfer result are static, so all
 * FakeHost objects share them, and a value set in one test stays until something sets it again.
 */
#include "fake_in_data.h"

#include <cstdlib>
#include <cstring>

long FakeHost::live_worlds = 0;
long FakeHost::transfers = 0;
PF_Pixel FakeHost::transfer_result8{255, 10, 20, 30};
PF_Pixel16 FakeHost::transfer_result16{32768, 1000, 2000, 3000};
PF_Err FakeHost::transfer_error = PF_Err_NONE;

namespace {

PF_Err NewWorld(PF_ProgPtr, A_long width, A_long height, A_long flags, PF_EffectWorld* world) {
  const bool deep = (flags & PF_NewWorldFlag_DEEP_PIXELS) != 0;
  const A_long pixel = deep ? 8 : 4;
  *world = PF_EffectWorld{};
  world->width = width;
  world->height = height;
  // Two spare pixels end each row, so stepping by width instead of rowbytes lands on wrong pixels:
  // 40 pixels of 8 bits take (40 + 2) * 4 = 168 bytes.
  world->rowbytes = (width + 2) * pixel;
  world->world_flags = PF_WorldFlag_WRITEABLE | (deep ? PF_WorldFlag_DEEP : 0);
  world->data = std::calloc(static_cast<std::size_t>(world->rowbytes) * height, 1);
  world->extent_hint = PF_Rect{0, 0, width, height};
  if (world->data == nullptr) return PF_Err_OUT_OF_MEMORY;
  // Reached only with memory in hand, so a failed allocation leaves the count as it was.
  ++FakeHost::live_worlds;
  return PF_Err_NONE;
}

PF_Err DisposeWorld(PF_ProgPtr, PF_EffectWorld* world) {
  std::free(world->data);
  world->data = nullptr;
  --FakeHost::live_worlds;
  return PF_Err_NONE;
}

PF_Err TransferRect(PF_ProgPtr, PF_Quality, A_long, A_long, const PF_Rect*, const PF_EffectWorld*,
                    const PF_CompositeMode*, const PF_EffectWorld*, A_long, A_long, PF_EffectWorld* dst) {
  // Failed calls count too, but leave dst untouched.
  ++FakeHost::transfers;
  if (FakeHost::transfer_error != PF_Err_NONE) return FakeHost::transfer_error;
  if (PF_WorldIsDeep(dst))
    *static_cast<PF_Pixel16*>(dst->data) = FakeHost::transfer_result16;
  else
    *static_cast<PF_Pixel*>(dst->data) = FakeHost::transfer_result8;
  return PF_Err_NONE;
}

}  // namespace

FakeHost::FakeHost() {
  utils.new_world = NewWorld;
  utils.dispose_world = DisposeWorld;
  utils.transfer_rect = TransferRect;
  in_data.utils = &utils;
  in_data.downsample_x = {1, 1};
  in_data.downsample_y = {1, 1};
  in_data.quality = PF_Quality_HI;
}
