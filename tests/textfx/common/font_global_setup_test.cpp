// Global setup and setdown of a text effect through the host: the FreeType library lives in
// the global-data handle, and nothing is left once the module is set down.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "host/effect.h"
#include "host/handles.h"
#include "host/host_state.h"
#include "textfx/common/fonts/freetype_holder.h"
#include "textfx/common/entry/handlers.h"

namespace {

// The fallback is relative, so without the variable the test has to run from the folder that
// contains build/plugins.
std::string PluginPath(const char* name) {
  const char* folder = std::getenv("KORVATH_PLUGINS");
  return std::string(folder != nullptr ? folder : "build/plugins") + "/" + name;
}

TEST(FontGlobalSetup, HostKeepsTheLibraryUntilSetdown) {
  host::State().accounting.Reset();
  {
    std::string error;
    std::unique_ptr<host::Effect> effect = host::Effect::Load(PluginPath("Glintara.aex"), &error);
    ASSERT_NE(effect, nullptr) << error;
    ASSERT_EQ(effect->GlobalSetup(), PF_Err_NONE);
    // Kept in a local because the effect forgets its handle on shutdown, and the value is still
    // needed to ask the host whether it was released.
    PF_Handle global = effect->GlobalData();
    ASSERT_NE(global, nullptr);
    EXPECT_TRUE(host::IsHandle(global));
    // A handle points to a pointer to its memory, so one dereference gives the holder stored
    // there.
    const auto* holder = static_cast<const Qor::FreeTypeHolder*>(*global);
    EXPECT_TRUE(holder->initialised);
    EXPECT_NE(holder->library, nullptr);

    EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
    EXPECT_EQ(effect->GlobalData(), nullptr);
    // The old handle is only looked up here, not dereferenced; its memory is gone.
    EXPECT_FALSE(host::IsHandle(global));
  }
  EXPECT_EQ(host::State().accounting.Outstanding(), "");
}

// The handlers on their own, with the host's handle callbacks.
class GlobalSetupDirect : public ::testing::Test {
 protected:
  void SetUp() override {
    host::State().accounting.Reset();
    // The handlers reach the host's allocator through in_.utils, so the callbacks must be
    // installed before a test calls setup.
    host::InstallHandleCallbacks(utils_);
    in_.utils = &utils_;
  }
  // Runs after each test of the fixture, so the failed setup is checked for leftovers too.
  void TearDown() override { EXPECT_EQ(host::State().accounting.Outstanding(), ""); }

  PF_UtilCallbacks utils_{};
  PF_InData in_{};
  PF_OutData out_{};
};

TEST_F(GlobalSetupDirect, SetupStoresTheHandleAndSetdownClearsIt) {
  ASSERT_EQ(Qor::GlobalSetup(&in_, &out_), PF_Err_NONE);
  ASSERT_NE(in_.global_data, nullptr);
  // Setup writes the handle to both structures, which lets setdown find it in in_ without a host
  // copying it across between the calls.
  EXPECT_EQ(out_.global_data, in_.global_data);
  EXPECT_EQ(Qor::GlobalFreeTypeHolder(&in_)->open_faces.load(), 0);
  EXPECT_EQ(out_.out_flags & PF_OutFlag_DISPLAY_ERROR_MESSAGE, 0);

  EXPECT_EQ(Qor::GlobalSetdown(&in_, &out_), PF_Err_NONE);
  EXPECT_EQ(in_.global_data, nullptr);
  EXPECT_EQ(out_.global_data, nullptr);
  // A second setdown finds nothing to release.
  EXPECT_EQ(Qor::GlobalSetdown(&in_, &out_), PF_Err_NONE);
}

TEST_F(GlobalSetupDirect, NoHandleIsOutOfMemory) {
  // Makes the first handle allocation fail. The switch lives in the shared host state, so it must
  // be put back to 0, and the EXPECT checks in between let the test reach that line even when they
  // fail.
  host::State().switches.fail_handle_at = 1;
  EXPECT_EQ(Qor::GlobalSetup(&in_, &out_), PF_Err_OUT_OF_MEMORY);
  EXPECT_EQ(in_.global_data, nullptr);
  host::State().switches.fail_handle_at = 0;
}

}  // namespace
