// The host's mask-path suites: outlines at a time and downsample, segment counts and vertices,
// true arc lengths, points at lengths and their derivatives, preparations and accounting.
#include "tests/host/path_suites_context.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/basic_suite.h"
#include "host/project.h"

namespace {

using pathtest::Corner;
using pathtest::kPi;
using pathtest::MakeMask;

// Exercises the mask-path suites as an effect would, through tables acquired from the basic suite
// and an instance whose masks each test sets. A test fills inst.masks, checks outlines out and
// then asks the data suite for segments, vertices, lengths and points. Outlines from Checkout stay
// in held until TearDown, while the length helpers clean up their segment preparation before they
// return. The base fixture then fails the test if anything is still outstanding.
class PathSuitesTest : public pathtest::Test {
 protected:
  // The base SetUp resets the accounting, so it has to run before the suites are acquired and
  // counted. The suites themselves were installed earlier, by the constructor of inst.
  void SetUp() override {
    pathtest::Test::SetUp();
    const void* q = nullptr;
    const void* d = nullptr;
    ASSERT_EQ(basic()->AcquireSuite(kPFPathQuerySuite, 1, &q), kSPNoError);
    ASSERT_EQ(basic()->AcquireSuite(kPFPathDataSuite, 1, &d), kSPNoError);
    query = static_cast<const PF_PathQuerySuite1*>(q);
    data = static_cast<const PF_PathDataSuite1*>(d);
  }
  // The order matters: checking outlines in needs the query suite, and the base TearDown must see
  // the accounting after both suites are released. The mask ids were not kept, so 0 is passed and
  // the outline pointer alone identifies the checkout.
  void TearDown() override {
    for (PF_PathOutlinePtr p : held) query->checkin_path(ref(), 0, false, p);
    basic()->ReleaseSuite(kPFPathDataSuite, 1);
    basic()->ReleaseSuite(kPFPathQuerySuite, 1);
    pathtest::Test::TearDown();
  }
  static SPBasicSuite* basic() { return host::BasicSuite(); }
  PF_ProgPtr ref() { return inst.in_.effect_ref; }

  // Checks mask id out at frame (30 frames a second); checked in at the end of the test.
  PF_PathOutlinePtr Checkout(PF_PathID id, A_long frame = 0) {
    PF_PathOutlinePtr p = nullptr;
    EXPECT_EQ(query->checkout_path(ref(), id, frame, 1, 30, &p), PF_Err_NONE);
    // A mask id that is not found gives a null outline, and there is nothing to check in for it.
    if (p) held.push_back(p);
    return p;
  }
  A_long Segments(PF_PathOutlinePtr p) {
    // Starts at -1 so that a call which writes nothing cannot pass for zero segments.
    A_long n = -1;
    EXPECT_EQ(data->PF_PathNumSegments(ref(), p, &n), PF_Err_NONE);
    return n;
  }
  // The null preparation is filled in by the length call and has to be cleaned up here, or the
  // live count checked in TearDown would not return to zero.
  double SegLength(PF_PathOutlinePtr p, A_long seg) {
    PF_PathSegPrepPtr prep = nullptr;
    double len = -1;
    EXPECT_EQ(data->PF_PathGetSegLength(ref(), p, seg, &prep, &len), PF_Err_NONE);
    data->PF_PathCleanupSegLength(ref(), p, &prep);
    return len;
  }
  double TotalLength(PF_PathOutlinePtr p) {
    double sum = 0;
    for (A_long i = 0, n = Segments(p); i < n; ++i) sum += SegLength(p, i);
    return sum;
  }
  struct Eval {
    double x, y, dx, dy;
  };
  // Gives the point and the derivative at a distance along one segment. The preparation comes
  // before the segment index in this call, but after it in PF_PathGetSegLength.
  Eval At(PF_PathOutlinePtr p, A_long seg, double length) {
    PF_PathSegPrepPtr prep = nullptr;
    Eval e{};
    EXPECT_EQ(data->PF_PathEvalSegLengthDeriv1(ref(), p, &prep, seg, length, &e.x, &e.y, &e.dx, &e.dy),
              PF_Err_NONE);
    data->PF_PathCleanupSegLength(ref(), p, &prep);
    return e;
  }

