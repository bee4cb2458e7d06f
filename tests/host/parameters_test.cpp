// Parameters: copies at add_param, defaults, keyframes and interpolation, delivery of points
// by host version, checkouts at any time, arbitrary data, user changes and UI updates.
#include <cstring>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/fixed_point.h"
#include "host/identity.h"
#include "host/param_value.h"
#include "tests/host/test_module/test_module_layout.h"
#include "tests/support/host_fixture.h"

namespace host_test {
namespace {

using namespace test_module;
using nlohmann::json;

// Sets parameter values and keyframes on an instance of the test module and checks what the host
// delivers for them. SetUp starts the module and makes one instance from it; tests then write
// through inst_ and read back with At, or render a frame and look at what the module recorded.
// Switches in the global host state inject a checkout failure or withhold a suite. The point tests
// start a module for each host identity instead, and the range test for a default parses values
// with no module at all.
class Parameters : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    effect_ = StartTestModule();
    ASSERT_TRUE(effect_);
    inst_ = NewInstance(*effect_);
    ASSERT_TRUE(inst_);
  }
  // The instance was made from the effect, so it goes first, and both go before the base fixture
  // tears down.
  void TearDown() override {
    inst_.reset();
    effect_.reset();
    HostTest::TearDown();
  }
  // Converts seconds to ticks on the instance's own time base. It does not ask ValueAt whether the
  // value is temporary, so arbitrary data between two keys, which the caller has to release, is
  // read with ValueAt directly.
  PF_ParamDef At(int index, double seconds) {
    PF_ParamDef d;
    EXPECT_EQ(inst_->ValueAt(index, host::TicksFromSeconds(seconds, inst_->Time()), &d), PF_Err_NONE);
    return d;
  }
  std::unique_ptr<host::Effect> effect_;
  std::unique_ptr<host::Instance> inst_;
  std::string error_;
};

TEST_F(Parameters, AddParamCopiesTheDefinitionAndItsStrings) {
  const auto& p = effect_->Params();
  // Asserted, because the indexing below relies on every parameter being there.
  ASSERT_EQ(p.size(), static_cast<std::size_t>(kNumParams));
  EXPECT_EQ(p[0].Type(), PF_Param_LAYER);
  // The module overwrote its string buffer after each add.
  EXPECT_THAT(p[kMode].PopupItems(), ::testing::ElementsAre("Copy", "Leak a handle", "Fail", "Warn", "History",
                                                            "Abort", "Handles", "Platform data", "Host worlds"));
  EXPECT_EQ(p[kInvert].Label(), "Invert the colours");
  EXPECT_STREQ(p[kInvert].Def().u.bd.u.nameptr, "Invert the colours");
  EXPECT_EQ(p[kHeldChoice].PopupNames(), "One|Two|Three");
  EXPECT_EQ(p[kLongName].DiskId(), 117);
  EXPECT_EQ(p[kCustom].Def().ui_width, 100);
}

TEST_F(Parameters, NamesAreCutTo31CharactersAndANul) {
  const auto& p = effect_->Params();
  EXPECT_EQ(p[kLongName].Name(), kLongNameKept);
  EXPECT_EQ(p[kLongName].Name().size(), 31u);
  EXPECT_TRUE(p[kLongName].NameWasCut());
  // The name field holds 31 characters, so the terminator sits at index 31.
  EXPECT_EQ(p[kLongName].Def().name[31], '\0');
  EXPECT_FALSE(p[kAmount].NameWasCut());
  // Two names alike after the cut are reached by disk id.
  EXPECT_EQ(inst_->FindParam(kLongNameKept, &error_), -1);
  // An ambiguous name gives -1 like an unknown one, but the message points to the form that does
  // work.
  EXPECT_THAT(error_, ::testing::HasSubstr("#id"));
  // The number after the # is the disk id, not the index, so it still tells the two cut names
  // apart.
  EXPECT_EQ(inst_->FindParam("#117", &error_), kLongName);
  EXPECT_EQ(inst_->FindParam("#121", &error_), kLongName2);
  EXPECT_EQ(inst_->FindParam("Nope", &error_), -1);
}

