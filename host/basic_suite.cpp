// The basic suite: acquire and release through the suite registry, with accounting.
#include "host/basic_suite.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "host/host_state.h"

namespace host {
namespace {

// Never destroyed: modules may release suites from their static destructors at exit.
std::mutex& CountMutex() {
  static auto* m = new std::mutex;
  return *m;
}

std::map<std::string, long>& Counts() {
  static auto* counts = new std::map<std::string, long>;
  return *counts;
}

std::string Key(const char* name, A_long version) {
  return std::string(name) + " v" + std::to_string(version);
}

SPErr Acquire(const char* name, A_long version, const void** suite) {
  if (suite) *suite = nullptr;
  if (!name || !suite) return kSPSuiteNotFoundError;
  HostState& state = State();
  if (state.switches.withheld_suites.count(name)) return kSPSuiteNotFoundError;
  const void* table = FindSuite(name, version);
  if (!table) return kSPSuiteNotFoundError;
  *suite = table;
  {
    std::lock_guard<std::mutex> lock(CountMutex());
    ++Counts()[Key(name, version)];
  }
  ++state.accounting.suites;
  return kSPNoError;
}

SPErr Release(const char* name, A_long version) {
  if (!name) return kSPSuiteNotFoundError;
  std::lock_guard<std::mutex> lock(CountMutex());
  auto it = Counts().find(Key(name, version));
  // Releasing what was never acquired is refused and not counted.
  if (it == Counts().end() || it->second <= 0) return kSPSuiteNotFoundError;
  if (--it->second == 0) Counts().erase(it);
  --State().accounting.suites;
  return kSPNoError;
}

A_long IsEqual(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }

SPErr AllocateBlock(size_t size, void** block) {
  if (!block) return kSPSuiteNotFoundError;
  *block = std::malloc(size ? size : 1);
  return *block ? kSPNoError : (SPErr)PF_Err_OUT_OF_MEMORY;
}

SPErr FreeBlock(void* block) {
  std::free(block);
  return kSPNoError;
}

SPErr ReallocateBlock(void* block, size_t new_size, void** new_block) {
  if (!new_block) return kSPSuiteNotFoundError;
  void* p = std::realloc(block, new_size ? new_size : 1);
  if (!p) return PF_Err_OUT_OF_MEMORY;
  *new_block = p;
  return kSPNoError;
}

SPErr Undefined() { return kSPSuiteNotFoundError; }

}  // namespace

SPBasicSuite* BasicSuite() {
  static SPBasicSuite suite = {Acquire, Release, IsEqual, AllocateBlock, FreeBlock, ReallocateBlock, Undefined};
  return &suite;
}

std::map<std::string, long> OutstandingSuites() {
  std::lock_guard<std::mutex> lock(CountMutex());
  return Counts();
}

void ResetSuiteCounts() {
  std::lock_guard<std::mutex> lock(CountMutex());
  Counts().clear();
}

}  // namespace host
