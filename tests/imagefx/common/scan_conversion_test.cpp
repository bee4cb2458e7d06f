// Scan conversion: the quad-tree polygon scan against a pixel-by-pixel classification
// (convex, concave, self-touching, self-crossing and degenerate polygons), clipping, huge and
// non-finite coordinates without a hang, the triangle fill against a literal edge walker, the
// line walk's points and the arcs.
#include "imagefx/common/raster/scan_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "imagefx/common/errors/ae_exception.h"

namespace {

using Pixel = std::pair<std::int32_t, std::int32_t>;

// ---- polygons ----

class PolygonRecorder : public GenericScanCallback {
 public:
  // Copies the list into the base class's points array, which must be sized before At may write to
  // it. The ring is taken as given and is not closed here, so a test can pass an open list.
  explicit PolygonRecorder(std::vector<Vec2d> v, PixelRect clip_rect = kScanLimitRect) : GenericScanCallback(clip_rect) {
    points.Resize(static_cast<std::int32_t>(v.size()), Vec2d{});
    for (std::size_t i = 0; i < v.size(); ++i) points.At(static_cast<std::int32_t>(i)) = v[i];
  }
  // Counts every report but keeps the first kind given for a pixel. emplace refuses a key that is
  // already there, so a pixel reported twice raises duplicates and leaves the map as it was.
  void Plot(std::int32_t x, std::int32_t y, int kind) override {
    ++reports;
    if (!kinds.emplace(Pixel{x, y}, kind).second) ++duplicates;
  }
  bool Inside(double x, double y) override { return PointInPolygon(points, x, y); }

