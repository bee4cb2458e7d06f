// Streakon's pieces as a user sees them: one line rendered through the host in each of the
// four directions, at both qualities, straight across cell joints and turning at every grid
// line, is one piece of ink from its start to its tip.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/effect.h"
#include "host/instance.h"
#include "host/world.h"
#include "tests/support/host_fixture.h"
#include "tests/support/test_paths.h"
#include "one_line.h"

namespace {

using streakon_test::Ink;
using streakon_test::kNone;
using streakon_test::Measure;
using streakon_test::OneLine;

class StreakonPieceTest : public host_test::HostTest {};

TEST_F(StreakonPieceTest, OneLineIsWholeInEveryDirectionAtBothQualities) {
  auto effect = StartEffect(host_test::PluginsFolder() + "/Streakon.aex");
  ASSERT_NE(effect, nullptr);
  struct Way {
    const char* what;
    int vertical, horizontal;  // popup values
    bool along_y;
  };
  const Way ways[] = {{"up", 1, kNone, true}, {"down", 2, kNone, true}, {"right", kNone, 1, false},
                      {"left", kNone, 2, false}};
  for (PF_Quality quality : {PF_Quality_LO, PF_Quality_HI}) {
    for (const Way& way : ways) {
      for (bool turning : {false, true}) {
        SCOPED_TRACE(testing::Message() << way.what << (quality == PF_Quality_HI ? " high" : " low") << " quality"
                                        << (turning ? ", turning" : ", straight"));
        host::CompSettings comp;
        comp.quality = quality;
        auto inst = NewInstance(*effect, comp);
        ASSERT_NE(inst, nullptr);
        OneLine(*inst, way.vertical, way.horizontal, turning);
        // At frame 10 the line is 1/3 s × 240 + 5 = 85 pixels long over cells of 10 pixels.
        host::RenderResult r = inst->RenderFrame(10);
        ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
        const Ink ink = Measure(*r.output);
        EXPECT_EQ(ink.components, 1) << "no gap at a joint or a turn";
        if (!turning) {
          // A straight line of thickness 3: 85 pixels from its start to its tip, no more.
          const A_long along = way.along_y ? ink.bottom - ink.top : ink.right - ink.left;
          const A_long across = way.along_y ? ink.right - ink.left : ink.bottom - ink.top;
          EXPECT_EQ(along, 85);
          EXPECT_EQ(across, 3);
          EXPECT_EQ(ink.pixels, 85 * 3);
        } else {
          EXPECT_GT(ink.pixels, 85 * 2);
        }
      }
    }
  }
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
}

}  // namespace
