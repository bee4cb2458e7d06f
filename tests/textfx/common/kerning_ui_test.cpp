// The kerning-pair user interface through the host, on a module whose parameters are the
// kerning block: the pair slider's range follows the dialog's text, choosing a pair shows its
// amount, changing the amount grows "Kerning Data" in place, and every PF_UpdateParamUI is
// recorded by the host.
#include <gtest/gtest.h>

#include <string>

#include "host/effect.h"
#include "host/host_state.h"
#include "host/instance.h"
#include "tests/support/host_fixture.h"
#include "tests/support/test_paths.h"

namespace {

constexpr int kShowPair = 1, kData = 2, kPair = 3, kAmount = 4;

std::string ModulePath() { return host_test::TestPluginsFolder() + "/KorvathKerningTest.aex"; }

class KerningUiTest : public host_test::HostTest {
 protected:
  // The stored form of the instance's "Kerning Data" now.
  std::string Flat(host::Instance& inst) {
    PF_ParamDef def{};
    bool temporary = false;
    EXPECT_EQ(inst.ValueAt(kData, inst.current_time, &def, &temporary), PF_Err_NONE);
    std::string bytes;
    EXPECT_EQ(inst.Fx().ArbFlatten(kData, def.u.arb_d.value, &bytes, &inst), PF_Err_NONE);
    if (temporary) inst.ReleaseArb(kData, def.u.arb_d.value);
    return bytes;
  }
};

TEST_F(KerningUiTest, SlidersAndDataStayInStep) {
  auto effect = StartEffect(ModulePath());
  ASSERT_NE(effect, nullptr);
  std::string error;
  auto inst = host::Instance::Create(*effect, {}, host::LayerSource(), {}, &error);
  ASSERT_NE(inst, nullptr) << error;
  inst->dialog_answers = {{"text", "Hello"}};
  ASSERT_EQ(inst->Setup(), PF_Err_NONE);  // DO_DIALOG, then UPDATE_PARAMS_UI

  // "Hello" and its NUL: five pairs.
  ASSERT_FALSE(inst->UiUpdates().empty());
  EXPECT_EQ(inst->UiUpdates().back().index, kPair);
  EXPECT_EQ(inst->UiUpdates().back().during, PF_Cmd_UPDATE_PARAMS_UI);
  EXPECT_EQ(inst->Param(kPair).Def().u.sd.slider_max, 5);
  EXPECT_EQ(Flat(*inst), std::string(4, '\0'));

  // 2.5 at pair 1, then 1.0 at pair 5: the data grows with zeros between.
  ASSERT_TRUE(inst->UserSetsValue(kAmount, 2.5, &error)) << error;
  EXPECT_EQ(Flat(*inst), std::string("\x40\x20\x00\x00", 4));
  ASSERT_TRUE(inst->UserSetsValue(kPair, 5, &error)) << error;
  EXPECT_EQ(inst->UiUpdates().back().index, kAmount);
  EXPECT_EQ(inst->UiUpdates().back().def.u.fd.value, 0);
  ASSERT_TRUE(inst->UserSetsValue(kAmount, 1.0, &error)) << error;
  EXPECT_EQ(Flat(*inst), std::string("\x40\x20\x00\x00" "\0\0\0\0" "\0\0\0\0" "\0\0\0\0" "\x3F\x80\x00\x00", 20));

  // Back at pair 1 the amount slider shows 2.5 (16.16); with "Show Kerning Pair" the pair
  // change asks for a new render.
  ASSERT_TRUE(inst->SetValue(kShowPair, true, &error)) << error;
  ASSERT_TRUE(inst->SetValue(kPair, 1, &error)) << error;
  host::CommandResult r = inst->UserChangedParam(kPair);
  EXPECT_EQ(r.err, PF_Err_NONE);
  EXPECT_TRUE(r.out_flags & PF_OutFlag_FORCE_RERENDER);
  EXPECT_EQ(inst->UiUpdates().back().index, kAmount);
  EXPECT_EQ(inst->UiUpdates().back().def.u.fd.value, 5 << 15);
  PF_ParamDef amount{};
  ASSERT_EQ(inst->ValueAt(kAmount, inst->current_time, &amount), PF_Err_NONE);
  EXPECT_EQ(amount.u.fd.value, 5 << 15) << "the host took the value";

  // UPDATE_PARAMS_UI with everything in step asks for nothing.
  const std::size_t calls = inst->UiUpdates().size();
  EXPECT_EQ(inst->UpdateParamsUI().err, PF_Err_NONE);
  EXPECT_EQ(inst->UiUpdates().size(), calls);

  inst.reset();
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
}

TEST_F(KerningUiTest, WithoutTheParamUtilsSuiteTheCommandsFail) {
  host::State().switches.withheld_suites = {"PF Param Utils Suite"};
  auto effect = StartEffect(ModulePath());
  ASSERT_NE(effect, nullptr);
  std::string error;
  auto inst = host::Instance::Create(*effect, {}, host::LayerSource(), {}, &error);
  ASSERT_NE(inst, nullptr) << error;
  inst->run_dialog_on_setup = false;
  inst->Setup();
  for (int changed : {kPair, kAmount}) {
    host::CommandResult r = inst->UserChangedParam(changed);
    EXPECT_EQ(r.err, PF_Err_INTERNAL_STRUCT_DAMAGED) << changed;
  }
  EXPECT_EQ(inst->UpdateParamsUI().err, PF_Err_INTERNAL_STRUCT_DAMAGED);
  EXPECT_TRUE(inst->UiUpdates().empty());
  inst.reset();
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
}

}  // namespace
