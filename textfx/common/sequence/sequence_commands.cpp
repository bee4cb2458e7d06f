// The sequence commands of a text effect: setup, resetup, flatten and setdown move an
// instance between its live record and its stored image; LoadFonts opens the slots' faces.
#include <cstring>
#include <span>
#include <string>

#include "textfx/common/memory/bad_allocation.h"
#include "textfx/common/entry/handlers.h"
#include "fxbase/return_msg.h"
#include "textfx/common/sequence/sequence_data.h"
#include "textfx/common/sequence/sequence_image_reader.h"
#include "textfx/common/sequence/sequence_image_writer.h"

namespace Qor {

namespace {

// Holds a host handle locked for a scope.
class HandleLock {
 public:
  HandleLock(const PF_UtilCallbacks* utils, PF_Handle handle)
      : utils_(utils), handle_(handle), data_(utils->host_lock_handle(handle)) {}
  ~HandleLock() {
    if (data_ != nullptr) utils_->host_unlock_handle(handle_);
  }
  HandleLock(const HandleLock&) = delete;
  HandleLock& operator=(const HandleLock&) = delete;
  std::uint8_t* data() const { return static_cast<std::uint8_t*>(data_); }

 private:
  const PF_UtilCallbacks* utils_;
  PF_Handle handle_;
  void* data_;
};

// A host handle disposed at the end of the scope unless released.
class OwnedHandle {
 public:
  OwnedHandle(const PF_UtilCallbacks* utils, PF_Handle handle) : utils_(utils), handle_(handle) {}
  ~OwnedHandle() {
    if (handle_ != nullptr) utils_->host_dispose_handle(handle_);
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  PF_Handle get() const { return handle_; }
  PF_Handle Release() {
    PF_Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  const PF_UtilCallbacks* utils_;
  PF_Handle handle_;
};

void StoreSequenceHandle(PF_InData* in_data, PF_OutData* out_data, PF_Handle handle) {
  in_data->sequence_data = handle;
  out_data->sequence_data = handle;
}

// Drops the instance's handle, live or not.
void DropSequenceHandle(PF_InData* in_data, PF_OutData* out_data) {
  DestroySequenceHandle(in_data, in_data->sequence_data);
  StoreSequenceHandle(in_data, out_data, nullptr);
}

// An image that cannot be made live is discarded, so that the instance starts afresh at its
// next setup; the reason is shown to the user.
PF_Err RefuseSequenceHandle(PF_InData* in_data, PF_OutData* out_data, const std::string& reason) {
  DropSequenceHandle(in_data, out_data);
  ReportMessage(out_data, reason);
  return PF_Err_INTERNAL_STRUCT_DAMAGED;
}

// A fresh record as a new instance gets it: the row's option defaults and the default font.
PF_Handle NewDefaultRecord(PF_InData* in_data, int font_slots, int option_flag) {
  LiveSequenceHandle live(in_data);
  SequenceData* record = live.record();
  record->SetOptionBit(0, true);
  if (option_flag != 0) record->SetOptionBit(1, true);
  record->AttachHolder(in_data);
  record->fonts[0].Set("Times New Roman", "Regular");
  record->bytes[kSeqNewInstance] = 1;
  if (option_flag == 0 && font_slots < kSequenceFontSlots) record->SetOptionBit(0, false);
  return live.Release();
}

// A live record made from a stored image that has been read.
PF_Handle NewRecordFromImage(PF_InData* in_data, const SequenceImage& image) {
  LiveSequenceHandle live(in_data);
  SequenceData* record = live.record();
  record->AttachHolder(in_data);
  std::memcpy(record->bytes, image.header.data(), kSeqHeaderBytes);
  for (int i = 0; i < kSequenceFontSlots; ++i) record->fonts[i].Set(image.family[i].c_str(), image.style[i].c_str());
  if (!image.text.empty()) {
    record->text.Resize(static_cast<std::int64_t>(image.text.size()));
    std::memcpy(record->text.Data(), image.text.data(), image.text.size());
    // Between uses the text of a host-mode record stays unlocked.
    if (record->text.IsHostHandle()) record->text.Unlock();
  }
  return live.Release();
}

// Writes the live record as a version 6 image into a new host handle of exactly its size.
PF_Handle FlattenRecord(PF_InData* in_data, SequenceData* record, std::size_t* flat_size) {
  const PF_UtilCallbacks* utils = in_data->utils;
  BlockLock text_lock(record->text);
  SequenceImageSource source;
  source.header = record->bytes;
  for (int i = 0; i < kSequenceFontSlots; ++i) {
    source.family[i] = record->fonts[i].family;
    source.style[i] = record->fonts[i].style;
  }
  if (text_lock.data() != nullptr)
    source.text = {static_cast<const std::uint8_t*>(text_lock.data()), static_cast<std::size_t>(record->text.Size())};

  const std::size_t size = SequenceImageSize(source);
  OwnedHandle flat(utils, utils->host_new_handle(size));
  if (flat.get() == nullptr) ThrowBadAllocation();
  {
    HandleLock lock(utils, flat.get());
    if (lock.data() == nullptr) ThrowBadAllocation();
    WriteSequenceImage(source, {lock.data(), size});
  }
  *flat_size = size;
  return flat.Release();
}

}  // namespace

PF_Err SequenceSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*, int font_slots,
                     int option_flag) {
  DropSequenceHandle(in_data, out_data);
  PF_Handle handle = nullptr;
  try {
    handle = NewDefaultRecord(in_data, font_slots, option_flag);
  } catch (const std::bad_alloc&) {
    return PF_Err_OUT_OF_MEMORY;
  }
  StoreSequenceHandle(in_data, out_data, handle);
  return LoadFonts(in_data, out_data);
}

PF_Err SequenceResetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output,
                       int font_slots, int option_flag) {
  PF_Handle stored = in_data->sequence_data;
  if (stored == nullptr) return SequenceSetup(in_data, out_data, params, output, font_slots, option_flag);
  if (LiveSequenceData(stored) != nullptr) {
    // Already live: the fonts are kept as they are.
    out_data->sequence_data = stored;
    return PF_Err_NONE;
  }

  const PF_UtilCallbacks* utils = in_data->utils;
  PF_Handle live = nullptr;
  try {
    SequenceImageRead read;
    {
      HandleLock lock(utils, stored);
      if (lock.data() == nullptr) ThrowBadAllocation();
      read = ReadSequenceImage(lock.data(), static_cast<std::size_t>(utils->host_get_handle_size(stored)));
    }
    if (!read.ok()) return RefuseSequenceHandle(in_data, out_data, read.error);
    live = NewRecordFromImage(in_data, read.image);
  } catch (const std::bad_alloc&) {
    return PF_Err_OUT_OF_MEMORY;
  }
  utils->host_dispose_handle(stored);
  StoreSequenceHandle(in_data, out_data, live);
  return LoadFonts(in_data, out_data);
}

PF_Err SequenceFlatten(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*, int font_slots,
                       int option_flag) {
  const PF_UtilCallbacks* utils = in_data->utils;
  try {
    if (in_data->sequence_data == nullptr) {
      // Nothing to save yet: save what a fresh instance holds, never a live record. Its fonts
      // are not opened, since the record is flattened at once.
      StoreSequenceHandle(in_data, out_data, NewDefaultRecord(in_data, font_slots, option_flag));
    }
    PF_Handle handle = in_data->sequence_data;
    SequenceData* record = LiveSequenceData(handle);
    if (record == nullptr) {
      const std::size_t size = static_cast<std::size_t>(utils->host_get_handle_size(handle));
      std::uint8_t version = 0;
      if (size > 0) {
        HandleLock lock(utils, handle);
        if (lock.data() == nullptr) ThrowBadAllocation();
        version = lock.data()[0];
      }
      if (version == 0)
        return RefuseSequenceHandle(in_data, out_data, "Sequence data is damaged: it is neither live nor stored.");
      // Already stored (possibly by a newer effect): kept byte for byte.
      out_data->sequence_data = handle;
      out_data->flat_sdata_size = size;
      return PF_Err_NONE;
    }
    std::size_t flat_size = 0;
    PF_Handle flat = FlattenRecord(in_data, record, &flat_size);
    DestroySequenceHandle(in_data, handle);
    StoreSequenceHandle(in_data, out_data, flat);
    out_data->flat_sdata_size = flat_size;
  } catch (const std::bad_alloc&) {
    return PF_Err_OUT_OF_MEMORY;
  }
  return PF_Err_NONE;
}

PF_Err SequenceSetdown(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*) {
  DropSequenceHandle(in_data, out_data);
  return PF_Err_NONE;
}

PF_Err LoadFonts(PF_InData* in_data, PF_OutData* out_data) {
  SequenceData* record = LiveSequenceData(in_data);
  if (record == nullptr) return PF_Err_NONE;
  record->AttachHolder(in_data);
  try {
    for (FontRecord& font : record->fonts) font.Face();
  } catch (const std::bad_alloc&) {
    return PF_Err_OUT_OF_MEMORY;
  } catch (const std::string& message) {
    // The message holds a family name from stored data: cut to the buffer.
    ReportMessage(out_data, message);
  }
  return PF_Err_NONE;
}

A_long SequenceTextCharCount(const PF_InData* in_data) {
  const SequenceData* record = LiveSequenceData(in_data);
  if (record == nullptr) return 0;
  const std::int64_t count = record->TextCharCount();
  return count > INT32_MAX ? INT32_MAX : static_cast<A_long>(count);
}

}  // namespace Qor
