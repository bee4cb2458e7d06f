// The simulation of one Filamo frame: lays one line per column and one per row on the grid,
// rippled along their curves or straight and kinked where rippled lines cross them, grown from
// their starting points when lines have ends, and draws each on the surface.
#pragma once

#include <vector>

#include "gridfx/common/arena.h"
#include "gridfx/common/random_routines.h"

namespace filamo {

class aeg;
class curve;
class sp_line;
struct frame_data;

class simulation {
 public:
  // rng is the frame generator, already seeded; listed receives the straight lines kept for
  // late drawing (the grid's list).
  simulation(gridfx::arena_record* arena, frame_data& frame, aeg& surface, gridfx::RandomGenerator& rng,
             std::vector<sp_line*>& listed);

  // Builds and draws every line; lines kept in the list are drawn last.
  void run();

  // The growth of a line with ends: the sum over frames 0..frame_count of
  // random_spread(growth, "Growth Randomness") with both checked out at each frame's time;
  // 0 when a checkout is refused. The generator's state is the same afterwards.
  double growth(int growth_index);

 private:
  struct family {
    bool vertical;
    int count;         // lines: columns or rows, at least 1
    int cell;          // cell size across the lines, pixels
    int offset;        // grid offset across the lines
    int span;          // grid size along the lines
    int along_offset;  // grid offset along the lines
  };
  family family_of(bool vertical) const;

  double half_width();
  double position_in_cell(const family& f, int i);
  curve* next_curve();

  void lines_with_ends(const family& f);
  // Rippled lines drawn at once; with kink_listed, each kinks every listed line it crosses.
  void rippled_lines(const family& f, bool kink_listed);
  void straight_lines(const family& f, int crossing_count);
  void draw_listed();
  void kink(const sp_line& rippled, const curve& c, double run_start, double run_length, sp_line& straight);

  // Values of a growth parameter and of "Growth Randomness" at each frame, read once a render.
  struct growth_series {
    bool read = false;
    bool ok = false;
    std::vector<double> growth, randomness;
  };
  growth_series& series(int growth_index);

  gridfx::arena_record* arena_;
  frame_data& frame_;
  aeg& surface_;
  gridfx::RandomGenerator& rng_;
  std::vector<sp_line*>& listed_;
  growth_series vertical_growth_, horizontal_growth_;
};

}  // namespace filamo
