// sp_line: one hair line, a list of points kept in order along the line (y for vertical lines,
// x for horizontal ones), built along a ripple curve or straight between two ends, then
// resampled with stressed widths and colours and drawn.
#pragma once

#include <cstdint>

#include "gridfx/common/arena.h"
#include "gridfx/common/matrix.h"
#include "gridfx/common/random_routines.h"
#include "hostapi/pf_effect.h"

namespace filamo {

class aeg;
class curve;
struct frame_data;

// x, y in pixels; extra carries a kink's crossing angle, degrees.
using line_point = gridfx::double_point3;

// Straight colour, channels 0..255.
struct line_rgb {
  float red, green, blue;
};

// The colour of a sample x pixels across from the base of a line bent at most c pixels, for
// blend 0..100 (100 - "Blend Amount" %). Blend 100 is all normal colour and 0 all stressed;
// in between the stressed colour takes the most bent part: from 50 up the normal colour holds
// out to (blend - 50) % of twice the bend and then fades into the stressed colour at the
// bend's peak; below 50 the stressed colour holds from blend % of twice the bend outward and
// fades into the normal colour toward the base. The mix deliberately runs from the normal
// colour at the base to the stressed colour at the peak: the older form of this formula had the
// two colours the other way round, which painted the unbent parts in the stressed colour.
line_rgb blended_colour(double x, double c, int blend, const PF_Pixel& normal, const PF_Pixel& stressed);

class sp_line : public gridfx::ae_obj {
 public:
  // A line with room for capacity points, cut from the arena; null when it does not fit.
  static sp_line* make(gridfx::arena_record* arena, frame_data& frame, bool vertical, bool straight, int64_t capacity);

  sp_line(frame_data& frame, bool vertical, bool straight);

  // The points build_along may add over the run [a, b).
  static int64_t points_along(const frame_data& frame, bool vertical, double a, double b);

  // Points along a curve: p is the line's position across (x of a vertical line), the run
  // [a, b) is along it. One point a pixel, or with angular lines one every cell / tolerance
  // pixels and one at the run's last pixel. Then the compression shift.
  void build_along(const curve& c, double p, double a, double b);
  // The two ends (p, a) and (p, b) (swapped for horizontal lines), then the compression shift.
  void build_straight(double p, double a, double b);

  // False when the line is full.
  bool add_point(double along, double across, double extra = 0);
  // Sorts the points along the line and merges those closer than 1 pixel along it (the second
  // keeps the mean of the two positions across).
  void sort_and_merge();

  // Draws the line with half width w (pixels): one opacity draw from rng, then the points
  // through the line matrix, resampled every quality_factor pixels with stressed widths and
  // colours, into the surface. Sample buffers come from the arena (nothing is drawn when they
  // do not fit); the caller takes them back.
  void draw(gridfx::RandomGenerator& rng, double w, aeg& surface, gridfx::arena_record* arena);

  // Along and across coordinates of a point for this line's orientation.
  double along(const line_point& pt) const { return vertical_ ? pt.y : pt.x; }
  double across(const line_point& pt) const { return vertical_ ? pt.x : pt.y; }
  double base() const { return vertical_ ? base_x_ : base_y_; }
  bool vertical() const { return vertical_; }
  bool straight() const { return straight_; }
  int count() const { return count_; }
  const line_point* points() const { return points_; }
  float shift() const { return shift_; }

 private:
  void compress();
  static int64_t step_along(const frame_data& frame, bool vertical);

  int capacity_ = 0;
  bool vertical_;
  bool straight_;
  float base_y_ = 0;  // 0 for vertical lines
  float base_x_ = 0;  // 0 for horizontal lines
  PF_InData* in_data_;
  frame_data* frame_;
  line_point* points_ = nullptr;
  int count_ = 0;
  float shift_ = 0;  // the compression shift applied, pixels
};

}  // namespace filamo
