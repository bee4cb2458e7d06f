// The command driver: a real host's order, global setup and parameter setup checks, messages,
// nested calls.
#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/host/test_module/test_module_layout.h"
#include "tests/support/host_fixture.h"

namespace host_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Sets the test module's quirks for the scope of a test.
class Quirks {
 public:
  // Each test declares this before its effect, so the variable is set before the module is loaded.
  // Locals are destroyed in reverse order, so it is also still set while the effect is torn down.
  explicit Quirks(const char* q) { setenv(test_module::kQuirksVariable, q, 1); }
  // The environment belongs to the whole process, so a quirk left set would reach the tests that
  // run after this one.
  ~Quirks() { unsetenv(test_module::kQuirksVariable); }
};

// Command, kind and text must all match within one message, so a similar warning from another
// command does not count.
bool HasWarning(const host::Effect& e, PF_Cmd cmd, const std::string& part) {
  for (const host::Message& m : e.Messages())
    if (m.cmd == cmd && m.kind == host::Message::Kind::kWarning && m.text.find(part) != std::string::npos) return true;
  return false;
}

class CommandDriver : public HostTest {};

TEST_F(CommandDriver, SendsCommandsInAHostsOrder) {
  std::string error;
  auto effect = host::Effect::Load(TestModulePath(), &error);
  ASSERT_TRUE(effect) << error;
  std::string about;
  // ABOUT may be the very first call.
  EXPECT_EQ(effect->About(&about).err, PF_Err_NONE);
  EXPECT_EQ(about, "Korvath Test Module, the host's own test double.");
  // Start accounts for the GLOBAL_SETUP and PARAMS_SETUP entries in the log below.
  ASSERT_EQ(effect->Start(), PF_Err_NONE);
  auto inst = NewInstance(*effect);
  ASSERT_TRUE(inst);
  EXPECT_EQ(inst->RenderFrame(1).err, PF_Err_NONE);
  // The instance goes before the shutdown, which puts its SEQUENCE_SETDOWN and the DISPOSE of its
  // value ahead of the DISPOSE of the default.
  inst.reset();
  effect->Shutdown();
  // ElementsAre also fixes the length, so an extra, missing or repeated command fails the test.
  EXPECT_THAT(effect->CommandLog(),
              ElementsAre(PF_Cmd_ABOUT, PF_Cmd_GLOBAL_SETUP, PF_Cmd_PARAMS_SETUP,
                          PF_Cmd_ARBITRARY_CALLBACK,  // COPY of the arbitrary default for the new instance
                          PF_Cmd_SEQUENCE_SETUP, PF_Cmd_UPDATE_PARAMS_UI, PF_Cmd_FRAME_SETUP, PF_Cmd_RENDER,
                          PF_Cmd_FRAME_SETDOWN, PF_Cmd_SEQUENCE_SETDOWN,
                          PF_Cmd_ARBITRARY_CALLBACK,  // DISPOSE of the instance's value
                          PF_Cmd_ARBITRARY_CALLBACK,  // DISPOSE of the default
                          PF_Cmd_GLOBAL_SETDOWN));
  EXPECT_TRUE(effect->Messages().empty());
}

// Both instances are still held when Shutdown is called, so the effect itself has to find them and
// set them down.
TEST_F(CommandDriver, SetsDownEveryInstanceBeforeGlobalSetdown) {
  auto effect = StartTestModule();
  auto a = NewInstance(*effect);
  auto b = NewInstance(*effect);
  effect->ClearCommandLog();
  effect->Shutdown();
  // Held by reference, so the check after a.reset() sees any command added later.
  const auto& log = effect->CommandLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), PF_Cmd_GLOBAL_SETDOWN);
  EXPECT_EQ(std::count(log.begin(), log.end(), PF_Cmd_SEQUENCE_SETDOWN), 2);
  // The instance objects outlive the shutdown, but they must know that their sequence has ended.
  EXPECT_FALSE(a->Live());
  EXPECT_FALSE(b->Live());
  a.reset();  // nothing more is sent after the effect's shutdown
  EXPECT_EQ(log.back(), PF_Cmd_GLOBAL_SETDOWN);
}

TEST_F(CommandDriver, KeepsGlobalDataAcrossCalls) {
  auto effect = StartTestModule();
  ASSERT_NE(effect->GlobalData(), nullptr);
  auto inst = NewInstance(*effect);
  EXPECT_EQ(inst->RenderFrame(0).err, PF_Err_NONE);  // the module checks its magic on every call
  inst.reset();
  effect->Shutdown();
  EXPECT_EQ(effect->GlobalData(), nullptr);
}

TEST_F(CommandDriver, WarnsWhenGlobalSetupFlagsDifferFromTheDescriptor) {
  Quirks q("flags");
  auto effect = StartTestModule();
  // The two values differ in the single bit 0x400. Both must appear in the warning, and OutFlags
  // then holds what the module returned, not what the descriptor says.
  EXPECT_TRUE(HasWarning(*effect, PF_Cmd_GLOBAL_SETUP, "the descriptor says 0x7008236"));
  EXPECT_TRUE(HasWarning(*effect, PF_Cmd_GLOBAL_SETUP, "0x7008636"));
  EXPECT_EQ(effect->OutFlags(), 0x7008636);
}

