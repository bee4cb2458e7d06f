// The shared parameter declarations: the definitions handed to the host, the name copy
// with and without the host's strcpy, and the end of the list at the first failed add.
#include "imagefx/common/params/param_registrar.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A host that records every add and fails the add numbered fail_at (0-based) with PF_Err_OUT_OF_MEMORY.
struct RecordingHost {
  // Holds accepted definitions only. A refused add raises calls but is not stored, so calls can be
  // larger than added.size().
  std::vector<PF_ParamDef> added;
  int calls = 0;
  // calls starts at 0 and only grows, so -1 matches no add and the host accepts everything.
  int fail_at = -1;
  int strcpy_calls = 0;
  PF_UtilCallbacks utils{};
  PF_InData in{};

  // The callbacks are plain function pointers and can't capture the host, so they find it here.
  // Only one RecordingHost may therefore be alive at a time; the loop over with_strcpy destroys
  // one before it builds the next.
  static RecordingHost*& Current() {
    static RecordingHost* current = nullptr;
    return current;
  }
  explicit RecordingHost(bool with_strcpy) {
    Current() = this;
    if (with_strcpy)
      utils.ansi.strcpy = [](char* to, const char* from) {
        ++Current()->strcpy_calls;
        return std::strcpy(to, from);
      };
    // in points into this same object, and Current() points at it, so a RecordingHost must not be
    // copied or moved after construction.
    in.utils = &utils;
    in.inter.add_param = [](PF_ProgPtr, PF_ParamIndex index, PF_ParamDefPtr def) -> PF_Err {
      RecordingHost& h = *Current();
      EXPECT_EQ(index, -1);
      if (h.calls++ == h.fail_at) return PF_Err_OUT_OF_MEMORY;
      // The copy lets a test read the definition after the registrar's call has returned. Pointers
      // inside it, such as the popup's namesptr, still refer to the caller's text.
      h.added.push_back(*def);
      return PF_Err_NONE;
    };
  }
  ~RecordingHost() { Current() = nullptr; }
};

TEST(ParamRegistrar, DefinitionsCarryEveryField) {
  RecordingHost host(true);
  ParamRegistrar r(&host.in);
  // After the id come the valid range, the slider range, the default and the precision. The
  // numbers all differ, so two swapped arguments would be noticed.
  r.Fixed("Width", 17, -10, 10000, 0, 255, 5, 2, PF_ValueDisplayFlag_PERCENT, PF_ParamFlag_COLLAPSE_TWIRLY,
          PF_PUI_DISABLED);
  r.Point("Corner", 12, 25, 75, PF_PUI_DISABLED, false);
  r.Point("Corner", 13, 100, 0, 0, true);
  r.Popup("Mode", 6, 2, "A|B", 2, PF_ParamFlag_SUPERVISE);
  r.Checkbox("On?", 2, true, 0);
  // Angle takes a value that is already fixed-point, unlike Fixed and Point, which scale whole
  // numbers themselves.
  r.Angle("Turn", 31, WholeToFixed(-90), 0, PF_PUI_DISABLED);
  ASSERT_EQ(r.Result(), PF_Err_NONE);
  ASSERT_EQ(host.added.size(), 6u);

  const PF_ParamDef& f = host.added[0];
  EXPECT_EQ(f.param_type, PF_Param_FIX_SLIDER);
  EXPECT_STREQ(f.name, "Width");
  EXPECT_EQ(f.uu.id, 17);
  EXPECT_EQ(f.flags, PF_ParamFlag_COLLAPSE_TWIRLY);
  EXPECT_EQ(f.ui_flags, PF_PUI_DISABLED);
  // Fixed-point values have 16 fraction bits: -10 is stored as -655360, and 10000 as 655360000,
  // which still fits in 32 bits.
  EXPECT_EQ(f.u.fd.valid_min, -10 * 65536);
  EXPECT_EQ(f.u.fd.valid_max, 10000 * 65536);
  EXPECT_EQ(f.u.fd.slider_min, 0);
  EXPECT_EQ(f.u.fd.slider_max, 255 * 65536);
  // The single default argument, 5, fills both the current value and the default.
  EXPECT_EQ(f.u.fd.value, 5 * 65536);
  EXPECT_EQ(f.u.fd.dephault, 5 * 65536);
  EXPECT_EQ(f.u.fd.precision, 2);
  EXPECT_EQ(f.u.fd.display_flags, PF_ValueDisplayFlag_PERCENT);

  EXPECT_EQ(host.added[1].u.td.x_dephault, 25 * 65536);
  EXPECT_EQ(host.added[1].u.td.y_value, 75 * 65536);
  EXPECT_EQ(host.added[1].u.td.restrict_bounds, 0);
  EXPECT_EQ(host.added[2].u.td.restrict_bounds, 1);
  EXPECT_EQ(host.added[3].u.pd.num_choices, 2);
  EXPECT_EQ(host.added[3].u.pd.value, 2);
  EXPECT_EQ(host.added[3].u.pd.dephault, 2);
  EXPECT_STREQ(host.added[3].u.pd.u.namesptr, "A|B");
  EXPECT_EQ(host.added[4].u.bd.value, 1);
  EXPECT_EQ(host.added[4].u.bd.dephault, 1);
  EXPECT_EQ(host.added[5].u.ad.dephault, -90 * 65536);
  EXPECT_EQ(host.strcpy_calls, 6);
}