  pathtest::Instance inst;
  const PF_PathQuerySuite1* query = nullptr;
  const PF_PathDataSuite1* data = nullptr;
  std::vector<PF_PathOutlinePtr> held;
};

TEST_F(PathSuitesTest, CheckoutFindsMasksByIdAndCountsCheckouts) {
  inst.masks = {MakeMask(7, false, {Corner(0, 0), Corner(10, 0)})};
  PF_PathOutlinePtr p = reinterpret_cast<PF_PathOutlinePtr>(1);
  // No mask chosen and an unknown mask give no outline and no error.
  EXPECT_EQ(query->checkout_path(ref(), 0, 0, 1, 30, &p), PF_Err_NONE);
  // The pointer held a non-null dummy, so null proves that the call wrote its result.
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(query->checkout_path(ref(), 8, 0, 1, 30, &p), PF_Err_NONE);
  EXPECT_EQ(p, nullptr);

  ASSERT_EQ(query->checkout_path(ref(), 7, 0, 1, 30, &p), PF_Err_NONE);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(host::State().accounting.path_checkouts, 1);
  EXPECT_EQ(query->checkin_path(ref(), 7, false, p), PF_Err_NONE);
  EXPECT_EQ(host::State().accounting.path_checkouts, 0);
  // A second checkin of the same outline is refused, not read.
  EXPECT_EQ(query->checkin_path(ref(), 7, false, p), PF_Err_BAD_CALLBACK_PARAM);
  PF_Boolean open = 0;
  // The data suite must refuse the returned outline too, not just the suite that handed it out.
  EXPECT_EQ(data->PF_PathIsOpen(ref(), p, &open), PF_Err_BAD_CALLBACK_PARAM);
  EXPECT_EQ(query->checkout_path(nullptr, 7, 0, 1, 30, &p), PF_Err_BAD_CALLBACK_PARAM);

  A_long n = 0;
  PF_PathID id = 0;
  EXPECT_EQ(query->num_paths(ref(), &n), PF_Err_NONE);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(query->path_info(ref(), 0, &id), PF_Err_NONE);
  EXPECT_EQ(id, 7);
  // Valid indices are 0 to count - 1, and what comes back is the mask's id, 7, not its position.
  EXPECT_EQ(query->path_info(ref(), 1, &id), PF_Err_INVALID_INDEX);
}

TEST_F(PathSuitesTest, SegmentCountsAndVerticesByShape) {
  // An open path has one segment fewer than it has vertices and a closed path has equally many,
  // but below two vertices there are none. A closed path with a single vertex therefore has 0
  // segments, not 1.
  struct Case {
    int vertices;
    bool closed;
    A_long segments;
  } cases[] = {{0, false, 0}, {0, true, 0}, {1, false, 0}, {1, true, 0},
               {2, false, 1}, {2, true, 2}, {4, false, 3}, {4, true, 4}};
  PF_PathID id = 1;
  for (const Case& c : cases) {
    std::vector<host::MaskVertex> v;
    // The position encodes the index, so a wrong vertex shows up at once. The last four numbers
    // are the in and out tangents, which is why tan_out_y is 4 for all of them.
    for (int i = 0; i < c.vertices; ++i) v.push_back({10.0 * i, 5.0 * i, 1, 2, 3, 4});
    inst.masks.push_back(MakeMask(id++, c.closed, v));
  }
  // Ids were given out in table order, so counting from 1 again pairs each mask with its case.
  id = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.vertices << " vertices, closed " << c.closed);
    PF_PathOutlinePtr p = Checkout(id++);
    ASSERT_NE(p, nullptr);
    // Neither 0 nor 1, so an untouched result fails both expectations.
    PF_Boolean open = 2;
    EXPECT_EQ(data->path_is_open(ref(), p, &open), PF_Err_NONE);
    EXPECT_EQ(open, c.closed ? 0 : 1);
    EXPECT_EQ(Segments(p), c.segments);
    PF_PathVertex vx{};
    // Vertices 0..num_segments exist (vertex 0 of a one-vertex path too); a closed path's
    // vertex num_segments is vertex 0.
    for (A_long i = 0; i <= c.segments && c.vertices > 0; ++i) {
      ASSERT_EQ(data->path_vertex_info(ref(), p, i, &vx), PF_Err_NONE);
      const A_long expect = (c.closed && i == c.segments) ? 0 : i;
      EXPECT_DOUBLE_EQ(vx.x, 10.0 * expect);
      EXPECT_DOUBLE_EQ(vx.tan_out_y, 4.0);
    }
    EXPECT_EQ(data->path_vertex_info(ref(), p, c.segments + 1, &vx), PF_Err_INVALID_INDEX);
    EXPECT_EQ(data->path_vertex_info(ref(), p, -1, &vx), PF_Err_INVALID_INDEX);
    double len = 0;
    PF_PathSegPrepPtr prep = nullptr;
    // The segment count itself is one past the last valid segment. The refused call must not leave
    // a preparation behind.
    EXPECT_EQ(data->PF_PathGetSegLength(ref(), p, c.segments, &prep, &len), PF_Err_INVALID_INDEX);
    EXPECT_EQ(prep, nullptr);
  }
}

