// Acquiring and releasing host suites by name: the reporting and the quiet forms, hosts
// that withhold a suite or have no basic suite, and the two path suites taken together.
#include "textfx/common/host/suite_ref.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/host/path_suites_context.h"
#include "textfx/common/entry/current_call.h"
#include "textfx/common/entry/errors.h"
#include "textfx/common/paths/path_suites.h"

namespace {

using QorSuites::ErrAE;
using QorSuites::PathSuites;
using QorSuites::SuiteRef;

class SuiteRefTest : public pathtest::Test {
 protected:
  long Suites() const { return host::State().accounting.suites.load(); }
  pathtest::Instance inst;
};

TEST_F(SuiteRefTest, AcquiresAndReleasesThroughTheBasicSuite) {
  Qor::CurrentCallScope scope(&inst.in_, &inst.out_);
  {
    SuiteRef ref(kPFPathQuerySuite, 1, false);
    ASSERT_TRUE(ref.IsAcquired());
    EXPECT_NE(ref.As<PF_PathQuerySuite1>()->checkout_path, nullptr);
    EXPECT_EQ(Suites(), 1);
    // Acquiring again gives the first back before taking the new one.
    ref.Acquire(kPFPathDataSuite, 1, false);
    EXPECT_EQ(Suites(), 1);
    EXPECT_EQ(host::OutstandingSuites().count("PF Path Data Suite v1"), 1u);
  }
  EXPECT_EQ(Suites(), 0);
  EXPECT_EQ(inst.out_.out_flags, 0);
}

TEST_F(SuiteRefTest, MissingSuiteIsReportedUnlessQuiet) {
  host::State().switches.withheld_suites = {kPFPathDataSuite};
  Qor::CurrentCallScope scope(&inst.in_, &inst.out_);
  for (bool quiet : {false, true}) {
    SCOPED_TRACE(quiet);
    inst.out_ = PF_OutData{};
    SuiteRef ref(kPFPathDataSuite, 1);
    try {
      ref.Acquire(quiet);
      ADD_FAILURE() << "no exception";
    } catch (const ErrAE& e) {
      EXPECT_EQ(e.code(), PF_Err_BAD_CALLBACK_PARAM);
    }
    EXPECT_FALSE(ref.IsAcquired());
    EXPECT_EQ(std::string(inst.out_.return_msg), quiet ? "" : "Not able to acquire PF Path Data Suite");
    EXPECT_EQ(inst.out_.out_flags, quiet ? 0 : PF_OutFlag_DISPLAY_ERROR_MESSAGE);
  }
  // An unknown version is missing too.
  EXPECT_THROW(SuiteRef(kPFPathQuerySuite, 2, true), ErrAE);
  EXPECT_EQ(Suites(), 0);
}

TEST_F(SuiteRefTest, NoBasicSuiteOrNoCallMeansNotAcquired) {
  EXPECT_THROW(SuiteRef(kPFPathQuerySuite, 1, false), ErrAE);  // outside any call
  inst.in_.pica_basicP = nullptr;
  Qor::CurrentCallScope scope(&inst.in_, &inst.out_);
  EXPECT_THROW(SuiteRef(kPFPathQuerySuite, 1, false), ErrAE);
  EXPECT_EQ(std::string(inst.out_.return_msg), "Not able to acquire PF Path Query Suite");
}

TEST_F(SuiteRefTest, ReleaseAfterTheCallGoesToTheSuiteThatGaveIt) {
  SuiteRef ref(kPFPathQuerySuite, 1);
  {
    Qor::CurrentCallScope scope(&inst.in_, &inst.out_);
    ref.Acquire(false);
  }
  EXPECT_EQ(Suites(), 1);
  ref.Release();
  EXPECT_EQ(Suites(), 0);
  ref.Release();  // nothing held: nothing happens
  EXPECT_EQ(Suites(), 0);
}

TEST_F(SuiteRefTest, PathSuitesHoldBothOrNeither) {
  Qor::CurrentCallScope scope(&inst.in_, &inst.out_);
  {
    PathSuites suites;
    suites.Acquire(false);
    EXPECT_TRUE(suites.IsAcquired());
    EXPECT_NE(suites.Query(), nullptr);
    EXPECT_NE(suites.Data(), nullptr);
    EXPECT_EQ(Suites(), 2);
  }
  EXPECT_EQ(Suites(), 0);
  EXPECT_TRUE(PathSuites::HostOffers());

  // The data suite missing after the query suite was taken: the query suite goes back.
  for (const char* withheld : {kPFPathQuerySuite, kPFPathDataSuite}) {
    SCOPED_TRACE(withheld);
    host::State().switches.withheld_suites = {withheld};
    PathSuites suites;
    inst.out_ = PF_OutData{};
    EXPECT_THROW(suites.Acquire(false), ErrAE);
    EXPECT_FALSE(suites.IsAcquired());
    EXPECT_EQ(suites.Query(), nullptr);
    EXPECT_EQ(Suites(), 0);
    EXPECT_EQ(std::string(inst.out_.return_msg), std::string("Not able to acquire ") + withheld);

    // The quiet form and the probe leave no message.
    inst.out_ = PF_OutData{};
    EXPECT_THROW(suites.Acquire(true), ErrAE);
    EXPECT_FALSE(PathSuites::HostOffers());
    EXPECT_EQ(inst.out_.return_msg[0], '\0');
    EXPECT_EQ(inst.out_.out_flags, 0);
    EXPECT_EQ(Suites(), 0);
  }
}

}  // namespace
