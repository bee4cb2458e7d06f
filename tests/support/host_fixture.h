// A gtest fixture for anything that drives modules: a full-featured host with no failure
// injected at the start of each test, and a check at its end that nothing a module took from
// the host (handles, locks, worlds, checkouts, suites) is still outstanding.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "host/effect.h"
#include "host/host_state.h"
#include "host/instance.h"

namespace host_test {

// Asserts that State().accounting.Outstanding() is "".
void ExpectNothingOutstanding();

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Loads a module and runs GLOBAL_SETUP and PARAMS_SETUP; fails the test when it cannot.
  std::unique_ptr<host::Effect> StartEffect(const std::string& path);
  std::unique_ptr<host::Effect> StartTestModule() { return StartEffect(TestModulePath()); }
  // A set-up instance on a generated layer.
  std::unique_ptr<host::Instance> NewInstance(host::Effect& effect, const host::CompSettings& comp = {});

  static std::string TestModulePath();
};

// A HostTest that keeps one started effect, shut down at the test's end.
class EffectTest : public HostTest {
 protected:
  void TearDown() override;
  std::unique_ptr<host::Effect> effect_;
};

}  // namespace host_test