  std::map<Pixel, int> kinds;
  long reports = 0;
  long duplicates = 0;
};

// What a pixel must be: 2 where the outline touches it, else 1 where its centre is inside.
std::map<Pixel, int> Classify(const Array1D<Vec2d>& points, const PixelRect& window) {
  std::map<Pixel, int> out;
  for (std::int32_t y = window.top; y <= window.bottom; ++y)
    for (std::int32_t x = window.left; x <= window.right; ++x) {
      // The outline test comes first, so a pixel whose centre is inside but which an edge crosses
      // counts as boundary. The rectangle arguments run left, right, top, bottom in whole pixels,
      // both ends included, so x, x, y, y is one pixel.
      if (PolygonTouchesRect(x, x, y, y, points)) {
        out[{x, y}] = kScanBoundary;
      } else if (PointInPolygon(points, x + 0.5, y + 0.5)) {
        out[{x, y}] = kScanInside;
      }
    }
  return out;
}

// min_inside guards against a comparison that passes because both maps hold no interior. A value
// of 0 is read more strictly: the polygon must then have no interior pixel at all.
struct PolygonCase {
  const char* what;
  std::vector<Vec2d> points;  // closed
  int min_inside;             // at least this many interior pixels
};

// Each ring repeats its first point at the end, since ScanPolygon throws on an open list. The
// coordinates stay below 30, the right and bottom limit of the window used for the unclipped
// comparison.
const PolygonCase kPolygons[] = {
    {"convex pentagon", {{10.3, 1.2}, {19.6, 8.1}, {15.9, 18.7}, {4.2, 18.4}, {1.1, 7.7}, {10.3, 1.2}}, 100},
    {"concave U", {{1.5, 1.5}, {5.5, 1.5}, {5.5, 12.5}, {9.5, 12.5}, {9.5, 1.5}, {13.5, 1.5}, {13.5, 16.5}, {1.5, 16.5}, {1.5, 1.5}}, 60},
    {"self-touching: two squares meeting at a corner",
     {{0.5, 0.5}, {6.5, 0.5}, {6.5, 6.5}, {12.5, 6.5}, {12.5, 12.5}, {6.5, 12.5}, {6.5, 6.5}, {0.5, 6.5}, {0.5, 0.5}}, 40},
    {"self-crossing pentagram (centre wound twice)",
     {{10.5, 0.5}, {16.4, 18.6}, {1.1, 7.4}, {19.9, 7.4}, {4.6, 18.6}, {10.5, 0.5}}, 40},
    {"doubly wound square", {{2.5, 2.5}, {9.5, 2.5}, {9.5, 9.5}, {2.5, 9.5}, {2.5, 2.5}, {9.5, 2.5}, {9.5, 9.5}, {2.5, 9.5}, {2.5, 2.5}}, 30},
    {"degenerate: a line there and back", {{0.5, 0.5}, {12.3, 5.1}, {0.5, 0.5}}, 0},
    {"degenerate: a spike on a triangle", {{1.5, 1.5}, {8.5, 1.5}, {8.5, 8.5}, {8.5, 15.5}, {8.5, 8.5}, {1.5, 1.5}}, 10},
    {"degenerate: all one point", {{3.5, 3.5}, {3.5, 3.5}, {3.5, 3.5}}, 0},
    {"inside one pixel", {{2.2, 2.2}, {2.8, 2.3}, {2.5, 2.9}, {2.2, 2.2}}, 0},
    {"negative coordinates", {{-7.7, -3.3}, {-0.4, -3.3}, {-0.4, 4.6}, {-7.7, 4.6}, {-7.7, -3.3}}, 30},
};

TEST(ScanPolygonTest, MatchesPixelByPixelClassification) {
  for (const PolygonCase& c : kPolygons) {
    SCOPED_TRACE(c.what);
    PolygonRecorder scan(c.points);
    ScanPolygon(scan);
    EXPECT_EQ(scan.duplicates, 0);
    // The scan starts at the points' lowest x and y truncated toward zero: a polygon reaching
    // into negative coordinates loses its partly covered first column and row.
    double min_x = c.points[0].x, min_y = c.points[0].y;
    for (const Vec2d& p : c.points) {
      min_x = std::min(min_x, p.x);
      min_y = std::min(min_y, p.y);
    }
    // The cast truncates, so −7.7 gives −7 and the window starts where the scan does. The lowest
    // coordinate in the table is −7.7, so the −12 limit does not cut any of these polygons.
    const std::map<Pixel, int> expected =
        Classify(scan.points, {std::max(-12, static_cast<int>(min_x)), 30, std::max(-12, static_cast<int>(min_y)), 30});
    EXPECT_EQ(scan.kinds, expected);
    int inside = 0;
    // The comparison yields 0 or 1, so the sum is the number of interior pixels.
    for (const auto& [pixel, kind] : scan.kinds) inside += kind == kScanInside;
    EXPECT_GE(inside, c.min_inside);
    if (c.min_inside == 0) {
      EXPECT_EQ(inside, 0);
    }
  }
}

// The edges at 0.25 and 2.75 run through columns and rows 0 and 2. Pixel (1, 1) covers 1 to 2 in
// both directions, touches no edge, and is therefore the single interior pixel among nine.
TEST(ScanPolygonTest, SquareOfQuarterPixelMargins) {
  PolygonRecorder scan({{0.25, 0.25}, {2.75, 0.25}, {2.75, 2.75}, {0.25, 2.75}, {0.25, 0.25}});
  ScanPolygon(scan);
  std::map<Pixel, int> expected;
  for (std::int32_t y = 0; y <= 2; ++y)
    for (std::int32_t x = 0; x <= 2; ++x) expected[{x, y}] = (x == 1 && y == 1) ? kScanInside : kScanBoundary;
  EXPECT_EQ(scan.kinds, expected);
}

// (int)min on the low sides: −7.7 starts the scan at column −7, −3.3 at row −3.
TEST(ScanPolygonTest, LowBoundsTruncateTowardZero) {
  PolygonRecorder scan({{-7.7, -3.3}, {-0.4, -3.3}, {-0.4, 4.6}, {-7.7, 4.6}, {-7.7, -3.3}});
  ScanPolygon(scan);
  // Starting from INT_MAX makes an empty scan fail the checks below instead of passing by
  // accident.
  std::int32_t left = INT_MAX, top = INT_MAX;
  for (const auto& [pixel, kind] : scan.kinds) {
    left = std::min(left, pixel.first);
    top = std::min(top, pixel.second);
  }
  EXPECT_EQ(left, -7);
  EXPECT_EQ(top, -3);
  // The two minima could come from different pixels, so the corner pixel itself is looked up as
  // well.
  EXPECT_EQ(scan.kinds.count({-7, -3}), 1u);
}

TEST(ScanPolygonTest, ClipCutsTheScan) {
  // PixelRect is given as left, right, top, bottom with both ends included: columns 5 to 12 and
  // rows 3 to 9.
  const PixelRect clip{5, 12, 3, 9};
  for (const PolygonCase& c : kPolygons) {
    SCOPED_TRACE(c.what);
    PolygonRecorder scan(c.points, clip);
    ScanPolygon(scan);
    EXPECT_EQ(scan.duplicates, 0);
    // No least interior count is asked here, because a polygon may miss the clip. The one with
    // negative coordinates ends at x = −0.4, left of column 5, so both maps are empty for it.
    EXPECT_EQ(scan.kinds, Classify(scan.points, clip));
  }
}

TEST(ScanPolygonTest, EmptyOpenAndNaNLists) {
  // An empty list is not an error: the scan returns without a report and without the exception
  // that an open list raises.
  PolygonRecorder empty({});
  ScanPolygon(empty);
  EXPECT_EQ(empty.reports, 0);

  // The last point differs from the first, so the ring is open. The exception must come before any
  // pixel is reported, which the count after the catch block checks.
  PolygonRecorder open({{0.5, 0.5}, {5.5, 0.5}, {5.5, 5.5}});
  try {
    ScanPolygon(open);
    ADD_FAILURE() << "no exception";
  } catch (const AEException& e) {
    EXPECT_EQ(e.code, 1);
    EXPECT_STREQ(e.message, "ScanPolygon: PointList not initialized :(");
  }
  EXPECT_EQ(open.reports, 0);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  // First and last points are equal, so the ring passes as closed and the NaN in the middle is
  // what stops the scan. It ends quietly with no reports and no exception.
  PolygonRecorder with_nan({{0.5, 0.5}, {nan, 3.0}, {5.5, 5.5}, {0.5, 0.5}});
  ScanPolygon(with_nan);
  EXPECT_EQ(with_nan.reports, 0);
}

TEST(ScanPolygonTest, HugeCoordinatesCostNoMoreThanTheClip) {
  const PixelRect clip{0, 63, 0, 63};
  // Deep inside a huge triangle: every clip pixel is interior, found without a hang.
  PolygonRecorder huge({{-1e12, -1e12}, {1e12, -1e12}, {0, 1e12}, {-1e12, -1e12}}, clip);
  ScanPolygon(huge);
  // The map holds each pixel once, so 4096 entries together with no duplicates mean the whole clip
  // was reported exactly once.
  EXPECT_EQ(huge.kinds.size(), 64u * 64u);
  EXPECT_EQ(huge.duplicates, 0);
  for (const auto& [pixel, kind] : huge.kinds) EXPECT_EQ(kind, kScanInside);

  // A sliver nine orders of magnitude long crossing the clip: exact inside the clip.
  PolygonRecorder sliver({{-1e9, 10.5}, {1e9, 12.5}, {1e9, 13.5}, {-1e9, 11.5}, {-1e9, 10.5}}, clip);
  ScanPolygon(sliver);
  EXPECT_EQ(sliver.duplicates, 0);
  // The edges rise 2 over a length of 2e9, so near column 0 they lie at about y = 11.5 and 12.5.
  // Rows 11 and 12 are therefore both outline across the clip.
  EXPECT_EQ(sliver.kinds, Classify(sliver.points, clip));
  // Two empty maps would also compare equal, so the sliver must be shown to leave something in the
  // clip.
  EXPECT_FALSE(sliver.kinds.empty());

  // Past any finite arithmetic: whatever it reports stays in the clip.
  const double inf = std::numeric_limits<double>::infinity();
  // The first ring is finite, but products of its coordinates pass the largest double (about
  // 1.8e308) and become infinite. The second is infinite from the start. Reporting nothing is
  // accepted for both.
  for (const std::vector<Vec2d>& pts : {std::vector<Vec2d>{{-1e300, -1e300}, {1e300, -1e300}, {0, 1e300}, {-1e300, -1e300}},
                                        std::vector<Vec2d>{{-inf, 0}, {inf, 0}, {0, inf}, {-inf, 0}}}) {
    PolygonRecorder extreme(pts, clip);
    ScanPolygon(extreme);
    EXPECT_EQ(extreme.duplicates, 0);
    for (const auto& [pixel, kind] : extreme.kinds) EXPECT_TRUE(clip.Contains(pixel.first, pixel.second));
  }
}

// ---- triangles ----

class PixelRecorder : public ScanCallBack {
 public:
  PixelRecorder() = default;
  explicit PixelRecorder(const PixelRect& clip_rect) : ScanCallBack(clip_rect) {}
  // Pixels are kept in call order, repeats included, so comparing two lists also checks the order
  // of rows and columns and that nothing is plotted twice.
  void PlotPixel(std::int32_t x, std::int32_t y) override { pixels.emplace_back(x, y); }
  bool IsPlotted(std::int32_t, std::int32_t) override { return false; }
  std::vector<Pixel> pixels;
};

// The triangle fill as its steps read, with a stepped edge walker (small coordinates only).
std::vector<Pixel> ReferenceTriangle(int x0, int y0, int x1, int y1, int x2, int y2) {
  struct V {
    long x, y;
  } v[3] = {{x0, y0}, {x1, y1}, {x2, y2}};
  // An insertion sort by y. The strict comparison leaves vertices of equal y in the order they
  // were given, which decides which of them becomes p and which q.
  for (int i = 1; i < 3; ++i)
    for (int j = i; j > 0 && v[j].y < v[j - 1].y; --j) std::swap(v[j], v[j - 1]);
  const V p = v[0], q = v[1], r = v[2];
  struct Edge {
    long sy = 0, ey = 0, x = 0, q = 0, r = 0, err = 0, dy = 0;
    // Prepares the edge for the row just below a: x already includes one step of q, so Step must
    // not be called before that row is read. When dy is 0, x stays at a.x.
    void Start(V a, V b) {
      sy = a.y;
      ey = b.y;
      x = a.x;
      dy = b.y - a.y;
      if (dy != 0) {
        const long dx = b.x - a.x;
        // Rounding down keeps the remainder r between 0 and dy − 1 for edges leaning left too.
        // With dx = −1 and dy = 40, q is −1 and r is 39; truncation would give a negative r and
        // break the carry in Step.
        q = static_cast<long>(std::floor(static_cast<double>(dx) / dy));
        r = dx - q * dy;
        x = a.x + q;
        err = 2 * r - dy;
      }
    }
    // Keeps x at a.x + floor(n·dx / dy) on the nth row below a, using integers. err is the
    // remainder after the coming step, less dy; at 0 or more the step carries one extra column.
    // For dx = 3, dy = 7 the err values −1, 2, −2 give x = 0, 0, 1 on rows 1 to 3.
    void Step() {
      if (err >= 0) {
        x += q + 1;
        err += r - dy;
      } else {
        x += q;
        err += r;
      }
    }
  };
  // The sign tells on which side of the long edge p→r the middle vertex lies. For p (0, 0), q (9,
  // 2), r (3, 7), k = 3·2 − 9·7 = −57: q lies to the right, so p→r becomes the left edge e1 and
  // p→q the right edge e2.
  const long k = (r.x - p.x) * (q.y - p.y) - (q.x - p.x) * (r.y - p.y);
  Edge e1, e2;
  bool e1_is_pq;
  if (k < 0) {
    e1.Start(p, r);
    e2.Start(p, q);
    e1_is_pq = false;
  } else {
    e1.Start(p, q);
    e2.Start(p, r);
    e1_is_pq = true;
  }
  std::vector<Pixel> out;
  // Fills from one past the left edge up to and including the right edge, so two spans meeting at
  // the same x share no pixel. Both edges advance once per row even when the span is empty, which
  // keeps them on the same row.
  auto rows = [&](long from, long to) {
    for (long y = from; y <= to; ++y) {
      const long s0 = e1.x, s1 = e2.x;
      e1.Step();
      e2.Step();
      for (long x = s0 + 1; x <= s1; ++x) out.emplace_back(x, y);
    }
  };
  // The upper part stops at q's row, where the shorter edge ends. If p and q share a row the loop
  // does not run, and the long edge still stands at its first row.
  rows(p.y + 1, std::min(e1.ey, e2.ey));
  // The edge that ended at q is restarted from there to r. The long edge is left alone, so it goes
  // on with the x and err it has gathered.
  Edge& ended = e1_is_pq ? e1 : e2;
  ended.Start(q, r);  // starts the walk only when its dy is not 0
  // The restarted edge has sy = q.y and row q.y was filled above, so the lower part begins one row
  // further down. When q and r share a row this range is empty.
  rows(std::max(e1.sy, e2.sy) + 1, r.y);
  return out;
}

TEST(ScanTriangleTest, MatchesTheSteppedEdgeWalker) {
  struct {
    int v[6];
  } const fixed[] = {
      {{0, 0, 10, 0, 0, 10}},  {{0, 0, 0, 10, 10, 0}},   {{5, 0, 0, 10, 10, 10}},  {{5, 10, 0, 0, 10, 0}},
      {{0, 0, 3, 7, 9, 2}},    {{9, 2, 3, 7, 0, 0}},     {{0, 0, 5, 5, 10, 10}},   {{-6, -3, 4, 8, -2, 11}},
      {{0, 0, 1, 20, -1, 40}}, {{0, 0, 40, 1, 20, 2}},   {{3, 3, 3, 3, 3, 3}},
  };
  for (const auto& t : fixed) {
    const int* v = t.v;
    SCOPED_TRACE(::testing::Message() << v[0] << "," << v[1] << " " << v[2] << "," << v[3] << " " << v[4] << "," << v[5]);
    PixelRecorder fill;
    ScanTriangle(v[0], v[1], v[2], v[3], v[4], v[5], fill);
    EXPECT_EQ(fill.pixels, ReferenceTriangle(v[0], v[1], v[2], v[3], v[4], v[5]));
  }
  // The seed is fixed so that a failing run can be repeated. The small coordinate range makes
  // equal rows, equal points and negative values frequent among the 3000 triangles.
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> coord(-25, 25);
  for (int i = 0; i < 3000; ++i) {
    int v[6];
    for (int& c : v) c = coord(rng);
    PixelRecorder fill;
    ScanTriangle(v[0], v[1], v[2], v[3], v[4], v[5], fill);
    // Stops at the first mismatch and prints its vertices, which can then be added to the fixed
    // list above.
    ASSERT_EQ(fill.pixels, ReferenceTriangle(v[0], v[1], v[2], v[3], v[4], v[5]))
        << v[0] << "," << v[1] << " " << v[2] << "," << v[3] << " " << v[4] << "," << v[5];
  }
}

TEST(ScanTriangleTest, OneRowPlotsNothingAndTheTopRowIsLeftOut) {
  PixelRecorder flat;
  ScanTriangle(0, 5, 10, 5, 20, 5, flat);
  EXPECT_TRUE(flat.pixels.empty());

  PixelRecorder tri;
  // The slanted side gives right ends 3, 2, 1 and 0 on rows 1 to 4, so the fill is x = 1..3, 1..2
  // and 1, and row 4 is empty.
  ScanTriangle(0, 0, 4, 0, 0, 4, tri);
  for (const Pixel& p : tri.pixels) {
    EXPECT_GE(p.second, 1);
    EXPECT_GE(p.first, 1);  // each row's left end is excluded
  }
  EXPECT_FALSE(tri.pixels.empty());
}

TEST(ScanTriangleTest, ClippedExactlyAtThe32BitEnds) {
  // P→R runs down x = INT_MIN; Q→R is x = −1 − y in the rows near 0: row y covers
  // x = −100 .. −1 − y of the clip. No overflow, no walk through four billion rows.
  const PixelRect clip{-100, -1, 0, 99};
  PixelRecorder fill(clip);
  ScanTriangle(INT_MIN, INT_MIN, INT_MAX, INT_MIN, INT_MIN, INT_MAX, fill);
  // Row 0 holds 100 pixels and each further row one less, down to the single pixel (−100, 99). The
  // list is built row by row, so the plotting order is checked too.
  std::vector<Pixel> expected;
  for (std::int32_t y = 0; y <= 99; ++y)
    for (std::int32_t x = -100; x <= -1 - y; ++x) expected.emplace_back(x, y);
  EXPECT_EQ(fill.pixels, expected);

  PixelRecorder big({0, 99, 0, 99});
  ScanTriangle(0, 0, 1 << 30, 0, 0, 1 << 30, big);
  // The slanted side is about 2^30 columns away, so the clip cuts each row on the right. Row 0 is
  // missing as the triangle's top row and column 0 as the excluded left end.
  EXPECT_EQ(big.pixels.size(), 99u * 99u);  // rows and columns 1..99
}

// ---- lines and arcs ----

class PointRecorder : public ScanCallBack {
 public:
  // Replaces the inherited Plot, which rounds and clips before calling PlotPixel, so the exact
  // points of the walk can be checked.
  void Plot(double x, double y) override { points.push_back({x, y}); }
  void PlotPixel(std::int32_t, std::int32_t) override {}
  bool IsPlotted(std::int32_t, std::int32_t) override { return false; }
  std::vector<Vec2d> points;
};

struct LineCase {
  const char* what;
  double x0, y0, x1, y1;
  std::vector<Vec2d> points;
};

const LineCase kLines[] = {
    {"x-major", 0, 0, 3, 1, {{1, 1.0 / 3}, {2, 2.0 / 3}, {3, 1}, {4, 4.0 / 3}}},
    {"x-major from the other end", 3, 1, 0, 0, {{1, 1.0 / 3}, {2, 2.0 / 3}, {3, 1}, {4, 4.0 / 3}}},
    {"equal extents are y-major", 0, 0, 2, 2, {{1, 1}, {2, 2}, {3, 3}}},
    {"y-major upward", 1, 4, 0, 0, {{0.25, 1}, {0.5, 2}, {0.75, 3}, {1, 4}, {1.25, 5}}},
    {"fractional end", 1.5, 0, 1.5, 2.5, {{1.5, 1}, {1.5, 2}, {1.5, 3}}},
    {"coincident end points", 5, 5, 5, 5, {{5, 6}}},
};

TEST(DDALineTest, ReportsTheStepsAfterTheStart) {
  for (const LineCase& c : kLines) {
    SCOPED_TRACE(c.what);
    PointRecorder line;
    DDALine(c.x0, c.y0, c.x1, c.y1, line);
    // Must stop the test on a mismatch, because the loop below indexes both lists by the expected
    // size.
    ASSERT_EQ(line.points.size(), c.points.size());
    for (std::size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_NEAR(line.points[i].x, c.points[i].x, 1e-12) << i;
      EXPECT_NEAR(line.points[i].y, c.points[i].y, 1e-12) << i;
    }
  }
}

TEST(DDALineTest, PlotRoundsTowardZeroAndKeepsToTheClip) {
  PixelRecorder r({-5, 5, -5, 5});
  // Plot adds 0.5 and truncates: 1.5 becomes 2, and 2.49 becomes 2.99 and then 2.
  r.Plot(1.5, 2.49);
  r.Plot(-0.7, -1.2);  // (int)(−0.2), (int)(−0.7): both 0
  // NaN and 1e300 have no int value, so they must be dropped before the conversion. The last call
  // is an ordinary point one column beyond the clip's right end of 5.
  r.Plot(std::numeric_limits<double>::quiet_NaN(), 1);
  r.Plot(1e300, 0);
  r.Plot(6, 0);
  EXPECT_EQ(r.pixels, (std::vector<Pixel>{{2, 2}, {0, 0}}));
}

TEST(DDALineTest, HugeAndNonFiniteEndsWithoutAHang) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  for (const auto& e : std::vector<std::vector<double>>{{nan, 0, 5, 5}, {0, 0, inf, 5}, {-inf, -inf, inf, inf}}) {
    PixelRecorder r;
    DDALine(e[0], e[1], e[2], e[3], r);
    EXPECT_TRUE(r.pixels.empty());
  }
  const PixelRect clip{0, 9, 0, 9};
  struct {
    double x0, y0, x1, y1;
    std::set<Pixel> pixels;
  } const cases[] = {
      {-1e15, 0.2, 1e15, 0.2, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}}},
      {-1e300, 5, 1e300, 5, {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}}},
      {3, 1e300, 3, -1e300, {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}, {3, 8}, {3, 9}}},
  };
  for (const auto& c : cases) {
    PixelRecorder r(clip);
    DDALine(c.x0, c.y0, c.x1, c.y1, r);
    // Compared as sets because order and repeats do not matter here. The size limit that follows
    // still fails a walk that reports far more than the ten pixels expected.
    EXPECT_EQ(std::set<Pixel>(r.pixels.begin(), r.pixels.end()), c.pixels);
    EXPECT_LT(r.pixels.size(), 20u);
  }
  // The default clip bounds the walk too.
  PixelRecorder wide;
  DDALine(-1e15, 3, 1e15, 3, wide);
  // One pixel for each column from −kScanLimit to kScanLimit, both ends included, although the
  // line itself is 2e15 long.
  EXPECT_EQ(wide.pixels.size(), static_cast<std::size_t>(2 * kScanLimit) + 1);
}

