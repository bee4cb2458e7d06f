// worm: one Streakon line, built at once in the shape it has at the current time: a chain of
// straight pieces and corners that starts on a grid intersection in the producer area, grows
// with its speed (slowed by viscosity), turns at grid lines, keeps at most its maximum
// length and drifts in the arbitrary direction; then drawn with its fades. Lives in the render
// arena with its pieces; the arena takes both back when the line is done.
#pragma once

#include <cstdint>
#include <deque>

#include "gridfx/common/ae_obj.h"
#include "gridfx/common/random_routines.h"
#include "hostapi/pf_effect.h"

namespace streakon {

class frame_data;
class aeg;
class w_chunk;

// One of the enabled directions (up, down, left, right in that order), chosen by the next
// integer of rng modulo their count; dir_none, without a draw, when none is enabled.
int random_direction(gridfx::RandomGenerator& rng, bool up, bool down, bool left, bool right);

class worm : public gridfx::ae_obj {
 public:
  // Pieces a line builds at most; a longer history only moves pieces that are trimmed away.
  static constexpr int kMaxSegments = 1 << 20;

  // The line born at step birth_step (time birth_time, host time units) with a life of life
  // steps; nothing is built until build().
  worm(frame_data* frame, int32_t seed, A_long birth_time, int birth_step, int life);

  // Draws the line's attributes and builds its pieces; sets alive. A checkout the host
  // refuses for a locked attribute ends the building there, the line still alive (drawn with
  // the pieces it has: none); a refused layer checkout or sample for its colour leaves it dead.
  void build();
  // Draws the built line on the frame's surface.
  void draw();

  bool alive = false;
  // The line's pieces, newest first.
  const std::deque<w_chunk*>& chunks() const { return chunks_; }
  double total_length() const { return total_; }

  PF_InData* in_data;
  frame_data* frame;
  int32_t seed;
  double birth_time;  // host time units
  int birth_step;
  int life;           // steps
  int age = 0;        // steps since birth
  double min_length = 0, max_length = 0;  // pixels
  double opacity = 0;                     // percent
  double thickness = 0, speed = 0, viscosity = 0;
  double arbitrary_speed = 0, drift_angle = 0;  // pixels a second, degrees
  double corner = 0;                            // pixels
  PF_Pixel start_color{}, end_color{};
  int direction = 4;
  float start_x = 0, start_y = 0;  // drawing-world pixels

 private:
  // The host's result of the first refused checkout of a locked attribute.
  PF_Err draw_attributes();
  void pick_start();
  // The layer's colour under the start point at the line's birth; false when the host
  // refused the layer or the sample.
  bool sample_start_color();
  void build_pieces(double remaining, bool* drifts);
  // Pixels to the next grid line ahead in the direction, from (x, y).
  double distance_ahead(int dir, float x, float y) const;
  void push(w_chunk* piece);
  // Shortens the line from its oldest end to max_length.
  void trim();
  void release(w_chunk* piece);

  gridfx::RandomGenerator rng_;
  std::deque<w_chunk*> chunks_;
  double total_ = 0;  // sum of the pieces' lengths
  bool can_up_ = false, can_down_ = false, can_left_ = false, can_right_ = false;
};

}  // namespace streakon
