// A basic suite for tests (one alive at a time): serves the suites listed in present,
// answers success with a null table for those in null_with_success, and logs every call.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "hostapi/pf_effect.h"

struct FakeBasicSuite {
  FakeBasicSuite();
  ~FakeBasicSuite();
  FakeBasicSuite(const FakeBasicSuite&) = delete;
  FakeBasicSuite& operator=(const FakeBasicSuite&) = delete;

  SPBasicSuite suite{};
  std::set<std::string> present;            // "PF Path Query Suite v1"
  std::set<std::string> null_with_success;  // acquire returns 0 and a null table
  std::vector<std::string> log;             // "acquire <name> v<n>", "release <name> v<n>"
  long outstanding = 0;
  int dummy_table[4] = {};
};
