// Latticor's parameter list on hosts with and without groups: the count, constant disk ids
// out of order with their positions, and the popup and defaults that projects rely on.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/support/host_fixture.h"
#include "tests/support/test_paths.h"

namespace {

// Starts Latticor under three host identities and checks the parameter list it registers. The
// identity is set before the effect loads, and the list is then indexed by disk id, so names,
// labels and defaults can be checked wherever a parameter sits. The first and last parameters are
// also checked by position.
struct HostCase {
  const char* name;
  A_long appl_id;
  A_short major, minor;
  size_t params;  // the input layer included
};

const HostCase kHosts[] = {
    {"groups", PF_FourCC("KRVH"), 13, 2, 63},
    {"Premiere", PF_FourCC("PrMr"), 12, 0, 49},
    {"API_11", PF_FourCC("KRVH"), 11, 0, 49},
};

class LatticorParams : public host_test::HostTest, public testing::WithParamInterface<HostCase> {};

TEST_P(LatticorParams, ListCountsAndIds) {
  const HostCase& h = GetParam();
  host::State().identity = {h.appl_id, h.major, h.minor};
  std::string error;
  auto effect = host::Effect::Load(host_test::PluginsFolder() + "/Latticor.aex", &error);
  ASSERT_NE(effect, nullptr) << error;
  ASSERT_EQ(effect->Start(), PF_Err_NONE);
  for (const host::Message& m : effect->Messages()) ADD_FAILURE() << m.text;
  const auto& params = effect->Params();
  ASSERT_EQ(params.size(), h.params);
  // The map points into the effect's own list, so it must not be used once the effect is reset.
  std::map<A_long, const host::ParamDefinition*> by_id;
  // Entry 0 is the input layer and is skipped. emplace reports false for an id already in the map,
  // which exposes duplicates.
  for (size_t i = 1; i < params.size(); ++i)
    EXPECT_TRUE(by_id.emplace(params[i].DiskId(), &params[i]).second) << "id " << params[i].DiskId() << " twice";
  EXPECT_EQ(params[1].Label(), "Random Characters");
  EXPECT_EQ(by_id[2]->Name(), "Lower Character Limit");
  EXPECT_EQ(by_id[3]->Name(), "Upper Character Limit");
  EXPECT_EQ(by_id[70]->Name(), "Character Limits");
  // The order matters as much as the words: a popup's value is the 1-based position of its choice,
  // so Symbols is 3.
  EXPECT_EQ(by_id[70]->PopupNames(), "Off|Characters|Symbols");
  EXPECT_EQ(by_id[71]->Label(), "Lowercase Only");
  EXPECT_EQ(by_id[43]->Name(), "Magnify Position1");
  EXPECT_EQ(by_id[56]->Label(), "Magnified Letters Only2");
  EXPECT_EQ(by_id[58]->Name(), "Randomness Seed");
  EXPECT_EQ(by_id[69]->Label(), "Composite On Original");
  EXPECT_EQ(by_id[16]->Def().u.sd.dephault, 20);
  EXPECT_EQ(by_id[31]->Def().u.ad.dephault, 90 << 16);
  EXPECT_EQ(by_id[43]->Def().u.td.x_dephault, 50 << 16);
  EXPECT_EQ(by_id[11]->Def().u.fd.display_flags, PF_ValueDisplayFlag_PERCENT);
  // count looks without inserting, whereas by_id[4] would add a null entry on hosts that lack the
  // group start.
  EXPECT_EQ(by_id.count(4) == 1, h.params == 63) << "group starts only with groups";
  // The last parameter sits where the render reads it on every host.
  EXPECT_EQ(params.back().Label(), "Composite On Original");
  effect.reset();
}

// The case name becomes part of the test name, so it must be unique and use just ASCII letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Hosts, LatticorParams, testing::ValuesIn(kHosts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