// Without the host's copy, and for a name longer than the field, the name is cut to 31
// characters and a NUL.
TEST(ParamRegistrar, NamesFallBackToACutCopy) {
  const std::string long_name(40, 'x');
  for (bool with_strcpy : {true, false}) {
    RecordingHost host(with_strcpy);
    ParamRegistrar r(&host.in);
    r.Group(PF_Param_GROUP_START, "Short", 1);
    r.Group(PF_Param_GROUP_START, long_name.c_str(), 2);
    ASSERT_EQ(host.added.size(), 2u);
    EXPECT_STREQ(host.added[0].name, "Short");
    EXPECT_EQ(std::string(host.added[1].name), long_name.substr(0, 31));
    // Even with the host's strcpy present only "Short" goes through it. strcpy knows no limit, so
    // 40 characters would run past the end of the name field.
    EXPECT_EQ(host.strcpy_calls, with_strcpy ? 1 : 0);
  }
}

TEST(ParamRegistrar, FirstFailedAddEndsTheList) {
  RecordingHost host(true);
  host.fail_at = 1;
  ParamRegistrar r(&host.in);
  r.Layer("One", 1);
  r.Checkbox("Two", 2, false, 0);
  r.Color("Three", 3, PF_Pixel{255, 1, 2, 3}, 0);
  r.Path("Four", 4);
  EXPECT_EQ(r.Result(), PF_Err_OUT_OF_MEMORY);
  EXPECT_EQ(host.calls, 2);  // nothing offered after the failure
  // The name is copied before the add is tried, so the refused "Two" counts here, while "Three"
  // and "Four" stop before their copy.
  EXPECT_EQ(host.strcpy_calls, 2);
  ASSERT_EQ(host.added.size(), 1u);
  EXPECT_EQ(host.added[0].u.ld.dephault, PF_LayerDefault_MYSELF);
}

TEST(ParamRegistrar, NoAddCallbackIsInvalidCallback) {
  RecordingHost host(true);
  host.in.inter.add_param = nullptr;
  ParamRegistrar r(&host.in);
  r.Group(PF_Param_GROUP_END, "", 1);
  r.Group(PF_Param_GROUP_END, "", 2);
  EXPECT_EQ(r.Result(), PF_Err_INVALID_CALLBACK);
  // The first call copies its empty name and then finds no callback; the second stops at the
  // stored error, before any copy.
  EXPECT_EQ(host.strcpy_calls, 1);
}

}  // namespace
