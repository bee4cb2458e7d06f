// A PF_InData for Mosavel's unit tests: worlds from the heap (counted, so a test can see
// that every one went back), a transfer_rect that writes a fixed pixel and counts its calls,
// full resolution, no abort.
#pragma once

#include "hostapi/pf_effect.h"

struct FakeHost {
  FakeHost();
  PF_InData in_data{};
  PF_UtilCallbacks utils{};

  // Worlds made and not disposed; transfer_rect calls; the pixel transfer_rect writes.
  static long live_worlds;
  static long transfers;
  static PF_Pixel transfer_result8;
  static PF_Pixel16 transfer_result16;
  static PF_Err transfer_error;
};
