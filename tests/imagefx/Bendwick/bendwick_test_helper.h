// Shared by Bendwick's host tests: a fixture that loads the module, layers written as PNG,
// masks and pixel comparisons.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/instance.h"
#include "tests/support/host_fixture.h"

namespace bendwick_test {

std::string BendwickPath();

// An opaque layer: red grows with x, green with y, blue 100.
host::LayerSource GradientLayer(A_long w, A_long h);
// An opaque white layer with black lines every 10 pixels in both directions.
host::LayerSource GridLayer(A_long w, A_long h);

// An open mask of straight segments through points (tangents on the chords).
host::Mask Polyline(PF_PathID id, const std::vector<std::pair<double, double>>& points, bool closed = false);
// An open mask of points clicked without dragging: every tangent point on its vertex, so each
// segment is straight but its parameter runs slow at both ends.
host::Mask HandlelessPolyline(PF_PathID id, const std::vector<std::pair<double, double>>& points);
// One cubic segment from p0 to p3 with control points p1, p2.
host::Mask Cubic(PF_PathID id, double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                 double y3);

class BendwickTest : public host_test::HostTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::unique_ptr<host::Instance> Make(const host::CompSettings& comp, const host::LayerSource& layer,
                                       const std::vector<host::Mask>& masks);
  void Set(host::Instance& inst, const std::string& name, const nlohmann::json& value);

  std::unique_ptr<host::Effect> effect_;
};

int MaxChannelDiff(const PF_Pixel& a, const PF_Pixel& b);

// The output's pixel that shows layer point (x, y), or null outside the output.
const PF_Pixel* AtLayerPoint(const host::RenderResult& r, A_long x, A_long y);

}  // namespace bendwick_test