TEST_F(PathSuitesTest, StraightSegmentsMeasureTheirChord) {
  // Retracted control points, and control points at the thirds of the chord.
  inst.masks = {MakeMask(1, false, {Corner(10, 20), Corner(40, 60)}),
                MakeMask(2, false, {{0, 0, 0, 0, 30, 40}, {90, 120, 60, 80, 90, 120}})};
  for (PF_PathID id : {1, 2}) {
    PF_PathOutlinePtr p = Checkout(id);
    const double len = SegLength(p, 0);
    EXPECT_NEAR(len, id == 1 ? 50.0 : 150.0, 1e-9 * len);
    // Both chords run in the direction (0.6, 0.8): 30, 40 over a length of 50, and 90, 120 over
    // 150. Half-way along the first one, at 25, the point is (10 + 15, 20 + 20) = (25, 40).
    const double x0 = id == 1 ? 10 : 0, y0 = id == 1 ? 20 : 0;
    for (double f : {0.0, 0.25, 0.5, 1.0}) {
      const Eval e = At(p, 0, f * len);
      EXPECT_NEAR(e.x, x0 + 0.6 * f * len, 1e-6);
      EXPECT_NEAR(e.y, y0 + 0.8 * f * len, 1e-6);
      // The direction of travel even where the derivative itself vanishes (retracted ends).
      const double n = std::hypot(e.dx, e.dy);
      ASSERT_GT(n, 0);
      EXPECT_NEAR(e.dx / n, 0.6, 1e-6);
      EXPECT_NEAR(e.dy / n, 0.8, 1e-6);
    }
    // Beyond the segment the point stays at its ends.
    EXPECT_NEAR(At(p, 0, len + 10).x, x0 + 0.6 * len, 1e-6);
    EXPECT_NEAR(At(p, 0, -5).x, x0, 1e-9);
  }
}

TEST_F(PathSuitesTest, CircleOfFourSegmentsIsTwoPiR) {
  const double r = 100;
  inst.masks = {MakeMask(3, true, pathtest::Circle(200, 150, r))};
  PF_PathOutlinePtr p = Checkout(3);
  ASSERT_EQ(Segments(p), 4);
  const double len = TotalLength(p);
  // The tolerance is relative and covers the small error of approximating a circle by cubic
  // segments.
  EXPECT_NEAR(len, 2 * kPi * r, 1e-4 * 2 * kPi * r);
  const double seg = SegLength(p, 1);
  for (double f : {0.1, 0.5, 0.9}) {
    const Eval e = At(p, 1, f * seg);
    // On the circle, and the derivative is perpendicular to the radius.
    EXPECT_NEAR(std::hypot(e.x - 200, e.y - 150), r, 2e-4 * r);
    // The dot product divided by both lengths is the cosine of the angle between radius and
    // derivative, which is 0 at a right angle.
    EXPECT_NEAR(((e.x - 200) * e.dx + (e.y - 150) * e.dy) / (r * std::hypot(e.dx, e.dy)), 0, 1e-3);
    // Segment 1 runs from (200, 250) towards (100, 150): the angle grows with the length.
    EXPECT_NEAR(std::atan2(e.y - 150, e.x - 200), kPi / 2 + f * kPi / 2, 1e-3);
  }
}

