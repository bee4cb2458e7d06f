// Torvane's parameter list as each kind of host receives it: the count, the disk ids that
// bind projects, the attribute sets' names, and the ids behind a missing "Path".
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/host_fixture.h"
#include "tests/support/test_paths.h"

namespace {

struct HostCase {
  const char* name;
  A_long appl_id;
  A_short major, minor;
  bool path_suites;
  size_t params;      // the input layer included
  bool groups;
  A_long start_end_id;  // "Start/End Point"
};

// The counts build on 50 plain parameters: eight group markers make 58, and "Path" makes 59.
// "Path" takes id 53 and moves "Start/End Point" to 54. The Premiere case has the path suites but
// no groups, and so gets no "Path".
const HostCase kHosts[] = {
    {"groups and paths", PF_FourCC("KRVH"), 13, 2, true, 59, true, 54},
    {"groups, no path suites", PF_FourCC("KRVH"), 13, 2, false, 58, true, 53},
    {"Premiere", PF_FourCC("PrMr"), 12, 0, true, 50, false, 53},
    {"API 11", PF_FourCC("KRVH"), 11, 0, true, 50, false, 53},
};

class TorvaneParams : public host_test::HostTest, public testing::WithParamInterface<HostCase> {};
// GetParam is valid only in a parameterised test, so the test that needs no host case has a
// fixture of its own.
class TorvaneSetup : public host_test::HostTest {};

TEST_P(TorvaneParams, ListCountsIdsAndNames) {
  const HostCase& h = GetParam();
  // The identity and the withheld suite must be in place before the module starts, since the
  // parameter list is built for the host it then finds.
  host::State().identity = {h.appl_id, h.major, h.minor};
  if (!h.path_suites) host::State().switches.withheld_suites = {"PF Path Query Suite"};
  std::string error;
  auto effect = host::Effect::Load(host_test::PluginsFolder() + "/Torvane.aex", &error);
  ASSERT_NE(effect, nullptr) << error;
  ASSERT_EQ(effect->Start(), PF_Err_NONE);
  for (const host::Message& m : effect->Messages()) ADD_FAILURE() << m.text;  // num_params agrees with the adds
  const auto& params = effect->Params();
  ASSERT_EQ(params.size(), h.params);

  std::map<A_long, const host::ParamDefinition*> by_id;
  std::vector<std::string> names;
  int groups = 0;
  // Entry 0 is the input layer, which the effect does not add itself.
  for (size_t i = 1; i < params.size(); ++i) {
    // emplace leaves the map alone and returns false when the id is already there, which is how a
    // repeated disk id shows up.
    EXPECT_TRUE(by_id.emplace(params[i].DiskId(), &params[i]).second) << "id " << params[i].DiskId() << " twice";
    names.push_back(params[i].Name());
    if (params[i].Type() == PF_Param_GROUP_START || params[i].Type() == PF_Param_GROUP_END) ++groups;
  }
  EXPECT_EQ(groups, h.groups ? 8 : 0);
  auto name = [&](A_long id) { return by_id.count(id) ? by_id[id]->Name() : std::string("<none>"); };
  // Both attribute sets keep their ids on every host; names carry the set's digit.
  EXPECT_EQ(name(17), "Font Size1");
  EXPECT_EQ(name(29), "Rotation Randomness1");
  // The second set's ids lie 15 above the first's: 17 and 32, 29 and 44, 27 and 42.
  EXPECT_EQ(name(32), "Font Size2");
  EXPECT_EQ(name(44), "Rotation Randomness2");
  // This name has no digit and is the same in both sets, so only the id tells the two parameters
  // apart.
  EXPECT_EQ(name(27), "Baseline Shift Randomness");
  EXPECT_EQ(name(42), "Baseline Shift Randomness");
  EXPECT_EQ(name(21), "Alt Color Tolerance1");
  EXPECT_EQ(by_id[15]->Label(), "Begin = End");
  EXPECT_EQ(by_id[48]->Name(), "Randomness Seed");
  EXPECT_EQ(by_id[129]->Label(), "Composite On Original");
  // A popup's value is the position of the chosen item, so the order of the items matters to saved
  // projects as much as their wording.
  EXPECT_EQ(by_id[51]->PopupNames(), "None|Spiral|Circle|Wave|Double Wave|Square Spiral|Square Wave|Triangle|Infinity");
  EXPECT_EQ(by_id[5]->PopupNames(), "Lines|Words|Characters");
  EXPECT_EQ(by_id[h.start_end_id]->Name(), "Start/End Point");
  EXPECT_EQ(by_id[h.start_end_id + 1]->Label(), "Characters Perpendicular to Path");
  EXPECT_EQ(by_id[h.start_end_id + 2]->Label(), "Reverse Direction");
  // Id 53 is present on each of these hosts, as "Path" or as "Start/End Point", so the type has to
  // decide.
  EXPECT_EQ(by_id.count(53) && by_id[53]->Type() == PF_Param_PATH, h.path_suites && h.groups);

  // Defaults and ranges a project relies on.
  const PF_ParamDef& size = by_id[17]->Def();
  // Slider values are 16.16 fixed point: 16 << 16 stands for 16.0.
  EXPECT_EQ(size.u.fd.dephault, 16 << 16);
  EXPECT_EQ(size.u.fd.valid_max, 10000 << 16);
  EXPECT_EQ(size.u.fd.slider_max, 1000 << 16);
  EXPECT_EQ(by_id[19]->Def().u.cd.dephault.red, 192);
  EXPECT_EQ(by_id[21]->Def().u.fd.display_flags, PF_ValueDisplayFlag_PERCENT);
  EXPECT_EQ(by_id[22]->Def().u.fd.dephault, 1 << 16);
  EXPECT_EQ(by_id[2]->Def().u.td.x_dephault, 50 << 16);
  EXPECT_EQ(by_id[47]->Def().u.bd.dephault, 1) << "Wrap Text starts on";
  EXPECT_EQ(by_id[48]->Def().u.sd.valid_min, INT32_MIN);
  effect.reset();
}

// Test names may hold only letters, digits and underscores, so "groups, no path suites" becomes
// "groups__no_path_suites".
INSTANTIATE_TEST_SUITE_P(Hosts, TorvaneParams, testing::ValuesIn(kHosts), [](const auto& info) {
  std::string s = info.param.name;
  for (char& c : s)
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  return s;
});

// The first failing add ends the setup with the host's error.
TEST_F(TorvaneSetup, FirstFailingAddEndsTheSetup) {
  host::State().switches.fail_add_param_at = 20;
  std::string error;
  auto effect = host::Effect::Load(host_test::PluginsFolder() + "/Torvane.aex", &error);
  // Loading still succeeds, because parameters are added only when the effect starts.
  ASSERT_NE(effect, nullptr) << error;
  EXPECT_NE(effect->Start(), PF_Err_NONE);
  EXPECT_EQ(effect->Params().size(), 20u);  // the input layer and 19 adds
  effect.reset();
}

}  // namespace