TEST(DrawArcTest, WholeDegreeChordsTurningFromPlusX) {
  auto distance = [](const Vec2d& p, double cx, double cy) { return std::hypot(p.x - cx, p.y - cy); };
  PointRecorder none;
  // The sweep is drawn in whole degrees, so 0.9 leaves no chord to draw.
  DrawArc(50, 50, 10, 0, 0.9f, none);
  EXPECT_TRUE(none.points.empty());

  PointRecorder down;  // +90: from (60, 50) toward +y, ending near (50, 60)
  DrawArc(50, 50, 10, 0, 90, down);
  ASSERT_FALSE(down.points.empty());
  bool near_start = false, near_end = false;
  for (const Vec2d& p : down.points) {
    // A one-degree chord at radius 10 is about 0.17 long, and its line walk reports a point a full
    // step from its lower end. Points may therefore lie about a pixel off the circle, which the
    // 1.5 here and the limits of 49 below allow for.
    EXPECT_NEAR(distance(p, 50, 50), 10, 1.5);
    EXPECT_GE(p.y, 49.0);
    EXPECT_GE(p.x, 49.0);
    near_start |= distance(p, 60, 50) < 1.5;
    near_end |= distance(p, 50, 60) < 1.5;
  }
  EXPECT_TRUE(near_start);
  EXPECT_TRUE(near_end);

  PointRecorder up;  // −90 turns toward −y
  DrawArc(50, 50, 10, 0, -90, up);
  ASSERT_FALSE(up.points.empty());
  for (const Vec2d& p : up.points) EXPECT_LE(p.y, 51.0);

  PointRecorder top;  // angle 0 from the top of the call is straight below the centre
  DrawArcFromTop(50, 50, 10, 0, 10, top);
  ASSERT_FALSE(top.points.empty());
  // The first reported point must lie near (50, 60), which fixes the start direction. Ten degrees
  // further on y has fallen only to about 59.85, so the limit of 58 below leaves room for the
  // walk's extra step.
  EXPECT_LT(distance(top.points.front(), 50, 60), 1.5);
  for (const Vec2d& p : top.points) EXPECT_GT(p.y, 58.0);
}

