// A basic suite for tests: serves the suites named in Present(), logs every acquire and
// release, and can answer "no error" with a null table.
#include "fake_basic_suite.h"

#include <string>

namespace {
FakeBasicSuite* g_current = nullptr;

SPErr Acquire(const char* name, A_long version, const void** suite) {
  FakeBasicSuite& f = *g_current;
  std::string key = std::string(name) + " v" + std::to_string(version);
  f.log.push_back("acquire " + key);
  *suite = nullptr;
  if (f.null_with_success.count(key)) return kSPNoError;
  if (!f.present.count(key)) return kSPSuiteNotFoundError;
  *suite = &f.dummy_table;
  ++f.outstanding;
  return kSPNoError;
}

SPErr Release(const char* name, A_long version) {
  FakeBasicSuite& f = *g_current;
  f.log.push_back("release " + std::string(name) + " v" + std::to_string(version));
  --f.outstanding;
  return kSPNoError;
}
}  // namespace

FakeBasicSuite::FakeBasicSuite() {
  g_current = this;
  suite.AcquireSuite = Acquire;
  suite.ReleaseSuite = Release;
}

FakeBasicSuite::~FakeBasicSuite() { g_current = nullptr; }
