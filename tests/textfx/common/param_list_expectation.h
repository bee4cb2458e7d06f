// The check the Quillon, Phosvel and Morphel parameter tests share (header only, so each
// folder's programs can include it): a module started on a host identity declares its full
// list less the group markers and the kerning block the host does not get, with the ids,
// types and names (labels for check boxes, whose name is "") of the table.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/host_state.h"
#include "tests/textfx/common/text_render_host.h"

namespace text_param_test {

struct Entry {
  A_long id;
  PF_ParamType type;
  const char* name;  // the label for check boxes
  bool kerning;      // in the kerning block
};

struct HostCase {
  const char* id;
  A_short major, minor;
  bool groups, kerning;
  size_t count;  // with the input layer
};

inline void ExpectDeclaredList(const std::string& module, const HostCase& h, const std::vector<Entry>& full_list) {
  host::State().identity = {PF_FourCC(*reinterpret_cast<const char(*)[5]>(h.id)), h.major, h.minor};
  std::string error;
  auto effect = text_render_test::StartModule(module, &error);
  ASSERT_NE(effect, nullptr) << error;
  std::vector<Entry> expected;
  for (const Entry& e : full_list)
    if ((h.groups || (e.type != PF_Param_GROUP_START && e.type != PF_Param_GROUP_END)) && (h.kerning || !e.kerning))
      expected.push_back(e);
  const auto& params = effect->Params();
  ASSERT_EQ(params.size(), h.count);
  ASSERT_EQ(params.size(), expected.size() + 1);
  for (size_t i = 0; i < expected.size(); ++i) {
    const host::ParamDefinition& p = params[i + 1];
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(p.DiskId(), expected[i].id);
    EXPECT_EQ(p.Type(), expected[i].type);
    EXPECT_EQ(p.Type() == PF_Param_CHECKBOX ? p.Label() : p.Name(), expected[i].name);
    if (p.Type() == PF_Param_CHECKBOX) {
      EXPECT_EQ(p.Name(), "");
    }
  }
  effect->Shutdown();
}

}  // namespace text_param_test