TEST_F(CommandDriver, WarnsWhenNumParamsDiffersFromTheAdds) {
  Quirks q("num_params");
  auto effect = StartTestModule();
  // 21 is the count the module reports under this quirk; the array's size follows the add calls
  // instead.
  EXPECT_TRUE(HasWarning(*effect, PF_Cmd_PARAMS_SETUP, "num_params 21"));
  // The array holds exactly what was added.
  EXPECT_EQ(effect->Params().size(), static_cast<std::size_t>(test_module::kNumParams));
}

TEST_F(CommandDriver, AnAddParamFailureEndsParameterSetup) {
  host::State().switches.fail_add_param_at = 3;
  std::string error;
  auto effect = host::Effect::Load(TestModulePath(), &error);
  ASSERT_TRUE(effect);
  // The injected failure of the third add comes back as the result of Start, and parameter setup
  // does not count as done.
  EXPECT_EQ(effect->Start(), PF_Err_OUT_OF_MEMORY);
  EXPECT_FALSE(effect->ParamsSetupDone());
  EXPECT_EQ(effect->Params().size(), 3u);  // the layer and the two adds before the failure
  // Shutdown is called even though Start failed, since global setup had already run.
  effect->Shutdown();
  // The module's arbitrary default was never made, nothing else is held.
}

TEST_F(CommandDriver, AReturnMessagePastItsBufferIsCaughtAndCut) {
  Quirks q("long_message");
  std::string error;
  auto effect = host::Effect::Load(TestModulePath(), &error);
  std::string about;
  // ABOUT needs no Start, so this is the only command the test asks for.
  effect->About(&about);
  EXPECT_EQ(about.size(), static_cast<std::size_t>(PF_MAX_RETURN_MSG_LEN));
  EXPECT_TRUE(HasWarning(*effect, PF_Cmd_ABOUT, "past the 256 bytes"));
}

TEST_F(CommandDriver, MessagesWithResultZeroAreWarnings) {
  auto effect = StartTestModule();
  auto inst = NewInstance(*effect);
  std::string error;
  ASSERT_TRUE(inst->SetValue("Mode", "Warn", &error)) << error;
  host::RenderResult r = inst->RenderFrame(0);
  // The message changes neither the result nor the output: the frame is still delivered, and the
  // text is kept both in the render result and in the effect's messages.
  EXPECT_EQ(r.err, PF_Err_NONE);
  EXPECT_EQ(r.message, "A warning from the test module.");
  EXPECT_TRUE(r.output);
  ASSERT_FALSE(effect->Messages().empty());
  EXPECT_EQ(effect->Messages().back().kind, host::Message::Kind::kWarning);
  // Tells the module's own message from a warning raised by the host.
  EXPECT_TRUE(effect->Messages().back().from_module);
}

TEST_F(CommandDriver, ACheckoutDuringRenderMayCallTheModuleAgain) {
  auto effect = StartTestModule();
  auto inst = NewInstance(*effect);
  std::string error;
  ASSERT_TRUE(inst->SetValue("Mode", "History", &error));
  // Arbitrary keys: every checkout between them runs INTERP inside the render.
  ASSERT_TRUE(inst->SetKeys(test_module::kData, {{0.0, {{"flat", "P4AAAA=="}}}, {1.0, {{"flat", "QEAAAA=="}}}}, &error))
      << error;
  // Drops the callbacks made while the instance and its keys were set up, so the log holds this
  // render alone.
  effect->ClearCommandLog();
  EXPECT_EQ(inst->RenderFrame(10).err, PF_Err_NONE);
  const auto& log = effect->CommandLog();
  auto render = std::find(log.begin(), log.end(), PF_Cmd_RENDER);
  auto setdown = std::find(log.begin(), log.end(), PF_Cmd_FRAME_SETDOWN);
  // If either command were absent, find would return end() and the range counted below would be
  // meaningless.
  ASSERT_TRUE(render != log.end() && setdown != log.end());
  // INTERP at frames 1..10, each followed by its DISPOSE at check-in.
  EXPECT_EQ(std::count(render, setdown, PF_Cmd_ARBITRARY_CALLBACK), 20);
}

TEST_F(CommandDriver, AnyCommandCanBeSentDirectly) {
  auto effect = StartTestModule();
  auto inst = NewInstance(*effect);
  host::CommandResult r = inst->DoDialog();
  EXPECT_EQ(r.err, PF_Err_NONE);
  // The flags the module set during the dialog must reach the caller, not just the error code.
  EXPECT_TRUE(r.out_flags & PF_OutFlag_FORCE_RERENDER);
  std::string deps;
  EXPECT_EQ(inst->GetExternalDependencies(PF_DepCheckType_ALL_DEPENDENCIES, &deps).err, PF_Err_NONE);
  EXPECT_EQ(deps, "Korvath Test Module needs nothing\n");
  // The string still holds the first answer here, so the empty result below shows that the call
  // replaces it.
  EXPECT_EQ(inst->GetExternalDependencies(PF_DepCheckType_MISSING_DEPENDENCIES, &deps).err, PF_Err_NONE);
  EXPECT_EQ(deps, "");
  PF_EventExtra event{};
  event.e_type = PF_Event_DRAW;
  EXPECT_EQ(inst->Event(&event).err, PF_Err_NONE);
  // A command without a wrapper of its own goes through Send, which exists on the instance and
  // also on the effect for commands that need no instance.
  EXPECT_EQ(inst->Send(PF_Cmd_COMPLETELY_GENERAL).err, PF_Err_NONE);
  EXPECT_EQ(effect->Send(PF_Cmd_ABOUT).message, "Korvath Test Module, the host's own test double.");
}

}  // namespace
}  // namespace host_test
