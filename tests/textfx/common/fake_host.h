// A small stand-in host for unit tests of the text framework that need no module: a
// PF_InData/PF_OutData pair with an identity, counted handle callbacks with failure
// injection, and parameter checkout that records its calls. One FakeHost lives at a time.
#pragma once

#include <map>
#include <vector>

#include "hostapi/pf_effect.h"

namespace fake_host {

class FakeHost {
 public:
  explicit FakeHost(const char (&appl_id)[5] = "KRVH", A_short major = 13, A_short minor = 2);
  ~FakeHost();
  FakeHost(const FakeHost&) = delete;
  FakeHost& operator=(const FakeHost&) = delete;

  void SetIdentity(const char (&appl_id)[5], A_short major, A_short minor);
  // Plays a host without host_resize_handle.
  void RemoveResizeHandle() { utils.host_resize_handle = nullptr; }

  // Handles: live handles, locks held, and protocol faults (a locked handle resized or
  // disposed, an unlock without a lock, an unknown handle).
  long live_handles() const { return static_cast<long>(handles_.size()); }
  long held_locks() const;
  long faults() const { return faults_; }
  // The n-th host_new_handle from now returns null (1 = the next one); 0 never.
  void FailNewHandleAt(long n) { fail_new_at_ = n; }
  // The n-th host_resize_handle from now fails with PF_Err_OUT_OF_MEMORY; 0 never.
  void FailResizeAt(long n) { fail_resize_at_ = n; }
  // The n-th host_lock_handle from now returns null; 0 never.
  void FailLockAt(long n) { fail_lock_at_ = n; }

  // Parameter checkout: the value served for a host index, the calls made, the results.
  struct Checkout {
    A_long index;
    A_long time;
    A_long time_step;
    A_u_long time_scale;
  };
  std::map<A_long, PF_ParamDef> param_values;
  std::vector<Checkout> checkouts;
  long checked_out = 0;                 // checkouts not yet checked in
  PF_Err checkout_error = PF_Err_NONE;  // what checkout_param answers
  PF_Err checkin_result = PF_Err_NONE;  // what checkin_param answers

  PF_InData in_data{};
  PF_OutData out_data{};
  PF_UtilCallbacks utils{};

  // The live host (for the callbacks).
  static FakeHost* current();

 private:
  struct HandleRecord;
  static PF_Handle NewHandle(A_u_longlong size);
  static void* LockHandle(PF_Handle handle);
  static void UnlockHandle(PF_Handle handle);
  static void DisposeHandle(PF_Handle handle);
  static A_u_longlong HandleSize(PF_Handle handle);
  static PF_Err ResizeHandle(A_u_longlong size, PF_Handle* handle);
  static PF_Err CheckoutParam(PF_ProgPtr, PF_ParamIndex index, A_long time, A_long time_step, A_u_long time_scale,
                              PF_ParamDef* param);
  static PF_Err CheckinParam(PF_ProgPtr, PF_ParamDef* param);
  HandleRecord* Find(PF_Handle handle);

  std::map<PF_Handle, HandleRecord*> handles_;
  long faults_ = 0;
  long fail_new_at_ = 0;
  long fail_resize_at_ = 0;
  long fail_lock_at_ = 0;
};

}  // namespace fake_host