TEST_F(Parameters, NewInstancesTakeTheDefaults) {
  EXPECT_EQ(At(kAmount, 0).u.sd.value, 10);
  // Fixed values are 16.16, where one is 65536: a half is 32768, and 45 degrees is 45 * 65536.
  EXPECT_EQ(At(kMix, 0).u.fd.value, PF_Fixed_ONE / 2);
  EXPECT_EQ(At(kGain, 0).u.fs_d.value, 1.0);
  EXPECT_EQ(At(kAngle, 0).u.ad.value, 45 * PF_Fixed_ONE);
  EXPECT_EQ(At(kHeldChoice, 0).u.pd.value, 2);
  PF_Pixel tint = At(kTint, 0).u.cd.value;
  // PF_Pixel stores alpha first, so the bytes mean opaque red. The length is passed explicitly
  // because the literal contains zero bytes.
  EXPECT_EQ(std::memcmp(&tint, "\xFF\xFF\x00\x00", 4), 0);
  // 50 % of a 320 x 240 layer.
  EXPECT_EQ(At(kCenter, 0).u.td.x_value, 160 * PF_Fixed_ONE);
  EXPECT_EQ(At(kCenter, 0).u.td.y_value, 120 * PF_Fixed_ONE);
  EXPECT_NE(At(kOtherLayer, 0).u.ld.data, nullptr);
  ASSERT_NE(At(kData, 0).u.arb_d.value, nullptr);
  EXPECT_NE(At(kData, 0).u.arb_d.value, effect_->Params()[kData].Def().u.arb_d.dephault) << "a COPY of the default";
}

