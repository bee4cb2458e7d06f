// The host test fixture.
#include "tests/support/host_fixture.h"

#include "tests/support/test_paths.h"

namespace host_test {

// Uses EXPECT rather than ASSERT: a mismatch prints the outstanding text and HostTest::TearDown
// still goes on to reset the state.
void ExpectNothingOutstanding() { EXPECT_EQ(host::State().accounting.Outstanding(), ""); }

void HostTest::SetUp() {
  host::HostState& s = host::State();
  s.identity = host::Identity{};
  s.switches.Reset();
  s.accounting.Reset();
}

void HostTest::TearDown() {
  // Has to come before accounting.Reset(), which starts the accounting afresh for the next test.
  ExpectNothingOutstanding();
  host::HostState& s = host::State();
  s.identity = host::Identity{};
  s.switches.Reset();
  s.accounting.Reset();
}

void EffectTest::TearDown() {
  // The effect is shut down and released before the base TearDown, so that its resources are not
  // counted as outstanding.
  if (effect_) effect_->Shutdown();
  effect_.reset();
  HostTest::TearDown();
}

std::string HostTest::TestModulePath() { return host_test::TestModulePath(); }

std::unique_ptr<host::Effect> HostTest::StartEffect(const std::string& path) {
  std::string error;
  auto effect = host::Effect::Load(path, &error);
  // ASSERT macros need a function returning void, so the failure is recorded here and the null is
  // returned by hand.
  EXPECT_TRUE(effect) << error;
  if (!effect) return nullptr;
  PF_Err err = effect->Start();
  EXPECT_EQ(err, PF_Err_NONE) << "starting " << path;
  return effect;
}

std::unique_ptr<host::Instance> HostTest::NewInstance(host::Effect& effect, const host::CompSettings& comp) {
  std::string error;
  auto inst = host::Instance::Create(effect, comp, host::LayerSource{}, {}, &error);
  EXPECT_TRUE(inst) << error;
  if (!inst) return nullptr;
  EXPECT_EQ(inst->Setup(), PF_Err_NONE);
  return inst;
}

}  // namespace host_test
