// Host detection on each kind of host: the path support and the file-import probe.
#include "imagefx/common/host/host_info.h"

#include <gtest/gtest.h>

#include "fake_basic_suite.h"

namespace {

// Fakes a host from an application id, a version and a set of suites, runs the detection, and
// reads the result through accessors that take no argument. That result is state shared by the
// whole process, so each DetectHost call has to overwrite what the previous case left.
// FirstCallSetUp behaves differently: once it has run, a later call with another host's data
// changes nothing. The two names below are the keys that make a suite present in the fake.
constexpr const char* kFim = "AEGP File Import Manager Suite v2";
constexpr const char* kPathQuery = "PF Path Query Suite v1";

struct DetectCase {
  const char* appl;
  A_short major, minor;
  bool fim_present, path_present;
  bool expect_fim, expect_paths;
};

TEST(DetectHost, EachIdentity) {
  // The suite alone is not enough for either feature. PrMr 12.10 offers both suites and gets file
  // import but no paths, while KRVH 13.0 gets paths but no file import.
  const DetectCase cases[] = {
      {"KRVH", 12, 10, true, true, true, true},
      {"KRVH", 12, 15, true, true, true, true},
      {"KRVH", 12, 10, false, true, false, true},
      {"KRVH", 13, 0, true, true, false, true},   // minor below 10
      {"KRVH", 13, 2, true, true, false, true},   // the two-condition test: 13.2 fails
      {"KRVH", 11, 12, true, true, false, false},  // major 11: neither
      {"KRVH", 12, 2, true, false, false, false},  // no path query suite
      {"PrMr", 12, 10, true, true, true, false},
      {"KeyG", 13, 2, true, true, false, false},
  };
  for (const DetectCase& c : cases) {
    FakeBasicSuite basic;
    if (c.fim_present) basic.present.insert(kFim);
    if (c.path_present) basic.present.insert(kPathQuery);
    PF_InData in{};
    // Spells out the same five characters, final 0 included, that the literal "KRVH" holds,
    // because appl is only a pointer.
    in.appl_id = PF_FourCC({c.appl[0], c.appl[1], c.appl[2], c.appl[3], 0});
    in.version = {c.major, c.minor};
    in.pica_basicP = &basic.suite;
    DetectHost(&in);
    const HostInfo& info = CurrentHostInfo();
    std::string what = std::string(c.appl) + " " + std::to_string(c.major) + "." + std::to_string(c.minor);
    EXPECT_TRUE(info.detected) << what;
    EXPECT_EQ(HostApplicationId(), in.appl_id) << what;
    EXPECT_EQ(HostVersionMajor(), c.major) << what;
    EXPECT_EQ(HostVersionMinor(), c.minor) << what;
    EXPECT_EQ(HostHasFileImportManager2(), c.expect_fim) << what;
    EXPECT_EQ(HostSupportsPaths(), c.expect_paths) << what;
    // The local tables released what they acquired.
    EXPECT_EQ(basic.outstanding, 0) << what;
  }
}

TEST(DetectHost, NullBasicSuiteClearsBothProbes) {
  PF_InData in{};
  in.appl_id = PF_FourCC("KRVH");
  // With this id and version the first table row gets both features, so only the null suite
  // pointer can account for the two false results.
  in.version = {12, 10};
  DetectHost(&in);
  EXPECT_FALSE(HostHasFileImportManager2());
  EXPECT_FALSE(HostSupportsPaths());
}

TEST(FirstCallSetUp, RunsOnce) {
  FakeBasicSuite basic;
  basic.present.insert(kPathQuery);
  PF_InData first{};
  first.appl_id = PF_FourCC("KRVH");
  first.version = {12, 5};
  first.pica_basicP = &basic.suite;
  FirstCallSetUp(&first);
  // Kept as a copy: a reference could change along with the shared info, and the comparisons below
  // would then pass whatever the second call did.
  HostInfo after_first = CurrentHostInfo();
  EXPECT_TRUE(after_first.setUpDone);
  PF_InData second = first;
  // KeyG 11.0 differs from the first host in id, major version and path support, so a second
  // detection would show in all three comparisons.
  second.appl_id = PF_FourCC("KeyG");
  second.version = {11, 0};
  FirstCallSetUp(&second);
  EXPECT_EQ(CurrentHostInfo().applId, after_first.applId);
  EXPECT_EQ(CurrentHostInfo().versionMajor, after_first.versionMajor);
  EXPECT_EQ(CurrentHostInfo().supportsPaths, after_first.supportsPaths);
}

}  // namespace
