/*
 * Holds the current call's two host records in one thread-local slot each, so every thread sees
 * its own pair. A scope object fills the slots on entry and empties them on exit, and the two
 * accessors read them from anywhere in between.
 */
#include "textfx/common/entry/current_call.h"

#include "platform/tls.h"

namespace Qor {
namespace {

// One platform slot, allocated when the module is loaded and freed when it is unloaded.
class Slot {
 public:
  Slot() : index_(platform::TlsAllocate()) {}
  ~Slot() {
    if (index_ != platform::kTlsOutOfIndexes) platform::TlsFree(index_);
  }
  Slot(const Slot&) = delete;
  Slot& operator=(const Slot&) = delete;

  void* Get() const { return platform::TlsGetValue(index_); }  // null when nothing is stored
  void Set(void* value) const { platform::TlsSetValue(index_, value); }

 private:
  uint32_t index_;
};

const Slot g_in_data_slot;
const Slot g_out_data_slot;

}  // namespace

PF_InData* CurrentInData() { return static_cast<PF_InData*>(g_in_data_slot.Get()); }

PF_OutData* CurrentOutData() { return static_cast<PF_OutData*>(g_out_data_slot.Get()); }

CurrentCallScope::CurrentCallScope(PF_InData* in_data, PF_OutData* out_data) {
  // Each slot is judged by itself: a scope nested in one that filled both takes neither, so its
  // destructor clears nothing.
  if (CurrentInData() == nullptr && in_data != nullptr) {
    g_in_data_slot.Set(in_data);
    owns_in_ = true;
  }
  if (CurrentOutData() == nullptr && out_data != nullptr) {
    g_out_data_slot.Set(out_data);
    owns_out_ = true;
  }
}

CurrentCallScope::~CurrentCallScope() {
  if (owns_in_) g_in_data_slot.Set(nullptr);
  if (owns_out_) g_out_data_slot.Set(nullptr);
}

}  // namespace Qor