TEST_F(PathSuitesTest, SCurveAgreesWithIndependentIntegration) {
  inst.masks = {MakeMask(4, false, pathtest::SCurve())};
  PF_PathOutlinePtr p = Checkout(4);
  ASSERT_EQ(Segments(p), 2);
  const auto v = pathtest::SCurve();
  for (A_long i = 0; i < 2; ++i) {
    const host::MaskVertex& a = v[static_cast<size_t>(i)];
    const host::MaskVertex& b = v[static_cast<size_t>(i) + 1];
    // A segment's four control points are its start, the start's out tangent, the end's in tangent
    // and its end.
    const double expect = pathtest::SimpsonLength(a.x, a.y, a.out_x, a.out_y, b.in_x, b.in_y, b.x, b.y);
    const double len = SegLength(p, i);
    EXPECT_NEAR(len, expect, 1e-6 * expect);
    // The point at a length is that far along: short chords match their arc lengths.
    for (double s : {0.0, 0.3 * len, 0.77 * len}) {
      const Eval e0 = At(p, i, s), e1 = At(p, i, s + 0.01);
      EXPECT_NEAR(std::hypot(e1.x - e0.x, e1.y - e0.y), 0.01, 1e-6);
      // The derivative points along the chord.
      EXPECT_NEAR((e0.dx * (e1.x - e0.x) + e0.dy * (e1.y - e0.y)) / (std::hypot(e0.dx, e0.dy) * 0.01), 1, 1e-4);
    }
  }
}

TEST_F(PathSuitesTest, OutlinesAreInDownsampledPixelsAtTheAskedTime) {
  host::Mask m = MakeMask(5, false, {Corner(0, 0), Corner(100, 0)});
  m.keys.push_back({1.0, {Corner(0, 40), Corner(100, 40)}});
  m.keys.push_back({2.0, {Corner(0, 0), Corner(10, 0), Corner(20, 0)}});  // other vertex count
  inst.masks = {m};
  // Different ratios for x and y, so that swapping the axes would show.
  inst.in_.downsample_x = {1, 2};
  inst.in_.downsample_y = {1, 4};
  PF_PathVertex v{};
  struct Case {
    A_long frame;  // 30 a second
    double y;      // downsampled
    A_long segments;
  } cases[] = {{-30, 0, 1}, {0, 0, 1}, {15, 5, 1}, {30, 10, 1}, {45, 10, 1}, {60, 0, 2}, {600, 0, 2}};
  // At frame 15 y is half-way from 0 to 40, so 20, and a quarter of that is 5. At frame 45 the
  // neighbouring keys have two and three vertices and cannot be blended, so the earlier key holds
  // and gives 40 / 4 = 10. Frames before the first key or after the last take the nearest one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    PF_PathOutlinePtr p = Checkout(5, c.frame);
    ASSERT_EQ(data->path_vertex_info(ref(), p, 1, &v), PF_Err_NONE);
    EXPECT_DOUBLE_EQ(v.x, c.segments == 1 ? 50.0 : 5.0);
    EXPECT_DOUBLE_EQ(v.y, c.y);
    EXPECT_DOUBLE_EQ(v.tan_in_y, c.y);
    EXPECT_EQ(Segments(p), c.segments);
  }
  // The length is measured in downsampled pixels too: the chord of 100 becomes 50.
  EXPECT_NEAR(SegLength(Checkout(5, 0), 0), 50.0, 1e-9);
}

