// Test helpers of the platform tests: setting an environment variable for one scope, and
// the fixtures folder.
#pragma once

#include <optional>
#include <string>

namespace platform_test {

// Sets (or, with nullopt, unsets) a variable and restores the old value at scope end.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

// The fixtures folder (KORVATH_FIXTURES, set by the test runner), with a trailing '/'.
std::string FixturesFolder();

// A fresh empty folder below the system's temporary folder.
std::string MakeTempFolder(const std::string& tag);

}  // namespace platform_test
