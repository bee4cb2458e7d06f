// Global setup and setdown of a text effect: the FreeType library in the global-data handle.
#include <cassert>
#include <new>

#include "textfx/common/fonts/freetype_holder.h"
#include "textfx/common/entry/handlers.h"
#include "fxbase/return_msg.h"

namespace Qor {

PF_Err GlobalSetup(PF_InData* in_data, PF_OutData* out_data) {
  const PF_UtilCallbacks* utils = in_data->utils;
  PF_Handle handle = utils->host_new_handle(sizeof(FreeTypeHolder));
  if (handle == nullptr) return PF_Err_OUT_OF_MEMORY;
  // The handle stays locked until setdown: font records keep pointers to the holder.
  void* data = utils->host_lock_handle(handle);
  if (data == nullptr) {
    utils->host_dispose_handle(handle);
    return PF_Err_OUT_OF_MEMORY;
  }
  in_data->global_data = handle;
  out_data->global_data = handle;

  auto* holder = new (data) FreeTypeHolder();
  FT_Library library = nullptr;
  holder->initialised = FT_Init_FreeType(&library) == 0;
  if (!holder->initialised) {
    ReportMessage(out_data, "Could not initialise FreeType library.");
    return PF_Err_INTERNAL_STRUCT_DAMAGED;
  }
  holder->library = library;
  return PF_Err_NONE;
}

PF_Err GlobalSetdown(PF_InData* in_data, PF_OutData* out_data) {
  PF_Handle handle = in_data->global_data;
  if (handle == nullptr) return PF_Err_NONE;
  if (auto* holder = static_cast<FreeTypeHolder*>(*handle)) {
    // The host sets every sequence down first; a face still open here would be closed by
    // FT_Done_FreeType and then again by its record.
    assert(holder->open_faces.load() == 0);
    if (holder->library != nullptr) FT_Done_FreeType(holder->library);
    holder->library = nullptr;
    holder->~FreeTypeHolder();
  }
  in_data->utils->host_unlock_handle(handle);
  in_data->utils->host_dispose_handle(handle);
  out_data->global_data = nullptr;
  in_data->global_data = nullptr;
  return PF_Err_NONE;
}

}  // namespace Qor
