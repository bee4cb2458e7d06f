// The content of the global-data handle of a text effect: the one FreeType library of the
// loaded module, made at global setup and released at global setdown.
#pragma once

#include <atomic>
#include <cstdint>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "hostapi/pf_effect.h"

namespace Qor {

struct FreeTypeHolder {
  FT_Library library = nullptr;  // null until FT_Init_FreeType succeeded
  bool initialised = false;      // FT_Init_FreeType returned 0
  // Faces opened through this library and not yet closed; global setdown expects 0,
  // because FT_Done_FreeType closes them behind their font records' backs.
  std::atomic<int32_t> open_faces{0};
};

// The holder in the call's global-data handle (locked from global setup to setdown), or
// null before global setup.
inline FreeTypeHolder* GlobalFreeTypeHolder(const PF_InData* in_data) {
  if (in_data == nullptr || in_data->global_data == nullptr) return nullptr;
  return static_cast<FreeTypeHolder*>(*in_data->global_data);
}

}  // namespace Qor
