/*
 * Plays the host's side of the handle and parameter callbacks and counts how they are used. The
 * constructor hooks static functions into the tables that in_data leads to; these get no object
 * argument, so they reach the host through g_current. Handle calls look their record up with Find,
 * and a misuse raises faults_ instead of stopping the test. A test therefore drives the code first
 * and reads the counters afterwards, while the host is still alive.
 */
#include "tests/textfx/common/fake_host.h"

#include <cstdlib>
#include <cstring>

namespace fake_host {
namespace {

// Set by the constructor and nulled by the destructor. The callbacks use it without a null check,
// so they may run only while a FakeHost exists.
FakeHost* g_current = nullptr;

// Counts down an injected failure; true when this call is the one that fails.
bool Due(long& countdown) { return countdown > 0 && --countdown == 0; }

char* AnsiStrcpy(char* dst, const char* src) { return std::strcpy(dst, src); }

}  // namespace

// The handle is the record's address: its first word points at the data, as a host keeps it.
struct FakeHost::HandleRecord {
  void* data;
  A_u_longlong size;
  long locks;
};

FakeHost::FakeHost(const char (&appl_id)[5], A_short major, A_short minor) {
  g_current = this;
  utils.host_new_handle = NewHandle;
  utils.host_lock_handle = LockHandle;
  utils.host_unlock_handle = UnlockHandle;
  utils.host_dispose_handle = DisposeHandle;
  utils.host_get_handle_size = HandleSize;
  utils.host_resize_handle = ResizeHandle;
  utils.ansi.strcpy = AnsiStrcpy;
  in_data.utils = &utils;
  in_data.inter.checkout_param = CheckoutParam;
  in_data.inter.checkin_param = CheckinParam;
  // 100 units at 2400 units a second make one step 1/24 of a second.
  in_data.time_step = 100;
  in_data.time_scale = 2400;
  in_data.downsample_x = {1, 1};
  in_data.downsample_y = {1, 1};
  SetIdentity(appl_id, major, minor);
}

FakeHost::~FakeHost() {
  // Frees what the tested code left behind. A leak is not reported here, so a test has to read
  // live_handles() before the host goes away.
  for (auto& [handle, record] : handles_) {
    std::free(record->data);
    delete record;
  }
  g_current = nullptr;
}

FakeHost* FakeHost::current() { return g_current; }

void FakeHost::SetIdentity(const char (&appl_id)[5], A_short major, A_short minor) {
  in_data.appl_id = PF_FourCC(appl_id);
  in_data.version.major = major;
  in_data.version.minor = minor;
}

long FakeHost::held_locks() const {
  long locks = 0;
  for (const auto& [handle, record] : handles_) locks += record->locks;
  return locks;
}

FakeHost::HandleRecord* FakeHost::Find(PF_Handle handle) {
  auto it = handles_.find(handle);
  if (it == handles_.end()) {
    ++faults_;
    return nullptr;
  }
  return it->second;
}

PF_Handle FakeHost::NewHandle(A_u_longlong size) {
  FakeHost* host = g_current;
  // With FailNewHandleAt(2) the first call lowers the count to 1 and succeeds, the second reaches
  // 0 and fails. The count then stays at 0, so later calls succeed again.
  if (Due(host->fail_new_at_)) return nullptr;
  // At least one byte is requested, so an empty handle still has a data pointer of its own, while
  // its recorded size stays 0. The bytes are not cleared.
  auto* record = new HandleRecord{std::malloc(size > 0 ? size : 1), size, 0};
  auto handle = reinterpret_cast<PF_Handle>(record);
  host->handles_[handle] = record;
  return handle;
}

void* FakeHost::LockHandle(PF_Handle handle) {
  FakeHost* host = g_current;
  HandleRecord* record = host->Find(handle);
  // An unknown handle returns before Due is asked and so does not use up an injected failure. A
  // failed lock adds nothing to locks, and an unlock after it would count as a fault.
  if (record == nullptr || Due(host->fail_lock_at_)) return nullptr;
  ++record->locks;
  return record->data;
}

void FakeHost::UnlockHandle(PF_Handle handle) {
  HandleRecord* record = g_current->Find(handle);
  if (record == nullptr) return;
  if (record->locks == 0) ++g_current->faults_;
  else --record->locks;
}

void FakeHost::DisposeHandle(PF_Handle handle) {
  FakeHost* host = g_current;
  HandleRecord* record = host->Find(handle);
  if (record == nullptr) return;
  // Disposing of a locked handle is counted, but the memory is released all the same.
  if (record->locks != 0) ++host->faults_;
  host->handles_.erase(handle);
  std::free(record->data);
  delete record;
}

A_u_longlong FakeHost::HandleSize(PF_Handle handle) {
  HandleRecord* record = g_current->Find(handle);
  return record != nullptr ? record->size : 0;
}

PF_Err FakeHost::ResizeHandle(A_u_longlong size, PF_Handle* handle) {
  FakeHost* host = g_current;
  HandleRecord* record = host->Find(*handle);
  if (record == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  if (record->locks != 0) {
    ++host->faults_;
    return PF_Err_INTERNAL_STRUCT_DAMAGED;
  }
  // Fails before anything is changed, so the caller's handle, data and size stay valid.
  if (Due(host->fail_resize_at_)) return PF_Err_OUT_OF_MEMORY;
  // The data always moves, so that a caller holding the old data pointer is caught.
  void* data = std::malloc(size > 0 ? size : 1);
  // Copies the smaller of the two sizes. Growing from 4 to 10 bytes keeps the 4 and leaves the
  // other 6 unset.
  std::memcpy(data, record->data, size < record->size ? size : record->size);
  std::free(record->data);
  record->data = data;
  record->size = size;
  return PF_Err_NONE;
}

PF_Err FakeHost::CheckoutParam(PF_ProgPtr, PF_ParamIndex index, A_long time, A_long time_step, A_u_long time_scale,
                               PF_ParamDef* param) {
  FakeHost* host = g_current;
  // Recorded before the error is answered, so refused checkouts are listed too. checked_out rises
  // only for those that succeed, which include an index without a stored value: that one gets an
  // empty PF_ParamDef.
  host->checkouts.push_back({index, time, time_step, time_scale});
  if (host->checkout_error != PF_Err_NONE) return host->checkout_error;
  auto it = host->param_values.find(index);
  *param = it != host->param_values.end() ? it->second : PF_ParamDef{};
  ++host->checked_out;
  return PF_Err_NONE;
}

PF_Err FakeHost::CheckinParam(PF_ProgPtr, PF_ParamDef*) {
  // Counted even when checkin_result is an error. More checkins than checkouts take the number
  // below zero.
  --g_current->checked_out;
  return g_current->checkin_result;
}

}  // namespace fake_host
