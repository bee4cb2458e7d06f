// SuiteRef: one host suite acquired by name and version through the basic suite of the call
// in progress, and released through the same basic suite (held for a scope, RAII).
#pragma once

#include "hostapi/pf_effect.h"

namespace QorSuites {

class SuiteRef {
 public:
  // Names the suite; nothing is acquired.
  SuiteRef(const char* name, A_long version) noexcept : name_(name), version_(version) {}
  // Names the suite and acquires it (see Acquire).
  SuiteRef(const char* name, A_long version, bool quiet);
  ~SuiteRef() { Release(); }
  SuiteRef(const SuiteRef&) = delete;
  SuiteRef& operator=(const SuiteRef&) = delete;

  // Asks the current call's basic suite for the suite (a suite held before is released
  // first). A host record without a basic suite, or outside a call, counts as "not
  // acquired". Not acquired: unless quiet, "Not able to acquire <name>" goes into the
  // return message with PF_OutFlag_DISPLAY_ERROR_MESSAGE; then ErrAE(516) is thrown.
  void Acquire(const char* name, A_long version, bool quiet);
  void Acquire(bool quiet) { Acquire(name_, version_, quiet); }
  // Gives the suite back through the basic suite it came from; nothing when not held.
  void Release() noexcept;

  bool IsAcquired() const noexcept { return suite_ != nullptr; }
  const void* suite() const noexcept { return suite_; }
  template <class T>
  const T* As() const noexcept { return static_cast<const T*>(suite_); }
  const char* name() const noexcept { return name_; }
  A_long version() const noexcept { return version_; }

 private:
  const char* name_;
  A_long version_;
  const void* suite_ = nullptr;
  SPBasicSuite* basic_ = nullptr;  // the basic suite that gave suite_
};

}  // namespace QorSuites
