// Items 0 .. count − 1 of a pass run through the host's iterate_generic (on its worker
// threads), or on the calling thread when the host has none. An item must write only its
// own pixels and read values fixed before the pass.
#pragma once

#include "hostapi/pf_effect.h"
#include "imagefx/common/errors/ae_exception.h"

// Runs item(thread, i) for every item. An item's exception becomes its result: an
// AEException its code, anything else kAEErr_Framework. Returns the host's result.
template <typename Item>
PF_Err IterateItems(PF_InData* in_data, A_long count, Item& item) {
  if (count < 1) return PF_Err_NONE;
  auto run = [](void* refcon, A_long thread, A_long i, A_long) -> PF_Err {
    try {
      (*static_cast<Item*>(refcon))(thread, i);
      return PF_Err_NONE;
    } catch (const AEException& e) {
      return e.code;
    } catch (...) {
      return kAEErr_Framework;
    }
  };
  if (in_data->utils == nullptr || in_data->utils->iterate_generic == nullptr) {
    for (A_long i = 0; i < count; ++i) {
      PF_Err err = run(&item, 0, i, count);
      if (err != PF_Err_NONE) return err;
    }
    return PF_Err_NONE;
  }
  return in_data->utils->iterate_generic(count, &item, run);
}
