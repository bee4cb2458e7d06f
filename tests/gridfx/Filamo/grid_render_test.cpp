// Filamo's render entry without a host instance: layers of no pixels at all (which the host
// cannot make for a comp) and of one pixel render without fault and leave nothing behind, and
// a host that refuses a world, fill, copy, transform or iteration, or an arena too short,
// gets the frame as far as it was drawn.
#include "gridfx/Filamo/render.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "filamo_helper.h"
#include "gridfx/Filamo/filamo_params.h"
#include "host/host_state.h"
#include "tests/support/host_fixture.h"

namespace {

namespace param = filamo::param;

TEST(FilamoGridRenderTest, EmptyAndOnePixelLayers) {
  struct Size {
    A_long width, height;
  };
  for (const Size& size : {Size{0, 0}, Size{0, 5}, Size{1, 1}}) {
    for (bool deep : {false, true}) {
      for (int options = 0; options < 4; ++options) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height << (deep ? " deep " : " ") << options);
        filamo_test::fake_call call(size.width, size.height, deep);
        call.at(param::lines_have_ends).u.bd.value = options & 1;
        call.at(param::use_displacement).u.bd.value = (options & 2) != 0;
        call.at(param::angular).u.bd.value = 1;
        call.at(param::tolerance).u.sd.value = 20;
        call.set_frame(12);
        const double estimate = filamo::arena_estimate(&call.in_data, call.params.data());
        EXPECT_EQ(gridfx::render_entry(&call.in_data, &call.out_data, call.params.data(), &call.output.Def(), estimate,
                                       gridfx::make_grid<filamo::grid>),
                  PF_Err_NONE);
        host_test::ExpectNothingOutstanding();
      }
    }
  }
}

// Refusals of one host call: the call with this name answers 4 from its n-th use on.
struct refusal {
  const char* call = "";
  int at = 0;
  int seen = 0;
  bool refuse(const char* name) { return std::string(name) == call && ++seen >= at; }
};
refusal g_refusal;
PF_UtilCallbacks g_real;

PF_Err NewWorld(PF_ProgPtr ref, A_long w, A_long h, A_long flags, PF_EffectWorld* out) {
  return g_refusal.refuse("new_world") ? PF_Err_OUT_OF_MEMORY : g_real.new_world(ref, w, h, flags, out);
}
PF_Err Fill(PF_ProgPtr ref, const PF_Pixel* c, const PF_Rect* r, PF_EffectWorld* w) {
  return g_refusal.refuse("fill") ? PF_Err_OUT_OF_MEMORY : g_real.fill(ref, c, r, w);
}
PF_Err Copy(PF_ProgPtr ref, PF_EffectWorld* s, PF_EffectWorld* d, const PF_Rect* sr, const PF_Rect* dr) {
  return g_refusal.refuse("copy") ? PF_Err_OUT_OF_MEMORY : g_real.copy(ref, s, d, sr, dr);
}
PF_Err Transform(PF_ProgPtr ref, PF_Quality q, A_long m, A_long f, const PF_EffectWorld* s, const PF_CompositeMode* c,
                 const PF_EffectWorld* mask, const PF_FloatMatrix* mats, A_long n, PF_Boolean s2d, const PF_Rect* r,
                 PF_EffectWorld* d) {
  return g_refusal.refuse("transform_world") ? PF_Err_OUT_OF_MEMORY
                                              : g_real.transform_world(ref, q, m, f, s, c, mask, mats, n, s2d, r, d);
}
PF_Err Iterate(PF_InData* in, A_long a, A_long b, PF_EffectWorld* s, const PF_Rect* r, void* refcon,
               PF_IteratePixel8Func fn, PF_EffectWorld* d) {
  return g_refusal.refuse("iterate") ? PF_Err_OUT_OF_MEMORY : g_real.iterate(in, a, b, s, r, refcon, fn, d);
}

TEST(FilamoGridRenderTest, RefusedHostCallsLeaveTheFrameAsFarAsDrawn) {
  // The input layer is opaque green, so a copy of it shows.
  struct Case {
    const char* what;
    refusal refused;
    bool composite_on_original, displacement;
    long drawn;  // pixels with alpha: -1 some lines, else exactly this many
  };
  const long all = 200 * 200;
  const Case cases[] = {
      {"nothing refused", {}, false, false, -1},
      {"output fill", {"fill", 1}, false, false, 0},
      {"copy of the layer", {"copy", 1}, true, false, 0},
      {"coverage world", {"new_world", 1}, false, false, 0},
      {"colour world", {"new_world", 2}, true, false, all},
      {"grid overlay fill", {"fill", 2}, false, false, 0},
      {"transform onto the output", {"transform_world", 1}, true, false, all},
      {"displacement world", {"new_world", 1}, false, true, 0},
      {"displacement pass", {"transform_world", 1}, false, true, 0},
      {"displacement iteration", {"iterate", 1}, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    filamo_test::fake_call call;
    call.input.Fill(PF_Pixel{255, 0, 200, 0});
    g_real = call.utils;
    call.utils.new_world = NewWorld;
    call.utils.fill = Fill;
    call.utils.copy = Copy;
    call.utils.transform_world = Transform;
    call.utils.iterate = Iterate;
    g_refusal = c.refused;
    call.at(param::show_grid).u.bd.value = std::string(c.what) == "grid overlay fill";
    call.at(param::composite_on_original).u.bd.value = c.composite_on_original;
    call.at(param::use_displacement).u.bd.value = c.displacement;
    call.set_frame(5);
    const double estimate = filamo::arena_estimate(&call.in_data, call.params.data());
    EXPECT_EQ(gridfx::render_entry(&call.in_data, &call.out_data, call.params.data(), &call.output.Def(), estimate,
                                   gridfx::make_grid<filamo::grid>),
              PF_Err_NONE);
    const long drawn = filamo_test::covered(call.output).pixels;
    if (c.drawn < 0) {
      EXPECT_GT(drawn, 1000);
      EXPECT_LT(drawn, all);
    } else {
      EXPECT_EQ(drawn, c.drawn);
    }
    host_test::ExpectNothingOutstanding();
  }
  g_refusal = {};

  // An arena that cannot hold the frame's records draws nothing and tells the host 0.
  filamo_test::fake_call call;
  std::vector<std::max_align_t> bytes(16);
  gridfx::arena_record arena(bytes.data(), bytes.size() * sizeof(std::max_align_t));
  gridfx::grid_base* grid = gridfx::make_grid<filamo::grid>(&arena);
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->render(&call.in_data, &call.out_data, call.params.data(), &call.output.Def()), PF_Err_NONE);
  EXPECT_EQ(filamo_test::covered(call.output).pixels, 0);
}

}  // namespace
