// The accounting catches what a module leaves behind.
#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/host/test_module/test_module_layout.h"
#include "tests/support/host_fixture.h"

namespace host_test {
namespace {

using ::testing::HasSubstr;

// Runs short sessions of the test module and reads the host's counters of handles, locked handles,
// suites and checkouts, to show that leftovers are counted and a balanced session leaves none. The
// counters and switches sit in host::State(), and Outstanding() turns what remains into text. It
// is read after the instance is gone and the effect shut down, since both may hold resources until
// then. A test that leaks on purpose resets the counters itself.
class Accounting : public HostTest {};

TEST_F(Accounting, ABalancedSessionLeavesNothing) {
  auto effect = StartTestModule();
  auto inst = NewInstance(*effect);
  std::string error;
  ASSERT_TRUE(inst->SetValue("Mode", "History", &error));
  ASSERT_EQ(inst->RenderFrame(12).err, PF_Err_NONE);
  // Read with the instance still alive, so the render itself must have returned its checkouts and
  // suites.
  EXPECT_EQ(host::State().accounting.param_checkouts.load(), 0);
  EXPECT_EQ(host::State().accounting.suites.load(), 0);
  std::string bytes;
  bool has;
  // The bytes are not examined; storing them is simply part of the session that has to balance.
  inst->StoreSequenceData(&bytes, &has);
  inst.reset();
  effect->Shutdown();
  EXPECT_EQ(host::State().accounting.Outstanding(), "");
}

TEST_F(Accounting, CatchesADeliberateLeak) {
  auto effect = StartTestModule();
  auto inst = NewInstance(*effect);
  std::string error;
  ASSERT_TRUE(inst->SetValue("Mode", "Leak a handle", &error));
  ASSERT_EQ(inst->RenderFrame(0).err, PF_Err_NONE);
  inst.reset();
  effect->Shutdown();
  // The exact text also shows that the one leaked handle is the only thing left.
  EXPECT_EQ(host::State().accounting.Outstanding(), "outstanding: 1 handles");
  host::State().accounting.Reset();  // seen; the fixture's check would fail on it
}

TEST_F(Accounting, CatchesGlobalDataKeptAfterSetdown) {
  // Set before the module starts and removed after it has shut down, so the quirk covers the whole
  // session and does not reach later tests in this process.
  setenv(test_module::kQuirksVariable, "leak_global", 1);
  auto effect = StartTestModule();
  effect->Shutdown();
  unsetenv(test_module::kQuirksVariable);
  EXPECT_THAT(host::State().accounting.Outstanding(), HasSubstr("1 handles, 1 locked handles"));
  host::State().accounting.Reset();
}

TEST_F(Accounting, CountsSuitesAcquiredAgainstReleased) {
  auto effect = StartTestModule();
  SPBasicSuite* basic = nullptr;
  {
    // The call is made only to get at the basic suite. The pointer is used after the call is gone,
    // so it must not depend on the call's lifetime.
    host::Call call(*effect, nullptr);
    effect->FillCommon(call);
    basic = call.in.pica_basicP;
  }
  ASSERT_TRUE(basic);
  const void* suite = nullptr;
  ASSERT_EQ(basic->AcquireSuite(kPFParamUtilsSuite, 1, &suite), kSPNoError);
  // Acquiring the same suite again counts again: the total is of acquisitions, not of distinct
  // suites.
  ASSERT_EQ(basic->AcquireSuite(kPFParamUtilsSuite, 1, &suite), kSPNoError);
  EXPECT_EQ(host::State().accounting.suites.load(), 2);
  EXPECT_EQ(basic->ReleaseSuite(kPFParamUtilsSuite, 1), kSPNoError);
  EXPECT_EQ(basic->ReleaseSuite(kPFParamUtilsSuite, 1), kSPNoError);
  EXPECT_NE(basic->ReleaseSuite(kPFParamUtilsSuite, 1), kSPNoError) << "more releases than acquires";
  // Unknown names and versions are refused with a null pointer.
  suite = &suite;
  EXPECT_NE(basic->AcquireSuite("PF No Such Suite", 1, &suite), kSPNoError);
  EXPECT_EQ(suite, nullptr);
  EXPECT_NE(basic->AcquireSuite(kPFParamUtilsSuite, 2, &suite), kSPNoError);
  EXPECT_EQ(host::State().accounting.suites.load(), 0);
}

TEST_F(Accounting, TheBasicSuiteCanBeAbsentOrWithholdSuites) {
  host::State().switches.has_basic_suite = false;
  auto none = StartTestModule();
  {
    host::Call call(*none, nullptr);
    none->FillCommon(call);
    EXPECT_EQ(call.in.pica_basicP, nullptr);
  }
  none->Shutdown();
  // The second half needs the basic suite back, because withholding a single suite can only be
  // seen by asking for it.
  host::State().switches.has_basic_suite = true;
  host::State().switches.withheld_suites = {kPFParamUtilsSuite};
  auto effect = StartTestModule();
  host::Call call(*effect, nullptr);
  effect->FillCommon(call);
  // Starts out non-null, so the null check below proves that the refused call cleared it.
  const void* suite = &call;
  EXPECT_EQ(call.in.pica_basicP->AcquireSuite(kPFParamUtilsSuite, 1, &suite), kSPSuiteNotFoundError);
  EXPECT_EQ(suite, nullptr);
}

}  // namespace
}  // namespace host_test
