// A test fixture with the Tessly module started through the host and one set-up instance of
// it; both are released and the module shut down after each test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "host/effect.h"
#include "host/instance.h"
#include "tests/support/host_fixture.h"
#include "tests/support/test_paths.h"

namespace tessly_test {

class TesslyInstanceTest : public host_test::HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    effect_ = StartEffect(host_test::PluginsFolder() + "/Tessly.aex");
    ASSERT_NE(effect_, nullptr);
    inst_ = NewInstance(*effect_);
    ASSERT_NE(inst_, nullptr);
  }
  void TearDown() override {
    inst_.reset();
    if (effect_) {
      EXPECT_EQ(effect_->Shutdown(), PF_Err_NONE);
    }
    effect_.reset();
    HostTest::TearDown();
  }

  std::unique_ptr<host::Effect> effect_;
  std::unique_ptr<host::Instance> inst_;
};

}  // namespace tessly_test
