// A test fixture with the Tessly module started through the host and one set-up instance of
// it; both are released and the module shut down after each test. Set gives a parameter a
// value by id; Render renders a frame that must succeed.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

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

  void Set(int id, const nlohmann::json& value) {
    std::string error;
    ASSERT_TRUE(inst_->SetValue("#" + std::to_string(id), value, &error)) << id << ": " << error;
  }

  host::RenderResult Render(A_long frame) {
    host::RenderResult r = inst_->RenderFrame(frame);
    EXPECT_EQ(r.err, PF_Err_NONE) << r.message;
    return r;
  }

  std::unique_ptr<host::Effect> effect_;
  std::unique_ptr<host::Instance> inst_;
};

}  // namespace tessly_test