TEST(DrawArcTest, HugeOrNaNSweepEnds) {
  PointRecorder turns;
  DrawArc(0, 0, 10, 0, 1e9f, turns);
  PointRecorder circle;
  DrawArc(0, 0, 10, 0, 360, circle);
  // A sweep beyond a full turn is held to one turn; otherwise 1e9 degrees would mean a billion
  // chords.
  EXPECT_EQ(turns.points.size(), circle.points.size());
  PointRecorder nan;
  DrawArc(0, 0, 10, 0, std::numeric_limits<float>::quiet_NaN(), nan);
  EXPECT_TRUE(nan.points.empty());
  PixelRecorder huge;
  DrawArcFromTop(0, 0, 1e300, 0, 45, huge);  // a radius past float's range: nothing near
  EXPECT_TRUE(huge.pixels.empty());
}

// Stands in for the template's target and offers the three calls made on it. Each depth has its
// own list, so a write in the wrong depth shows up as an entry in the other one.
struct FakeTarget {
  bool deep = false;
  std::vector<std::pair<Pixel, PF_Pixel>> p8;
  std::vector<std::pair<Pixel, PF_Pixel16>> p16;
  bool IsDeep() const { return deep; }
  bool SetPixel8(const PF_Pixel& p, std::int32_t x, std::int32_t y) {
    p8.push_back({{x, y}, p});
    return true;
  }
  bool SetPixel16(const PF_Pixel16& p, std::int32_t x, std::int32_t y) {
    p16.push_back({{x, y}, p});
    return true;
  }
};

