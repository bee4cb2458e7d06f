/*
 * Creates, grows, locks and serializes the host handles that hold kerning floats. KerningLock
 * keeps a handle locked and offers its floats both as a writable pointer and as a bounds-checked
 * KerningData view; both point into the locked memory, so neither may be used after Unlock.
 * SetValue resizes first and locks afterwards, while the two flat functions work on plain memory
 * and leave sizes to their callers.
 */
#include "textfx/common/kerning/kerning_data.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace Qor {
namespace {

constexpr std::uint64_t kFloatBytes = 4;

const PF_UtilCallbacks* UtilsOf(const PF_InData* in_data) { return in_data != nullptr ? in_data->utils : nullptr; }

}  // namespace

float KerningData::ValueAt(std::int64_t index) const {
  if (values_ == nullptr || index < 0 || static_cast<std::uint64_t>(index) >= count_) return 0.0f;
  // A damaged or foreign stored value may hold NaN or an infinity: no spacing at all.
  const float v = values_[index];
  return std::isfinite(v) ? v : 0.0f;
}

PF_Err KerningData::NewDefault(const PF_InData* in_data, PF_Handle* out) {
  const PF_UtilCallbacks* utils = UtilsOf(in_data);
  if (utils == nullptr || out == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  PF_Handle handle = utils->host_new_handle(kFloatBytes);
  if (handle == nullptr) return PF_Err_OUT_OF_MEMORY;
  void* data = utils->host_lock_handle(handle);
  if (data == nullptr) {
    // The caller never learns of this handle, because *out is written only on success, so it must
    // be disposed here.
    utils->host_dispose_handle(handle);
    return PF_Err_OUT_OF_MEMORY;
  }
  const float zero = 0.0f;
  std::memcpy(data, &zero, sizeof zero);
  utils->host_unlock_handle(handle);
  *out = handle;
  return PF_Err_NONE;
}

PF_Err KerningData::SetValue(const PF_InData* in_data, PF_Handle* handle, std::int64_t index, float value) {
  const PF_UtilCallbacks* utils = UtilsOf(in_data);
  if (utils == nullptr || handle == nullptr || *handle == nullptr || index < 0) return PF_Err_NONE;
  // Rounds down to whole floats: a 10-byte handle counts as 2.
  const std::uint64_t old_count = utils->host_get_handle_size(*handle) / kFloatBytes;
  const auto at = static_cast<std::uint64_t>(index);
  if (at >= old_count) {
    std::uint64_t bytes = 0;
    if (__builtin_mul_overflow(at + 1, kFloatBytes, &bytes)) return PF_Err_OUT_OF_MEMORY;
    if (utils->host_resize_handle == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
    // Resizing may replace *handle, so the lock below has to be taken after it, on the new handle.
    if (PF_Err err = utils->host_resize_handle(bytes, handle)) return err;
  }
  KerningLock lock(in_data, *handle);
  float* values = lock.Values();
  if (values == nullptr) return PF_Err_OUT_OF_MEMORY;
  // Runs only after growth. With 2 old floats and index 4, the handle grows to 20 bytes, floats 2
  // and 3 become 0 and float 4 gets the value.
  for (std::uint64_t i = old_count; i < at; ++i) values[i] = 0.0f;
  values[at] = value;
  return PF_Err_NONE;
}

KerningLock::KerningLock(const PF_InData* in_data, PF_Handle handle) : utils_(UtilsOf(in_data)) {
  if (handle == nullptr || utils_ == nullptr) return;
  void* data = utils_->host_lock_handle(handle);
  if (data == nullptr) {
    // handle_ stays null on this path, so the destructor does not unlock a handle that was never
    // locked.
    failed_ = true;
    return;
  }
  handle_ = handle;
  values_ = static_cast<float*>(data);
  bytes_ = utils_->host_get_handle_size(handle);
  data_ = KerningData(values_, bytes_ / kFloatBytes);
}

void KerningLock::Unlock() {
  // Makes a second call do nothing, so an early Unlock followed by the destructor unlocks once.
  if (handle_ == nullptr) return;
  utils_->host_unlock_handle(handle_);
  handle_ = nullptr;
  values_ = nullptr;
  data_ = KerningData();
}

void WriteKerningFlat(const float* values, std::uint64_t count, unsigned char* out) {
  for (std::uint64_t i = 0; i < count; ++i) {
    // Shifting the bit pattern gives the same byte order on every machine: 1.0f is 0x3F800000 and
    // is stored as 3F 80 00 00.
    const auto bits = std::bit_cast<std::uint32_t>(values[i]);
    out[4 * i + 0] = static_cast<unsigned char>(bits >> 24);
    out[4 * i + 1] = static_cast<unsigned char>(bits >> 16);
    out[4 * i + 2] = static_cast<unsigned char>(bits >> 8);
    out[4 * i + 3] = static_cast<unsigned char>(bits);
  }
}

void ReadKerningFlat(const unsigned char* in, std::uint64_t count, float* values) {
  for (std::uint64_t i = 0; i < count; ++i) {
    // Each byte is widened to unsigned 32 bits first; as a promoted int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    const std::uint32_t bits = (std::uint32_t{in[4 * i]} << 24) | (std::uint32_t{in[4 * i + 1]} << 16) |
                               (std::uint32_t{in[4 * i + 2]} << 8) | std::uint32_t{in[4 * i + 3]};
    values[i] = std::bit_cast<float>(bits);
  }
}

}  // namespace Qor
