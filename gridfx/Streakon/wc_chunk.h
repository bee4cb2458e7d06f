// wc_chunk: a corner piece of a Streakon line, an arc of at most a quarter circle that joins
// two perpendicular straight pieces, tangent to both. Angles in degrees, counter-clockwise as
// seen on screen (a point at angle a lies at centre + radius × (cos a, -sin a)).
#pragma once

#include "gridfx/Streakon/w_chunk.h"

namespace streakon {

class wc_chunk : public w_chunk {
 public:
  // Starts at (x, y) travelling in old_direction and turns toward new_direction along an arc
  // of length pixels, radius thickness / 2 + corner.
  wc_chunk(PF_InData* in_data, frame_data* frame, float x, float y, int old_direction, int new_direction, float length,
           float thickness, float corner);

  float shrink(float d) override;
  void draw(PF_Pixel color) override;
  void draw(PF_Pixel color_from, PF_Pixel color_to) override;
  void translate(float dx, float dy) override;

  float radius = 0;
  float center_x = 0, center_y = 0;
  float start_angle = 0;  // the old end
  float sweep = 0;        // signed: the sense of the turn

 private:
  // The point at an angle of the arc.
  void point_at(float degrees, float* x, float* y) const;
};

// The angle of a direction's unit vector, degrees (right 0, up 90, left 180, down 270).
float direction_angle(int direction);

}  // namespace streakon
