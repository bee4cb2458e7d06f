/*
 * Takes both host suites or neither: a half-finished acquisition is undone before its error goes
 * on to the caller.
 */
#include "textfx/common/paths/path_suites.h"

#include "textfx/common/entry/errors.h"

namespace QorSuites {

PathSuites::PathSuites() noexcept
    : query_(kPFPathQuerySuite, kPFPathQuerySuiteVersion1), data_(kPFPathDataSuite, kPFPathDataSuiteVersion1) {}

void PathSuites::Acquire(bool quiet) {
  query_.Acquire(quiet);
  try {
    data_.Acquire(quiet);
  } catch (...) {
    query_.Release();
    throw;
  }
}

void PathSuites::Release() noexcept {
  data_.Release();
  query_.Release();
}

bool PathSuites::HostOffers() noexcept {
  try {
    PathSuites suites;
    suites.Acquire(true);
    // The destructor of suites hands both back on the way out.
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace QorSuites
