// The three grid generator modules through the host: their descriptors, global setup, the
// one input-layer parameter, a render, and the arena's failure paths with nothing left behind.
#include <gtest/gtest.h>

#include <string>

#include "host/effect.h"
#include "host/instance.h"
#include "tests/support/host_fixture.h"
#include "tests/support/test_paths.h"

namespace {

struct GridModule {
  const char* name;
  A_u_long flags;
};
const GridModule kModules[] = {{"Tessly", 0x8046}, {"Filamo", 0x46}, {"Streakon", 0x46}};

class GridModulesTest : public host_test::HostTest {};

TEST_F(GridModulesTest, DescriptorsGlobalSetupAndParameters) {
  for (const GridModule& m : kModules) {
    SCOPED_TRACE(m.name);
    std::string error;
    auto effect = host::Effect::Load(host_test::PluginsFolder() + "/" + m.name + ".aex", &error);
    ASSERT_NE(effect, nullptr) << error;
    const host::Descriptor& d = effect->Desc();
    EXPECT_EQ(d.name, m.name);
    EXPECT_EQ(d.category, "Korvath");
    EXPECT_EQ(d.match_name, std::string("Zarn ") + m.name);
    EXPECT_EQ(d.entry_point, "PluginEntry");
    EXPECT_EQ(d.version, 0x99600u);
    EXPECT_EQ(d.global_out_flags, m.flags);
    // The host checks that global setup sets the descriptor's flags.
    ASSERT_EQ(effect->Start(), PF_Err_NONE);
    EXPECT_GT(effect->Params().size(), 1u) << "the input layer and the generator's own parameters";
    EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
  }
}

TEST_F(GridModulesTest, RendersAndFailsCleanlyWithoutAnArena) {
  for (const GridModule& m : kModules) {
    SCOPED_TRACE(m.name);
    std::string error;
    auto effect = host::Effect::Load(host_test::PluginsFolder() + "/" + m.name + ".aex", &error);
    ASSERT_NE(effect, nullptr) << error;
    ASSERT_EQ(effect->Start(), PF_Err_NONE);
    {
      auto inst = NewInstance(*effect);
      ASSERT_NE(inst, nullptr);
      host::RenderResult r = inst->RenderFrame(3);
      ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
      ASSERT_NE(r.output, nullptr);

      host::State().switches.fail_handle_at = 1;
      EXPECT_EQ(inst->RenderFrame(4).err, PF_Err_OUT_OF_MEMORY) << "no arena handle";
      host::State().switches.fail_lock_at = 1;
      EXPECT_EQ(inst->RenderFrame(5).err, PF_Err_OUT_OF_MEMORY) << "arena handle not locked";
      EXPECT_EQ(host::State().accounting.handles.load(), 0);
      EXPECT_EQ(host::State().accounting.locked_handles.load(), 0);
      host::State().switches.Reset();
      EXPECT_EQ(inst->RenderFrame(6).err, PF_Err_NONE);
    }
    EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
  }
}

}  // namespace
