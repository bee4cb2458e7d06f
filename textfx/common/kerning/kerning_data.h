// "Kerning Data", the arbitrary-data value of the kerning effects: one 32-bit float per pair
// of neighbouring characters (the extra spacing between characters i and i + 1) in a host
// handle, its stored form (the same floats, 4 bytes each, big-endian, no header), and a lock
// that reads a parameter's value for a scope.
#pragma once

#include <cstdint>

#include "hostapi/pf_effect.h"

namespace Qor {

// The refcon of "Kerning Data"; the callbacks refuse any other.
inline constexpr std::uintptr_t kKerningRefcon = 0xDEADBAD1u;
inline bool IsKerningRefcon(const void* refcon) { return reinterpret_cast<std::uintptr_t>(refcon) == kKerningRefcon; }

// A read-only view of locked kerning floats.
class KerningData {
 public:
  KerningData() = default;
  KerningData(const float* values, std::uint64_t count) : values_(values), count_(values ? count : 0) {}

  // The float of pair index (0 = between characters 0 and 1); 0 when there is no data, the
  // index is negative or beyond the end, or the stored float is NaN or infinite.
  float ValueAt(std::int64_t index) const;
  std::uint64_t Count() const { return count_; }

  // A new 4-byte handle holding one 0 in *out. PF_Err_OUT_OF_MEMORY when the host gives no
  // handle or cannot lock it (nothing is stored then).
  static PF_Err NewDefault(const PF_InData* in_data, PF_Handle* out);
  // Stores value at index, growing the handle in place (host_resize_handle; *handle may change)
  // with zeros between the old end and index. A null handle or a negative index does nothing.
  // Results: the host's resize error; PF_Err_OUT_OF_MEMORY when the handle cannot be locked or
  // the size overflows; PF_Err_BAD_CALLBACK_PARAM when it must grow and the host cannot resize.
  static PF_Err SetValue(const PF_InData* in_data, PF_Handle* handle, std::int64_t index, float value);

 private:
  const float* values_ = nullptr;
  std::uint64_t count_ = 0;
};

// Holds a kerning handle locked for a scope. A null handle gives empty data; a lock failure
// gives empty data and failed() true.
class KerningLock {
 public:
  KerningLock(const PF_InData* in_data, PF_Handle handle);
  ~KerningLock() { Unlock(); }
  KerningLock(const KerningLock&) = delete;
  KerningLock& operator=(const KerningLock&) = delete;

  const KerningData& Data() const { return data_; }
  // Writable floats (null when not locked).
  float* Values() const { return values_; }
  std::uint64_t Bytes() const { return bytes_; }
  bool failed() const { return failed_; }
  void Unlock();

 private:
  const PF_UtilCallbacks* utils_ = nullptr;
  PF_Handle handle_ = nullptr;
  float* values_ = nullptr;
  std::uint64_t bytes_ = 0;
  bool failed_ = false;
  KerningData data_;
};

// The lock of an arbitrary parameter's value (params[i]->u.arb_d.value); a null parameter
// counts as no data.
class ArbDataLock : public KerningLock {
 public:
  ArbDataLock(const PF_InData* in_data, const PF_ParamDef* param)
      : KerningLock(in_data, param != nullptr ? param->u.arb_d.value : nullptr) {}
};

// The stored form: count floats as 4 big-endian bytes each into out (4 × count bytes).
void WriteKerningFlat(const float* values, std::uint64_t count, unsigned char* out);
// Reads count big-endian floats from in.
void ReadKerningFlat(const unsigned char* in, std::uint64_t count, float* values);

}  // namespace Qor
