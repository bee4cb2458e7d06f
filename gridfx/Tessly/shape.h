// shape: one animated object of Tessly. It is born at a grid cell of the producer area with
// its own random generator and randomised attributes, then grows, moves, spins, fades in and
// out and dies. Its generator is reseeded with its seed before and after each use, so its
// draws repeat on every step. Positions and sizes are output pixels of the unrotated grid,
// angles degrees.
#pragma once

#include <cstdint>

#include "gridfx/Tessly/frame_data.h"
#include "gridfx/common/ae_obj.h"
#include "gridfx/common/random_routines.h"

namespace gridfx::tessly {

class shape : public ae_obj {
 public:
  // Draws the lifetime attributes from the step's values, sizes the shape and places it.
  shape(frame_data& fd, int32_t seed, A_long birth_time);
  ~shape() override = default;

  // Slot 1: draws the shape into the surface (the base only reseeds its generator).
  virtual PF_Err draw();
  // Slot 2: one step of life: position, size, spin and opacity. False when its life is over.
  virtual bool rebuild();

  // The attributes drawn anew at the start of every step (the same draws each time).
  void step_attributes();
  // Colours of an accepted newborn; a host error of the source sampling is returned.
  PF_Err birth_setup();
  // Places the shape at a random cell of the producer area (within the grid); false when the
  // producer area misses the grid.
  bool place();
  // Dead: life over, no size, not placed, or wholly outside the grid.
  bool is_dead() const;
  bool overlaps(const shape& other) const;
  // Back to the centre and size the shape had before this step.
  void stop();

  double x() const { return x_; }
  double y() const { return y_; }
  double width() const { return width_; }
  double height() const { return height_; }
  int diagonal() const { return diagonal_; }
  int life_span() const { return life_span_; }
  const PF_Pixel& fill_color() const { return fill_color_; }
  const PF_Pixel& outline_color() const { return outline_color_; }

 protected:
  void update_diagonal();

  RandomGenerator rng_;
  frame_data* fd_;
  int32_t seed_;
  A_long birth_time_;
  int life_span_ = 0, fade_in_ = 0, fade_out_ = 0;  // steps
  bool dead_ = false;
  PF_InData* in_data_;
  double x_ = 0, y_ = 0;
  double width_ = 0, height_ = 0, max_width_ = 0, max_height_ = 0;
  int diagonal_ = 0;  // even
  double direction_ = 0, rotation_ = 0, horz_growth_ = 0, vert_growth_ = 0, spin_ = 0, speed_ = 0;
  double angle_ = 0;  // spin so far
  double velocity_x_ = 0, velocity_y_ = 0;
  PF_Pixel fill_color_ = {}, outline_color_ = {};
  uint8_t opacity_ = 0;          // 0..255
  int16_t outline_width_ = 1;    // pixels
  double fill_position_ = 0;     // where the fill colour lies in the gradient, percent
  step_values::birth_values birth_;  // the lockable values of the birth step
  double prev_x_ = 0, prev_y_ = 0, prev_width_ = 0, prev_height_ = 0;
};

}  // namespace gridfx::tessly
