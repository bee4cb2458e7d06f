#include "textfx/common/sequence/sequence_data.h"

#include <map>
#include <mutex>
#include <new>

#include "textfx/common/memory/bad_allocation.h"

namespace Qor {

namespace {

// Handles this module made live, with the record each holds. A host handle is recognised as
// live only through this table, never by its first byte: stored bytes may start with 0 too.
std::mutex& RegistryMutex() {
  static std::mutex mutex;
  return mutex;
}
std::map<PF_Handle, SequenceData*>& Registry() {
  static std::map<PF_Handle, SequenceData*> registry;
  return registry;
}

}  // namespace

std::uint32_t SequenceData::OptionFlags() const {
  return static_cast<std::uint32_t>(bytes[kSeqOptions]) | static_cast<std::uint32_t>(bytes[kSeqOptions + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[kSeqOptions + 2]) << 16 | static_cast<std::uint32_t>(bytes[kSeqOptions + 3]) << 24;
}

void SequenceData::SetOptionFlags(std::uint32_t bits) {
  for (int i = 0; i < 4; ++i) bytes[kSeqOptions + i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

void SequenceData::SetOptionBit(int k, bool on) {
  if (k < 0 || k >= 32) return;
  const std::uint32_t mask = 1u << k;
  SetOptionFlags(on ? OptionFlags() | mask : OptionFlags() & ~mask);
}

void SequenceData::SetCharSize(int n) { bytes[kSeqCharSize] = n == 2 ? 1 : n == 4 ? 2 : 0; }

std::int64_t SequenceData::TextCharCount() const { return text.Size() / CharSize(); }

void SequenceData::AttachHolder(const PF_InData* in_data) {
  FreeTypeHolder* holder = nullptr;
  if (in_data != nullptr && in_data->global_data != nullptr)
    holder = static_cast<FreeTypeHolder*>(*in_data->global_data);
  for (FontRecord& font : fonts) font.holder = holder;
}

LiveSequenceHandle::LiveSequenceHandle(const PF_InData* in_data) : in_data_(in_data) {
  const PF_UtilCallbacks* utils = in_data->utils;
  handle_ = utils->host_new_handle(sizeof(SequenceData));
  if (handle_ == nullptr) ThrowBadAllocation();
  void* memory = utils->host_lock_handle(handle_);
  if (memory == nullptr) {
    utils->host_dispose_handle(handle_);
    handle_ = nullptr;
    ThrowBadAllocation();
  }
  record_ = new (memory) SequenceData();
  try {
    std::lock_guard<std::mutex> lock(RegistryMutex());
    Registry()[handle_] = record_;
  } catch (...) {
    record_->~SequenceData();
    utils->host_dispose_handle(handle_);
    throw;
  }
}

LiveSequenceHandle::~LiveSequenceHandle() {
  if (handle_ != nullptr) DestroySequenceHandle(in_data_, handle_);
}

PF_Handle LiveSequenceHandle::Release() {
  record_ = nullptr;
  PF_Handle handle = handle_;
  handle_ = nullptr;
  return handle;
}

SequenceData* LiveSequenceData(PF_Handle handle) {
  if (handle == nullptr) return nullptr;
  std::lock_guard<std::mutex> lock(RegistryMutex());
  const auto it = Registry().find(handle);
  // A locked handle never moves, so a live handle still points at its record.
  if (it == Registry().end() || *handle != it->second) return nullptr;
  return it->second;
}

void DestroySequenceHandle(const PF_InData* in_data, PF_Handle handle) {
  if (handle == nullptr) return;
  SequenceData* record = nullptr;
  {
    std::lock_guard<std::mutex> lock(RegistryMutex());
    const auto it = Registry().find(handle);
    if (it != Registry().end()) {
      record = it->second;
      Registry().erase(it);
    }
  }
  // A handle the host recycled behind our back no longer holds the record: only dispose it.
  if (record != nullptr && *handle == record) record->~SequenceData();
  in_data->utils->host_dispose_handle(handle);
}

std::size_t LiveSequenceCount() {
  std::lock_guard<std::mutex> lock(RegistryMutex());
  return Registry().size();
}

}  // namespace Qor