TEST_F(PathSuitesTest, PreparationsAreReusedRefilledAndCleanedUp) {
  inst.masks = {MakeMask(6, false, {Corner(0, 0), Corner(30, 40), Corner(30, 50)})};
  PF_PathOutlinePtr p = Checkout(6);
  PF_PathSegPrepPtr prep = nullptr;
  double len = 0, x = 0, y = 0;
  ASSERT_EQ(data->PF_PathPrepareSegLength(ref(), p, 0, 0, &prep), PF_Err_NONE);
  ASSERT_NE(prep, nullptr);
  // Using the same preparation again for other segments must not raise this count.
  EXPECT_EQ(host::LivePathPreps(), 1);
  ASSERT_EQ(data->PF_PathGetSegLength(ref(), p, 0, &prep, &len), PF_Err_NONE);
  EXPECT_NEAR(len, 50, 1e-9);
  // The same preparation used on another segment answers for that segment.
  ASSERT_EQ(data->PF_PathGetSegLength(ref(), p, 1, &prep, &len), PF_Err_NONE);
  EXPECT_NEAR(len, 10, 1e-9);
  ASSERT_EQ(data->PF_PathEvalSegLength(ref(), p, &prep, 1, 5, &x, &y), PF_Err_NONE);
  // Segment 1 runs straight from (30, 40) to (30, 50), so a distance of 5 along it gives y = 45.
  EXPECT_NEAR(y, 45, 1e-6);
  // A null preparation pointer is allowed and allocates nothing.
  ASSERT_EQ(data->PF_PathGetSegLength(ref(), p, 0, nullptr, &len), PF_Err_NONE);
  EXPECT_EQ(host::LivePathPreps(), 1);
  EXPECT_EQ(data->PF_PathCleanupSegLength(ref(), p, &prep), PF_Err_NONE);
  // Cleanup also clears the caller's pointer, so it cannot be used again by accident.
  EXPECT_EQ(prep, nullptr);
  EXPECT_EQ(host::LivePathPreps(), 0);
  // Something that is no preparation is refused.
  PF_PathSegPrepPtr bogus = reinterpret_cast<PF_PathSegPrepPtr>(&len);
  // The pointer leads to a local double. It has to be rejected with an error both here and when it
  // is offered for reuse in a length call.
  EXPECT_EQ(data->PF_PathCleanupSegLength(ref(), p, &bogus), PF_Err_BAD_CALLBACK_PARAM);
  EXPECT_EQ(data->PF_PathGetSegLength(ref(), p, 0, &bogus, &len), PF_Err_BAD_CALLBACK_PARAM);
}

TEST_F(PathSuitesTest, MasksOfAProjectAreServed) {
  // Mask 3 has fixed vertices and mask 9 has keys. Tangents are left out except for one, and mask
  // 9 does not say whether it is closed, so the parser's defaults are tested as well.
  const auto j = nlohmann::json::parse(R"({
    "masks": [
      {"id": 3, "closed": false, "vertices": [{"x": 0, "y": 0}, {"x": 30, "y": 40, "in": [30, 40]}]},
      {"id": 9, "keys": [{"time": 0, "vertices": [{"x": 0, "y": 0}, {"x": 10, "y": 0}]},
                         {"time": 1, "vertices": [{"x": 0, "y": 0}, {"x": 20, "y": 0}]}]}
    ],
    "effect": {"match_name": "Velmora Glintara"}
  })");
  host::Project project;
  std::string error;
  ASSERT_TRUE(host::ParseProject(j, &project, &error)) << error;
  inst.masks = project.masks;
  PF_PathOutlinePtr open = Checkout(3);
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(Segments(open), 1);
  EXPECT_NEAR(SegLength(open, 0), 50, 1e-9);
  // Closed by default: there and back. Half-way through its keys at frame 15.
  PF_PathOutlinePtr closed = Checkout(9, 15);
  EXPECT_EQ(Segments(closed), 2);
  // At 0.5 s the second vertex is half-way between x = 10 and x = 20, so the path measures 15
  // there and 15 back.
  EXPECT_NEAR(TotalLength(closed), 30, 1e-9);
}

TEST_F(PathSuitesTest, WithheldSuitesAreRefused) {
  // The fixture acquired both suites before this switch was set, so it affects just the
  // acquisitions that follow.
  host::State().switches.withheld_suites = {kPFPathDataSuite};
  const void* s = reinterpret_cast<const void*>(1);
  EXPECT_NE(basic()->AcquireSuite(kPFPathDataSuite, 1, &s), kSPNoError);
  // The pointer began as a non-null dummy, so a refusal has to clear it and not merely return an
  // error.
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(basic()->AcquireSuite(kPFPathQuerySuite, 1, &s), kSPNoError);
  EXPECT_NE(s, nullptr);
  // Balances the extra acquisition in this test, since TearDown releases only the fixture's own.
  basic()->ReleaseSuite(kPFPathQuerySuite, 1);
}

}  // namespace
