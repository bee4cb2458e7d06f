// PathSuites: the two mask-path suites ("PF Path Query Suite" and "PF Path Data Suite",
// version 1) acquired together and released in reverse order.
#pragma once

#include "hostapi/pf_effect.h"
#include "textfx/common/host/suite_ref.h"

namespace QorSuites {

class PathSuites {
 public:
  PathSuites() noexcept;
  ~PathSuites() { Release(); }
  PathSuites(const PathSuites&) = delete;
  PathSuites& operator=(const PathSuites&) = delete;

  // The query suite, then the data suite; quiet leaves no message. On failure ErrAE(516)
  // is thrown and neither suite is held.
  void Acquire(bool quiet);
  // The data suite, then the query suite.
  void Release() noexcept;
  bool IsAcquired() const noexcept { return query_.IsAcquired() && data_.IsAcquired(); }

  // Whether the current call's host offers both suites: a quiet acquisition released at
  // once (the presence probe of parameter setup). Never throws, leaves no message.
  static bool HostOffers() noexcept;

  const PF_PathQuerySuite1* Query() const noexcept { return query_.As<PF_PathQuerySuite1>(); }
  const PF_PathDataSuite1* Data() const noexcept { return data_.As<PF_PathDataSuite1>(); }

 private:
  SuiteRef query_;
  SuiteRef data_;
};

}  // namespace QorSuites