// Each case sets keys at 0 s and 2 s and looks at 1 s, exactly half-way. Numbers, colours and
// points must give the mean there, while popups, checkboxes and sliders that cannot interpolate
// must still show the first key.
TEST_F(Parameters, KeyframesInterpolateNumbersAndHoldChoices) {
  struct Case {
    int index;
    json a, b;
    std::function<void(const PF_ParamDef&)> check_middle;
  } cases[] = {
      {kAmount, 0, 100, [](const PF_ParamDef& d) { EXPECT_EQ(d.u.sd.value, 50); }},
      {kMix, 0, 1, [](const PF_ParamDef& d) { EXPECT_EQ(d.u.fd.value, PF_Fixed_ONE / 2); }},
      {kGain, 2, 4, [](const PF_ParamDef& d) { EXPECT_DOUBLE_EQ(d.u.fs_d.value, 3.0); }},
      {kAngle, 0, -90, [](const PF_ParamDef& d) { EXPECT_EQ(d.u.ad.value, -45 * PF_Fixed_ONE); }},
      {kTint, json::array({0, 0, 0, 0}), json::array({200, 100, 50, 255}),
       [](const PF_ParamDef& d) {
         // The JSON arrays run red, green, blue, alpha, unlike the struct: 200, 100, 50, 255
         // halves to 100, 50, 25 and 127.5, which rounds up to 128.
         EXPECT_EQ(d.u.cd.value.red, 100);
         EXPECT_EQ(d.u.cd.value.green, 50);
         EXPECT_EQ(d.u.cd.value.blue, 25);
         EXPECT_EQ(d.u.cd.value.alpha, 128);
       }},
      {kCenter, json::array({0, 0}), json::array({100, 50}),
       [](const PF_ParamDef& d) {
         EXPECT_EQ(d.u.td.x_value, 50 * PF_Fixed_ONE);
         EXPECT_EQ(d.u.td.y_value, 25 * PF_Fixed_ONE);
       }},
      {kHeldChoice, 1, 3, [](const PF_ParamDef& d) { EXPECT_EQ(d.u.pd.value, 1); }},
      {kInvert, false, true, [](const PF_ParamDef& d) { EXPECT_EQ(d.u.bd.value, 0); }},
      {kStepped, 0, 10, [](const PF_ParamDef& d) { EXPECT_EQ(d.u.fd.value, 0) << "CANNOT_INTERP holds"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(effect_->Params()[static_cast<std::size_t>(c.index)].Name());
    ASSERT_TRUE(inst_->SetKeys(c.index, {{0.0, c.a}, {2.0, c.b}}, &error_)) << error_;
    c.check_middle(At(c.index, 1.0));
    // Outside the keys the nearest key holds.
    PF_ParamDef after = At(c.index, 5.0), last = At(c.index, 2.0);
    // Comparing the whole union lets one check serve every parameter type in the table.
    EXPECT_EQ(std::memcmp(&after.u, &last.u, sizeof after.u), 0);
  }
}

TEST_F(Parameters, CannotTimeVaryRefusesKeyframes) {
  EXPECT_FALSE(inst_->SetKeys(kGroupedValue, {{0.0, 1}, {1.0, 2}}, &error_));
  EXPECT_THAT(error_, ::testing::HasSubstr("cannot vary in time"));
  // The refusal concerns keyframes alone: a constant is accepted and reads the same at any time.
  EXPECT_TRUE(inst_->SetValue(kGroupedValue, 5, &error_));
  EXPECT_EQ(At(kGroupedValue, 1.5).u.sd.value, 5);
}

TEST_F(Parameters, ValuesOutsideTheValidRangeAreRefused) {
  EXPECT_FALSE(inst_->SetValue("Amount", 101, &error_));
  EXPECT_THAT(error_, ::testing::HasSubstr("outside the valid range 0..100"));
  // An integer slider refuses a fraction instead of rounding it.
  EXPECT_FALSE(inst_->SetValue("Amount", 1.5, &error_));
  EXPECT_FALSE(inst_->SetValue("Mode", "Sideways", &error_));
  // The popup has nine items and counts from 1, so 10 is one past the end.
  EXPECT_FALSE(inst_->SetValue("Mode", 10, &error_));
  EXPECT_FALSE(inst_->SetValue("Tint", json::array({1, 2}), &error_));
  // The hex digits run red, green, blue, alpha, so the last pair, 40, is the alpha checked below.
  EXPECT_TRUE(inst_->SetValue("Tint", "#10203040", &error_)) << error_;
  EXPECT_EQ(At(kTint, 0).u.cd.value.alpha, 0x40);
}

// A default below the valid minimum (as a module may declare one) is saved as it is, so it
// must read again; any other value out of range is still refused.
TEST(ParamValues, ADefaultOutsideTheValidRangeReadsAgain) {
  PF_ParamDef def{};
  def.param_type = PF_Param_SLIDER;
  def.u.sd.valid_min = def.u.sd.slider_min = 1;
  def.u.sd.valid_max = def.u.sd.slider_max = 100;
  def.u.sd.value = def.u.sd.dephault = 0;
  // The definition combines a valid range of 1..100 with a default of 0. Parsing lets 0 through
  // because it equals the default, while -1 matches neither the default nor the range.
  const host::ParamDefinition pd(def);
  host::ParamValue v;
  std::string why;
  EXPECT_TRUE(host::ParseValue(pd, 0, &v, &why)) << why;
  EXPECT_EQ(v.i, 0);
  EXPECT_FALSE(host::ParseValue(pd, -1, &v, &why));
  EXPECT_THAT(why, ::testing::HasSubstr("outside the valid range 1..100"));
}

TEST_F(Parameters, ChecksOutAnyParameterAtAnyTime) {
  // At 30 frames a second, a ramp from 0 to 30 over one second makes Amount equal to the frame
  // number.
  ASSERT_TRUE(inst_->SetKeys(kAmount, {{0.0, 0}, {1.0, 30}}, &error_));
  ASSERT_TRUE(inst_->SetValue("Mode", "History", &error_));
  host::RenderResult r = inst_->RenderFrame(30);
  ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
  // Whatever the module checked out during the render must be checked in again by its end.
  EXPECT_EQ(inst_->OpenCheckouts(), 0);
  // Amount at frames 0..30 is 0, 1, ..., 30.
  auto* rec = static_cast<const LiveRecord*>(*inst_->SequenceData());
  // The sum is 465, and a checkout delivered at a wrong time would change it.
  EXPECT_EQ(rec->history_sum, 30 * 31 / 2);
}

TEST_F(Parameters, ACheckoutFailureReachesTheModule) {
  ASSERT_TRUE(inst_->SetValue("Mode", "History", &error_));
  // Frame 3 in History mode makes enough checkouts for the injected failure to be reached. The
  // module has to pass the error on and still leave nothing checked out.
  host::State().switches.fail_checkout_at = 2;
  EXPECT_EQ(inst_->RenderFrame(3).err, PF_Err_OUT_OF_MEMORY);
  EXPECT_EQ(inst_->OpenCheckouts(), 0);
}

TEST_F(Parameters, ArbitraryValuesGoThroughTheModule) {
  std::string flat;
  PF_Handle value = inst_->Track(kData).value.arb;
  ASSERT_EQ(effect_->ArbFlatten(kData, value, &flat, inst_.get()), PF_Err_NONE);
  EXPECT_EQ(flat, std::string(4, '\0')) << "the default flattens to 00 00 00 00";
  // 1.0f and 3.0f, big-endian; halfway INTERP gives 2.0f.
  ASSERT_TRUE(inst_->SetKeys(kData, {{0.0, {{"flat", "P4AAAA=="}}}, {2.0, {{"flat", "QEAAAA=="}}}}, &error_)) << error_;
  PF_ParamDef mid;
  // Set when ValueAt had to create a handle for an interpolated value. Such a handle belongs to
  // the caller, hence the ReleaseArb at the end of the test.
  bool temporary = false;
  ASSERT_EQ(inst_->ValueAt(kData, host::TicksFromSeconds(1.0, inst_->Time()), &mid, &temporary), PF_Err_NONE);
  ASSERT_TRUE(temporary);
  EXPECT_FLOAT_EQ(*static_cast<float*>(*mid.u.arb_d.value), 2.0f);
  PF_ArbCompareResult cmp = -1;
  EXPECT_EQ(effect_->ArbCompare(kData, mid.u.arb_d.value, inst_->Track(kData).keys[1].value.arb, &cmp, inst_.get()),
            PF_Err_NONE);
  // The interpolated 2.0 is compared with the second key's 3.0.
  EXPECT_EQ(cmp, PF_ArbCompare_LESS);
  inst_->ReleaseArb(kData, mid.u.arb_d.value);
}

TEST_F(Parameters, UserChangesTakeBackChangedValuesAndApplyUiUpdates) {
  inst_->current_time = host::TicksFromSeconds(0.5, inst_->Time());
  ASSERT_TRUE(inst_->UserSetsValue(kSupervised, true, &error_)) << error_;
  // The module bumped Amount through CHANGED_VALUE.
  EXPECT_EQ(At(kAmount, 0.5).u.sd.value, 11);
  // Its PF_UpdateParamUI calls: Gain disabled; Amount's slider and name; then UPDATE_PARAMS_UI's Mix.
  const auto& ui = inst_->UiUpdates();
  // Guards the unsigned subtraction below. The entries are counted from the end, so updates logged
  // earlier do not matter.
  ASSERT_GE(ui.size(), 3u);
  EXPECT_EQ(ui[ui.size() - 3].index, kGain);
  EXPECT_EQ(ui[ui.size() - 3].during, PF_Cmd_USER_CHANGED_PARAM);
  // The updates are applied to the instance's own parameter definitions as well as being logged.
  EXPECT_TRUE(inst_->Param(kGain).Def().ui_flags & PF_PUI_DISABLED);
  EXPECT_EQ(inst_->Param(kAmount).Def().u.sd.slider_max, 200);
  EXPECT_EQ(inst_->Param(kAmount).Name(), "Amount (bumped)");
  EXPECT_EQ(ui.back().during, PF_Cmd_UPDATE_PARAMS_UI);
  EXPECT_EQ(ui.back().index, kMix);
  // The renamed parameter is still found by its declared name.
  EXPECT_EQ(inst_->FindParam("Amount", &error_), kAmount);
}

TEST_F(Parameters, AWithheldSuiteMeansNoUiUpdates) {
  // SetUp already started a module with the suite available, so both objects are released and made
  // again once the switch is set.
  inst_.reset();
  effect_.reset();
  host::State().switches.withheld_suites = {kPFParamUtilsSuite};
  effect_ = StartTestModule();
  inst_ = NewInstance(*effect_);
  ASSERT_TRUE(inst_->UserSetsValue(kSupervised, true, &error_));
  EXPECT_TRUE(inst_->UiUpdates().empty());
  EXPECT_EQ(At(kAmount, 0).u.sd.value, 11) << "CHANGED_VALUE does not need the suite";
}

// Point values by host: 16.16 pixels of the downsampled layer from 12.1 on and on 'PrMr';
// 16.16 fractions of the layer below 12.1 elsewhere.
class PointDelivery : public HostTest {};

// Checks the default 50 %, 50 % point for eight combinations of host, version and downsampling. In
// pixels it is 160, 120 at full size and 80, 60 at half size; as a fraction it is 1 << 15, or 0.5,
// at either size. Version 12.10 must count as later than 12.1, so the minor number has to be
// compared as an integer, not as a decimal.
TEST_F(PointDelivery, FollowsTheHostVersion) {
  struct Case {
    const char* id;
    A_short major, minor;
    // Denominator of the downsample ratio: 2 means half size in both directions.
    A_u_long ds;
    PF_Fixed x, y;  // for the default 50 %, 50 % of 320 x 240
  } cases[] = {
      {"KRVH", 13, 2, 1, 160 << 16, 120 << 16}, {"KRVH", 12, 1, 1, 160 << 16, 120 << 16},
      {"KRVH", 12, 10, 1, 160 << 16, 120 << 16}, {"KRVH", 12, 0, 1, 1 << 15, 1 << 15},
      {"KeyG", 11, 0, 1, 1 << 15, 1 << 15},      {"PrMr", 11, 0, 1, 160 << 16, 120 << 16},
      {"KRVH", 13, 2, 2, 80 << 16, 60 << 16},    {"AVX1", 12, 0, 2, 1 << 15, 1 << 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.major) + "." + std::to_string(c.minor) + " 1/" +
                 std::to_string(c.ds));
    // The identity is set before the module starts, so the whole session runs under it.
    host::State().identity = {0, c.major, c.minor};
    ASSERT_TRUE(host::ParseApplId(c.id, &host::State().identity.appl_id));
    auto effect = StartTestModule();
    host::CompSettings comp;
    comp.downsample_x = comp.downsample_y = {1, c.ds};
    auto inst = NewInstance(*effect, comp);
    PF_ParamDef d;
    ASSERT_EQ(inst->ValueAt(kCenter, 0, &d), PF_Err_NONE);
    EXPECT_EQ(d.u.td.x_value, c.x);
    EXPECT_EQ(d.u.td.y_value, c.y);
    EXPECT_EQ(inst->InputWorld().Width(), 320 / static_cast<A_long>(c.ds));
    // The module reads it back to the same pixel: its marker lands at the point.
    std::string error;
    // Values are set in full-size layer pixels, so at half size the marker for 40, 30 is expected
    // at 20, 15.
    ASSERT_TRUE(inst->SetValue("Center", json::array({40, 30}), &error));
    host::RenderResult r = inst->RenderFrame(0);
    ASSERT_TRUE(r.output);
    const PF_Pixel& p = r.output->At<PF_Pixel>(40 / static_cast<A_long>(c.ds), 30 / static_cast<A_long>(c.ds));
    // Red without green tells the marker from the picture around it. A module that misread the
    // point's units would draw it elsewhere.
    EXPECT_EQ(p.red, 255);
    EXPECT_EQ(p.green, 0);
  }
}

}  // namespace
}  // namespace host_test
