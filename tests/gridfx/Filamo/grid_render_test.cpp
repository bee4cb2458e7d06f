// Filamo's render entry without a host instance: layers of no pixels at all (which the host
// cannot make for a comp) and of one pixel render without fault and leave nothing behind.
#include "gridfx/Filamo/render.h"

#include <gtest/gtest.h>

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

}  // namespace
