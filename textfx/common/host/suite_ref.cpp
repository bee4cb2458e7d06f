#include "textfx/common/host/suite_ref.h"

#include "textfx/common/entry/current_call.h"
#include "textfx/common/entry/errors.h"
#include "fxbase/return_msg.h"

namespace QorSuites {

SuiteRef::SuiteRef(const char* name, A_long version, bool quiet) : name_(name), version_(version) {
  Acquire(name, version, quiet);
}

void SuiteRef::Acquire(const char* name, A_long version, bool quiet) {
  Release();
  name_ = name;
  version_ = version;
  PF_InData* in = Qor::CurrentInData();
  SPBasicSuite* basic = in ? in->pica_basicP : nullptr;
  const void* suite = nullptr;
  // Only the pointer decides: a host may answer with a code and still no suite.
  if (basic && basic->AcquireSuite && name) basic->AcquireSuite(name, version, &suite);
  if (suite) {
    suite_ = suite;
    basic_ = basic;
    return;
  }
  if (!quiet) {
    if (PF_OutData* out = Qor::CurrentOutData()) {
      out->out_flags |= PF_OutFlag_DISPLAY_ERROR_MESSAGE;
      Qor::FormatReturnMsg(out, "Not able to acquire %s", name ? name : "");
    }
  }
  throw ErrAE(PF_Err_BAD_CALLBACK_PARAM);
}

void SuiteRef::Release() noexcept {
  if (!suite_) return;
  // The basic suite that gave the suite takes it back, even when the release happens after
  // the call that acquired it (a held suite always has one).
  if (basic_->ReleaseSuite) basic_->ReleaseSuite(name_, version_);
  suite_ = nullptr;
  basic_ = nullptr;
}

}  // namespace QorSuites
