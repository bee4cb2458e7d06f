// Bendwick's face to the host: the descriptor and global flags, the stored parameter list
// (positions, names, disk ids, popup strings byte for byte, defaults, flags), the refusal of
// a host without mask paths with its exact message, and the commands it ignores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/imagefx/Bendwick/bendwick_test_helper.h"

namespace {

using bendwick_test::BendwickPath;
using bendwick_test::BendwickTest;

// One expected parameter; which field of the definition dflt is compared with depends on type.
struct ParamRow {
  PF_ParamType type;
  const char* name;
  A_long id;
  A_long flags;
  A_long dflt;  // popup/checkbox value, fixed value in whole units, layer or path default
  std::string popup;
};

TEST_F(BendwickTest, DeclaresThirteenParametersAsStored) {
  ASSERT_TRUE(effect_);
  EXPECT_EQ(effect_->OutFlags(), 0x02000200);
  EXPECT_EQ(effect_->DeclaredNumParams(), 13);
  // Rows are in display order, and the ids deliberately don't follow it: the first row has id 11
  // and the second id 1. Saved projects find parameters by id, so a reordering must carry each id
  // along with its row.
  const std::vector<ParamRow> rows = {
      {PF_Param_LAYER, "Warped Layer", 11, 0, -1, ""},
      {PF_Param_PATH, "Path", 1, 0, 0, ""},
      {PF_Param_POPUP, "Warping Method", 10, 6, 2, "Linear Warp|Bezier Warp"},
      {PF_Param_POPUP, "Output View", 2, 6, 3, "Low Quality|High Quality|Wireframe|Wireframe with Image"},
      {PF_Param_CHECKBOX, "Expand Buffer?", 9, 6, 1, ""},
      {PF_Param_CHECKBOX, "Combine With Original?", 12, 6, 0, ""},
      {PF_Param_FIX_SLIDER, "Stretch", 3, 0x20, 50, ""},
      {PF_Param_FIX_SLIDER, "Percentage of Path", 4, 0x20, 100, ""},
      {PF_Param_FIX_SLIDER, "Position on Path", 5, 0x20, 100, ""},
      {PF_Param_POPUP, "Rotation", 6, 6, 1, std::string("None|90\xB0|180\xB0|270\xB0")},
      {PF_Param_FIX_SLIDER, "Horizontal Subdivision", 7, 0x20, 10, ""},
      {PF_Param_FIX_SLIDER, "Vertical Subdivision", 8, 0x20, 10, ""},
  };
  const auto& params = effect_->Params();
  // Twelve rows plus the input layer at index 0, hence the i + 1 below. A wrong size stops the
  // test before anything is indexed.
  ASSERT_EQ(params.size(), 13u);
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    const host::ParamDefinition& p = params[i + 1];
    const PF_ParamDef& d = p.Def();
    EXPECT_EQ(p.Type(), rows[i].type);
    EXPECT_EQ(p.Name(), rows[i].name);
    EXPECT_EQ(p.DiskId(), rows[i].id);
    EXPECT_EQ(p.Flags(), rows[i].flags);
    EXPECT_EQ(d.ui_flags, 0);
    switch (rows[i].type) {
      case PF_Param_LAYER: EXPECT_EQ(d.u.ld.dephault, rows[i].dflt); break;
      case PF_Param_PATH: EXPECT_EQ(d.u.path_d.dephault, rows[i].dflt); break;
      case PF_Param_POPUP:
        // Popup values count from 1, so default 2 in "Linear Warp|Bezier Warp" means Bezier Warp.
        // The degree sign in "Rotation" is the single byte B0, not a UTF-8 pair.
        EXPECT_EQ(p.PopupNames(), rows[i].popup);
        EXPECT_EQ(d.u.pd.dephault, rows[i].dflt);
        EXPECT_EQ(d.u.pd.value, rows[i].dflt);
        break;
      case PF_Param_CHECKBOX:
        EXPECT_EQ(d.u.bd.dephault, rows[i].dflt);
        EXPECT_EQ(p.Label(), "");
        break;
      default:
        // Sliders hold 16.16 fixed point: a default of 50 is stored as 3276800.
        EXPECT_EQ(d.u.fd.dephault, rows[i].dflt * 65536);
        EXPECT_EQ(d.u.fd.display_flags, 0);
        break;
    }
  }
  // Ranges and precision of the sliders, 16.16.
  EXPECT_EQ(params[7].Def().u.fd.valid_min, 1 * 65536);
  EXPECT_EQ(params[7].Def().u.fd.valid_max, 10000 * 65536);
  // Index 7 is "Stretch". Its slider travels only to 500, though values up to 10000 are valid.
  EXPECT_EQ(params[7].Def().u.fd.slider_max, 500 * 65536);
  EXPECT_EQ(params[7].Def().u.fd.precision, 2);
  // Index 11 is "Horizontal Subdivision", which can't go below 2 and is shown without decimals.
  EXPECT_EQ(params[11].Def().u.fd.valid_min, 2 * 65536);
  EXPECT_EQ(params[11].Def().u.fd.precision, 0);
}

// Ignoring a command means success with an empty message, not an error code.
TEST_F(BendwickTest, IgnoresCommandsItDoesNotHandle) {
  ASSERT_TRUE(effect_);
  for (PF_Cmd cmd : {2, 3, 5, 6, 7, 8, 9, 12, 13, 14}) {
    host::CommandResult r = effect_->Send(cmd);
    EXPECT_EQ(r.err, PF_Err_NONE) << cmd;
    EXPECT_EQ(r.message, "") << cmd;
  }
  std::string about;
  effect_->About(&about);
  EXPECT_NE(about.find("Bendwick"), std::string::npos);
}

// The test loads the effect itself, since the host's identity has to be set before the effect
// starts.
class BendwickHostWithoutPaths : public host_test::HostTest {};

TEST_F(BendwickHostWithoutPaths, RefusesToStartWithTheExactMessage) {
  struct Case {
    host::Identity identity;
    std::string withheld;
  };
  // The first case must be refused with no suite withheld, the second because the path query suite
  // is missing; both have to give the same message.
  for (const Case& c : {Case{{PF_FourCC("PrMr"), 13, 2}, ""}, Case{{PF_FourCC("KRVH"), 13, 2}, "PF Path Query Suite"}}) {
    host::State().identity = c.identity;
    // The host state is shared, so a suite withheld earlier would otherwise carry over into this
    // case.
    host::State().switches.withheld_suites.clear();
    if (!c.withheld.empty()) host::State().switches.withheld_suites.insert(c.withheld);
    std::string error;
    auto effect = host::Effect::Load(BendwickPath(), &error);
    // Loading must succeed even here; the refusal belongs to the global setup command sent next.
    ASSERT_TRUE(effect) << error;
    host::CommandResult r = effect->Send(PF_Cmd_GLOBAL_SETUP);
    EXPECT_EQ(r.err, 1);
    EXPECT_EQ(r.message,
              "\nBendwick [ This plugin cannot run as the current\nhost application does not support paths. ]");
    // A refused setup must not leave the buffer expansion flag set.
    EXPECT_EQ(r.out_flags & PF_OutFlag_I_EXPAND_BUFFER, 0);
    effect->Shutdown();
  }
}

}  // namespace
