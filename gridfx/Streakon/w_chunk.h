// w_chunk: a straight piece of a Streakon line, from its old end to its growing end along one
// of the four grid directions, thickness pixels wide; drawing-world pixels throughout.
#pragma once

#include "gridfx/common/ae_obj.h"
#include "hostapi/pf_effect.h"

namespace streakon {

class frame_data;

// Directions of travel in the drawing world (y grows downwards).
enum direction : int { dir_up = 0, dir_down = 1, dir_left = 2, dir_right = 3, dir_none = 4 };

class w_chunk : public gridfx::ae_obj {
 public:
  // Both ends at (x, y), then the growing end moved by length in the direction.
  w_chunk(PF_InData* in_data, frame_data* frame, float x, float y, int direction, float length, float thickness);

  // Moves the old end d pixels toward the growing end; the new length (<= 0: used up).
  virtual float shrink(float d);
  virtual void draw(PF_Pixel color);
  // A gradient from color_from at the growing end to color_to at the old end.
  virtual void draw(PF_Pixel color_from, PF_Pixel color_to);
  virtual void translate(float dx, float dy);

  bool straight = true;
  float length = 0;
  float end_x = 0, end_y = 0;      // the growing end
  float start_x = 0, start_y = 0;  // the old end
  int direction = dir_none;        // of the growing end; for a corner, the direction it leaves in
  float thickness = 0;
  PF_InData* in_data = nullptr;
  frame_data* frame = nullptr;

 protected:
  // For wc_chunk, which sets its own geometry.
  w_chunk(PF_InData* in_data, frame_data* frame, float thickness);
};

}  // namespace streakon
