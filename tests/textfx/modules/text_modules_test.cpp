// Each text-effect module, loaded by the host on every kind of host it adapts to: its
// descriptor, the flags and version its global setup sets, an answer to every command code
// 0 to 23, its input passed through unchanged, and nothing left outstanding.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <memory>
#include <string>

#include "host/effect.h"
#include "host/host_state.h"
#include "host/instance.h"

namespace {

// The flags are compared twice: with the descriptor as loaded and, after Start, with what global
// setup reported.
struct ModuleCase {
  const char* name;
  A_u_long flags;
};

// The two flag values differ only in bit 0x4000000, which is set for Glintara, Quillon, Phosvel
// and Morphel, the effects whose "Kerning Data" is drawn in the kerning test.
const ModuleCase kModules[] = {
    {"Glintara", 0x7009477}, {"Dravix", 0x3009477},  {"Quillon", 0x7009477},  {"Phosvel", 0x7009477},
    {"Torvane", 0x3009477},  {"Morphel", 0x7009477}, {"Latticor", 0x3009477}, {"Wranglet", 0x3009477},
};

// The id must be exactly four characters, since SetUp views it as an array of five with the
// terminator.
struct HostCase {
  const char* id;
  A_short major, minor;
  bool resize_handle;
};

// Short names in test listings instead of the records' bytes.
void PrintTo(const ModuleCase& m, std::ostream* os) { *os << m.name; }
void PrintTo(const HostCase& h, std::ostream* os) { *os << h.id << ' ' << h.major << '.' << h.minor; }

// KRVH stands here twice, as 13.2 and as 11.0 without the resize handle call, so the id alone
// doesn't identify a case.
const HostCase kHosts[] = {
    {"KRVH", 13, 2, true}, {"PrMr", 12, 0, true}, {"AVX1", 12, 1, true}, {"KeyG", 12, 0, true}, {"KRVH", 11, 0, false},
};

// Without KORVATH_PLUGINS the path is relative to the working directory: "plugins/Dravix.aex" for
// Dravix.
std::string ModulePath(const char* name) {
  const char* dir = std::getenv("KORVATH_PLUGINS");
  return std::string(dir != nullptr ? dir : "plugins") + "/" + name + ".aex";
}

// The host's state is global to the process, so the fixture sets it before a test loads its module
// and puts switches and identity back afterwards.
class TextModuleTest : public testing::TestWithParam<std::tuple<ModuleCase, HostCase>> {
 protected:
  void SetUp() override {
    // Reset comes before has_resize_handle is set below, or it would undo that choice. Resetting
    // the accounting keeps leftovers of an earlier test out of this one's final check.
    host::State().switches.Reset();
    host::State().accounting.Reset();
    const HostCase& h = std::get<1>(GetParam());
    // PF_FourCC takes an array of five characters, not a pointer, hence the cast of the id.
    host::State().identity.appl_id = PF_FourCC(*reinterpret_cast<const char(*)[5]>(h.id));
    host::State().identity.major = h.major;
    host::State().identity.minor = h.minor;
    host::State().switches.has_resize_handle = h.resize_handle;
  }
  void TearDown() override {
    host::State().switches.Reset();
    host::State().identity = host::Identity();
  }
};

TEST_P(TextModuleTest, AnswersEveryCommandAndLeavesNothingOutstanding) {
  const ModuleCase& m = std::get<0>(GetParam());
  std::string error;
  std::unique_ptr<host::Effect> effect = host::Effect::Load(ModulePath(m.name), &error);
  ASSERT_NE(effect, nullptr) << error;

  // The descriptor is checked before Start, so it is known to be right by itself before the flags
  // and version of global setup are held against it.
  const host::Descriptor& desc = effect->Desc();
  EXPECT_EQ(desc.name, m.name);
  EXPECT_EQ(desc.category, "Korvath");
  EXPECT_EQ(desc.match_name, std::string("Velmora ") + m.name);
  EXPECT_EQ(desc.entry_point, "PluginEntry");
  EXPECT_EQ(desc.version, 0x11A600u);
  EXPECT_EQ(desc.global_out_flags, m.flags);

  host::CommandResult about = effect->About();
  EXPECT_EQ(about.err, PF_Err_NONE);
  EXPECT_NE(about.message.find(m.name), std::string::npos) << about.message;

  ASSERT_EQ(effect->Start(), PF_Err_NONE);
  EXPECT_EQ(static_cast<A_u_long>(effect->OutFlags()), desc.global_out_flags);
  EXPECT_EQ(effect->MyVersion(), 0x11A600u);
  EXPECT_GE(effect->Params().size(), 1u);  // the input layer, then the effect's own list

  host::CompSettings comp;
  comp.width = 64;
  comp.height = 48;
  std::unique_ptr<host::Instance> instance = host::Instance::Create(*effect, comp, host::LayerSource(), {}, &error);
  ASSERT_NE(instance, nullptr) << error;
  ASSERT_EQ(instance->Setup(), PF_Err_NONE);

  // The commands go out in numeric order to one living instance, so each of them meets the state
  // the earlier ones left behind.
  for (PF_Cmd cmd = 0; cmd <= PF_Cmd_SMART_PRE_RENDER; ++cmd) {
    SCOPED_TRACE(host::CommandName(cmd));
    switch (cmd) {
      case PF_Cmd_ABOUT:
        EXPECT_EQ(effect->About().err, PF_Err_NONE);
        break;
      case PF_Cmd_GLOBAL_SETUP:
      case PF_Cmd_GLOBAL_SETDOWN:
      case PF_Cmd_PARAMS_SETUP:
      case PF_Cmd_SEQUENCE_SETUP:
      case PF_Cmd_SEQUENCE_SETDOWN:
        break;  // once per load or instance: sent by Start, Setup, Setdown and Shutdown
      case PF_Cmd_SEQUENCE_RESETUP:
        EXPECT_EQ(instance->Resetup().err, PF_Err_NONE);
        break;
      // Flattening leaves the sequence data in its stored form. Resetup makes it live again, which
      // the later commands of the loop, such as rendering, depend on.
      case PF_Cmd_SEQUENCE_FLATTEN:
        EXPECT_EQ(instance->Flatten().err, PF_Err_NONE);
        EXPECT_EQ(instance->Resetup().err, PF_Err_NONE);
        break;
      case PF_Cmd_DO_DIALOG:
        EXPECT_EQ(instance->DoDialog().err, PF_Err_NONE);
        break;
      case PF_Cmd_RENDER: {
        host::RenderResult frame = instance->RenderFrame(1);
        EXPECT_EQ(frame.err, PF_Err_NONE) << frame.message;
        break;
      }
      case PF_Cmd_USER_CHANGED_PARAM: {
        // The command names the input layer, which no effect supervises.
        PF_UserChangedParamExtra changed{0};
        EXPECT_EQ(instance->Send(cmd, &changed).err, PF_Err_NONE);
        break;
      }
      case PF_Cmd_ARBITRARY_CALLBACK:
        break;  // never sent without its extra record; the kerning tests cover it
      case PF_Cmd_UPDATE_PARAMS_UI:
        EXPECT_EQ(instance->UpdateParamsUI().err, PF_Err_NONE);
        break;
      case PF_Cmd_GET_EXTERNAL_DEPENDENCIES: {
        std::string text;
        EXPECT_EQ(instance->GetExternalDependencies(PF_DepCheckType_ALL_DEPENDENCIES, &text).err, PF_Err_NONE);
        EXPECT_EQ(instance->GetExternalDependencies(PF_DepCheckType_MISSING_DEPENDENCIES, &text).err, PF_Err_NONE);
        break;
      }
      // Commands without a case of their own carry no extra record, and the effect must answer
      // even those it has no use for with no error.
      default:
        EXPECT_EQ(instance->Send(cmd).err, PF_Err_NONE);
        break;
    }
  }
  // The order matters: the instance was created on the effect, so it is set down and destroyed
  // before the effect shuts down. The accounting is read last, when whatever the module held for
  // its whole life must have been given back too.
  EXPECT_EQ(instance->Setdown(), PF_Err_NONE);
  instance.reset();
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
  EXPECT_EQ(host::State().accounting.Outstanding(), "");
}

// Both depths run on one loaded module, with a new instance for each, so anything the first
// instance left in the module's globals would meet the second.
TEST_P(TextModuleTest, RendersTheInputSizeAtBothDepths) {
  const ModuleCase& m = std::get<0>(GetParam());
  std::string error;
  std::unique_ptr<host::Effect> effect = host::Effect::Load(ModulePath(m.name), &error);
  ASSERT_NE(effect, nullptr) << error;
  ASSERT_EQ(effect->Start(), PF_Err_NONE);
  for (bool deep : {false, true}) {
    SCOPED_TRACE(deep ? "16 bits" : "8 bits");
    host::CompSettings comp;
    comp.width = 40;
    comp.height = 30;
    comp.deep = deep;
    std::unique_ptr<host::Instance> instance = host::Instance::Create(*effect, comp, host::LayerSource(), {}, &error);
    ASSERT_NE(instance, nullptr) << error;
    // This must be set before Setup, which is where the dialog would run.
    instance->run_dialog_on_setup = false;
    ASSERT_EQ(instance->Setup(), PF_Err_NONE);
    host::RenderResult frame = instance->RenderFrame(0);
    ASSERT_EQ(frame.err, PF_Err_NONE) << frame.message;
    ASSERT_NE(frame.output, nullptr);
    // The size is compared with the instance's input world, not with 40 by 30, so the check
    // follows whatever input the host made.
    EXPECT_EQ(frame.output->Def().width, instance->InputWorld().Def().width);
    EXPECT_EQ(frame.output->Def().height, instance->InputWorld().Def().height);
    EXPECT_EQ(PF_WorldIsDeep(&frame.output->Def()), deep);
    EXPECT_EQ(instance->Setdown(), PF_Err_NONE);
  }
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
  EXPECT_EQ(host::State().accounting.Outstanding(), "");
}

// Eight modules on five hosts give 40 cases for each of the two tests.
INSTANTIATE_TEST_SUITE_P(Modules, TextModuleTest, testing::Combine(testing::ValuesIn(kModules), testing::ValuesIn(kHosts)),
                         [](const auto& info) {
                           const HostCase& h = std::get<1>(info.param);
                           // Test names must be unique, so the version is part of them:
                           // Dravix_KRVH_13_2 and Dravix_KRVH_11_0.
                           return std::string(std::get<0>(info.param).name) + "_" + h.id + "_" +
                                  std::to_string(h.major) + "_" + std::to_string(h.minor);
                         });

}  // namespace
