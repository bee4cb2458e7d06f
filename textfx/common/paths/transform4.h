// Transform4: the 4x4 transform a character carries and the glyph drawing applies to glyph
// outlines: row-major, acting on column vectors (x, y, z, 1), with a perspective projection
// (x'/w', y'/w'). Glyph-plane points have z = 0.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H

namespace Qor {

struct Transform4 {
  // x' = m0 x + m1 y + m2 z + m3;  y' = m4 x + ...;  z' = m8 x + ...;  w' = m12 x + ... + m15.
  float m[16];

  // TransformOutline's results.
  static constexpr int kOutlineBehindViewer = 133;  // a point maps to w' <= 0
  static constexpr int kNotAnOutline = 18;          // the glyph is not an outline glyph

  void Identity();
  void Assign(const Transform4& other) { *this = other; }
  // this = b · this: b applies after the current transform.
  void Multiply(const Transform4& b);
  void Translate(float tx, float ty, float tz);
  void Scale(float sx, float sy, float sz);
  // Translate(-c), Scale(s), Rotation(angle, axis), Translate(c + d).
  void TransformAbout(float cx, float cy, float sx, float sy, float sz, float angle, int axis, float dx,
                      float dy, float dz);
  // Multiply(Perspective(...)).
  void ApplyPerspective(float px, float py, float d, float sx, float sy);

  // Rotation by angle radians about axis 0 (X), 1 (Y) or 2 (Z); another axis gives the identity.
  static Transform4 Rotation(float angle, int axis);
  // Seen from distance d (pixels) in front of the point (px, py), then scaled by (sx, sy):
  // a point of the plane z = 0 keeps w' = 1, a point at depth z gets w' = 1 - z/d. d = 0 (or
  // not finite) sees the plane without perspective.
  static Transform4 Perspective(float px, float py, float d, float sx, float sy);
  static Transform4 MakeIdentity() {
    Transform4 t;
    t.Identity();
    return t;
  }

  // (x'/w', y'/w') of the glyph-plane point (x, y, 0).
  void ProjectPoint(float x, float y, float& px, float& py) const;
  // p in 26.6: projected as above and stored back in 26.6, truncated toward zero and
  // saturated to 32 bits; a coordinate that projects to NaN is left as it was. False, with p
  // untouched, for a point at or behind the viewer (w' <= 0), which has no place in the picture.
  bool ProjectPoint26_6(FT_Vector& p) const;
  // Maps every point of an outline glyph in place (26.6). Returns 0, kNotAnOutline for another
  // glyph format, or kOutlineBehindViewer at the first point with w' <= 0 (the points before it
  // are mapped, the rest are left as they were).
  int TransformOutline(FT_Glyph glyph) const;
};

}  // namespace Qor