TEST(CircleScanCallBackTest, WritesTheColourInTheTargetsDepth) {
  const AEColor red(PF_Pixel{255, 255, 0, 0});
  FakeTarget t8, t16;
  // Set before c16 is built, so the depth is right whether the callback asks for it at
  // construction or at each plot.
  t16.deep = true;
  CircleScanCallBack<FakeTarget> c8(t8, red), c16(t16, red);
  c8.Plot(2.4, 3.6);
  c16.Plot(2.4, 3.6);
  // Still false for the very pixel just written at (2, 4): this callback does not remember what it
  // has drawn.
  EXPECT_FALSE(c8.IsPlotted(2, 4));
  ASSERT_EQ(t8.p8.size(), 1u);
  EXPECT_TRUE(t8.p16.empty());
  EXPECT_EQ(t8.p8[0].first, (Pixel{2, 4}));
  EXPECT_EQ(t8.p8[0].second.red, 255);
  ASSERT_EQ(t16.p16.size(), 1u);
  EXPECT_TRUE(t16.p8.empty());
  // Full scale is 255 in 8 bits and 32768 in 16 bits, so the colour must be scaled, not copied.
  EXPECT_EQ(t16.p16[0].second.red, 32768);
  EXPECT_EQ(t16.p16[0].second.alpha, 32768);
  EXPECT_EQ(t16.p16[0].second.green, 0);
}

}  // namespace
