// AEpath through the host's mask-path suites: masks of 0, 1 and 2 vertices, open and closed,
// read into a BezierPath and its band; no mask chosen; errors; and every checkout, suite and
// outline given back (the fixture fails a test that leaves one behind).
#include "imagefx/common/paths/path_object.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "imagefx/common/errors/ae_exception.h"
#include "imagefx/common/paths/bezier_path.h"
#include "imagefx/common/paths/thick_path_helper.h"
#include "tests/host/path_suites_context.h"

namespace {

using pathtest::Corner;
using pathtest::MakeMask;

class AEpathTest : public pathtest::Test {
 protected:
  // Parameter 1 is a path parameter naming mask id.
  std::unique_ptr<AEpath> PathFor(PF_PathID id) {
    defs_[1].u.path_d.path_id = id;
    return std::make_unique<AEpath>(&inst.in_, params_, 1);
  }
  long Checkouts() const { return host::State().accounting.path_checkouts.load(); }

  pathtest::Instance inst;
  PF_ParamDef defs_[2]{};
  PF_ParamDef* params_[2] = {&defs_[0], &defs_[1]};
};

struct MaskCase {
  const char* what;
  std::vector<host::MaskVertex> vertices;
  bool closed;
  std::int32_t segments, points;
};

const MaskCase kMasks[] = {
    {"no vertex, open", {}, false, 0, 0},
    {"no vertex, closed", {}, true, 0, 0},
    {"one vertex, open", {Corner(20, 30)}, false, 0, 1},
    {"one vertex, closed", {Corner(20, 30)}, true, 0, 1},
    {"two vertices, open", {Corner(20, 30), Corner(80, 30)}, false, 1, 2},
    {"two vertices, closed", {Corner(20, 30), Corner(80, 30)}, true, 2, 3},
};

TEST_F(AEpathTest, MasksOfNoneOneAndTwoVertices) {
  for (const MaskCase& c : kMasks) {
    SCOPED_TRACE(c.what);
    inst.masks = {MakeMask(7, c.closed, c.vertices)};
    {
      std::unique_ptr<AEpath> path = PathFor(7);
      ASSERT_TRUE(path->CheckOut());
      EXPECT_TRUE(path->CheckOut());  // once only
      EXPECT_EQ(Checkouts(), 1);
      EXPECT_EQ(path->IsOpen(), !c.closed);
      EXPECT_EQ(path->NumSegments(), c.segments);
      EXPECT_EQ(path->NumPoints(), c.points);

      BezierPath bp(path.get());
      EXPECT_EQ(bp.NumCurves(), c.segments);
      ThickPathHelper band(bp, 5, true, true);
      const BBox b = band.Bounds();
      if (c.points == 0) {
        EXPECT_TRUE(b.Empty());
        EXPECT_EQ(bp.Length(), 0);
        try {
          path->GetVertex(0);
          ADD_FAILURE() << "no exception";
        } catch (const AEException& e) {
          EXPECT_NE(e.code, 0);
          EXPECT_STREQ(e.message, "AEpath: Could not get vertex from path.");
        }
      } else if (c.points == 1) {
        EXPECT_TRUE(band.SinglePoint());
        EXPECT_EQ(b.left, 20 - 5 - 1);
        EXPECT_EQ(b.bottom, 30 + 5 + 1);
        EXPECT_EQ(path->GetVertex(0).x, 20);
      } else {
        EXPECT_NEAR(bp.Length(), 60.0 * c.segments, 1e-6);
        EXPECT_EQ(band.HasCaps(), !c.closed);
        if (c.closed) {  // the segment boxes alone (a sampled y may round below 30)
          EXPECT_NEAR(b.top, 30 - 5 - 1, 1);
          EXPECT_EQ(b.bottom, 30 + 5 + 1);
        } else {  // the caps across the band, their boxes widened by 2
          EXPECT_EQ(b.top, 30 - 5 - 2 - 1);
          EXPECT_EQ(b.bottom, 30 + 5 + 2 + 1);
        }
        // A closed path's last vertex is its first again.
        EXPECT_EQ(path->GetVertex(c.segments).x, c.closed ? 20 : 80);
        EXPECT_THROW(path->GetVertex(c.segments + 1), AEException);
      }
    }
    EXPECT_EQ(Checkouts(), 0);  // checked back in by the destructor
  }
}

TEST_F(AEpathTest, NoMaskChosenOrNoSuchMask) {
  inst.masks = {MakeMask(7, false, {Corner(0, 0), Corner(10, 0)})};
  EXPECT_FALSE(PathFor(0)->CheckOut());
  EXPECT_FALSE(PathFor(99)->CheckOut());
  EXPECT_EQ(Checkouts(), 0);

  std::unique_ptr<AEpath> unread = PathFor(7);
  for (auto access : {+[](AEpath& p) { p.IsOpen(); }, +[](AEpath& p) { p.NumSegments(); },
                      +[](AEpath& p) { p.NumPoints(); }, +[](AEpath& p) { p.GetVertex(0); }}) {
    try {
      access(*unread);
      ADD_FAILURE() << "no exception";
    } catch (const AEException& e) {
      EXPECT_EQ(e.code, 1);
      EXPECT_STREQ(e.message, "PathObject : Path not checked out");
    }
  }
}

TEST_F(AEpathTest, ReadsTheMaskAtTheCurrentTime) {
  host::Mask m = MakeMask(3, false, {Corner(0, 0), Corner(10, 0)});
  m.keys.push_back({1.0, {Corner(0, 40), Corner(10, 40)}});
  inst.masks = {m};
  inst.in_.current_time = 30;  // one second at 30 a second
  std::unique_ptr<AEpath> path = PathFor(3);
  ASSERT_TRUE(path->CheckOut());
  EXPECT_EQ(path->GetVertex(1).y, 40);
}

TEST_F(AEpathTest, AFailureAfterTheCheckoutStillChecksIn) {
  inst.masks = {MakeMask(7, false, {Corner(0, 0), Corner(10, 0)})};
  host::State().switches.withheld_suites = {kPFPathDataSuite};
  {
    std::unique_ptr<AEpath> path = PathFor(7);
    try {
      path->CheckOut();
      ADD_FAILURE() << "no exception";
    } catch (const AEException& e) {
      EXPECT_EQ(e.code, 13);  // suite not found
    }
    EXPECT_EQ(Checkouts(), 1);
  }
  EXPECT_EQ(Checkouts(), 0);
}

}  // namespace
