/*
 * Builds 4x4 transforms step by step and projects glyph-plane points through them. The builders
 * make an elementary matrix and hand it to Multiply, which places it after the steps already held,
 * so calls act in the order they are written. Projection leaves out the z column and z row,
 * because the input depth is 0; depth gained from a rotation still counts through w', once a
 * perspective has been multiplied in.
 */
#include "textfx/common/paths/transform4.h"

#include <cmath>
#include <cstdint>

namespace Qor {
namespace {

// A 26.6 coordinate from a float: truncated, saturated to 32 bits; NaN keeps the old value.
void Store26_6(double v, FT_Pos& out) {
  if (std::isnan(v)) return;
  // The limits are tested before the cast, because converting an out-of-range double to an integer
  // is undefined.
  if (v >= 2147483647.0) out = INT32_MAX;
  else if (v <= -2147483648.0) out = INT32_MIN;
  else out = static_cast<FT_Pos>(static_cast<int32_t>(v));
}

}  // namespace

void Transform4::Identity() {
  for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void Transform4::Multiply(const Transform4& b) {
  // The sums read m throughout, and b may be this very matrix, so the product is built aside.
  float r[16];
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += b.m[i * 4 + k] * m[k * 4 + j];
      r[i * 4 + j] = sum;
    }
  }
  for (int i = 0; i < 16; ++i) m[i] = r[i];
}

void Transform4::Translate(float tx, float ty, float tz) {
  Transform4 t = MakeIdentity();
  t.m[3] = tx;
  t.m[7] = ty;
  t.m[11] = tz;
  Multiply(t);
}

void Transform4::Scale(float sx, float sy, float sz) {
  Transform4 s = MakeIdentity();
  s.m[0] = sx;
  s.m[5] = sy;
  s.m[10] = sz;
  Multiply(s);
}

Transform4 Transform4::Rotation(float angle, int axis) {
  Transform4 r = MakeIdentity();
  const float c = std::cos(angle), s = std::sin(angle);
  switch (axis) {
    case 0: r.m[5] = c, r.m[6] = s, r.m[9] = -s, r.m[10] = c; break;
    case 1: r.m[10] = c, r.m[8] = s, r.m[2] = -s, r.m[0] = c; break;
    // A positive angle takes (1, 0) towards (0, -1).
    case 2: r.m[0] = c, r.m[1] = s, r.m[4] = -s, r.m[5] = c; break;
    default: break;
  }
  return r;
}

void Transform4::TransformAbout(float cx, float cy, float sx, float sy, float sz, float angle, int axis,
                                float dx, float dy, float dz) {
  // The pivot goes to the origin first, so that scaling and turning leave it in place: with cx =
  // 10 and sx = 2, x = 12 goes to 2, 4, then 14.
  Translate(-cx, -cy, 0);
  Scale(sx, sy, sz);
  Multiply(Rotation(angle, axis));
  Translate(cx + dx, cy + dy, dz);
}

Transform4 Transform4::Perspective(float px, float py, float d, float sx, float sy) {
  Transform4 t = MakeIdentity();
  // No distance to see from (0, or not finite): the plane is taken as it is, w' = 1.
  const bool seen = d != 0 && std::isfinite(d);
  t.Translate(-px, -py, seen ? -d : 0.0f);
  if (seen) {
    Transform4 p = MakeIdentity();
    // With z already lowered by d, w' = -(z - d)/d. For d = 1000 and z = 500 that is 0.5, which
    // doubles the distance from (px, py).
    p.m[14] = -1.0f / d;
    p.m[15] = 0;
    t.Multiply(p);
  }
  // This adds px·w' and py·w', so the later division by w' brings back exactly the viewing point.
  t.Translate(px, py, 0);
  t.Scale(sx, sy, 1);
  return t;
}

void Transform4::ApplyPerspective(float px, float py, float d, float sx, float sy) {
  Multiply(Perspective(px, py, d, sx, sy));
}

void Transform4::ProjectPoint(float x, float y, float& px, float& py) const {
  const float w = m[12] * x + m[13] * y + m[15];
  px = (m[0] * x + m[1] * y + m[3]) / w;
  py = (m[4] * x + m[5] * y + m[7]) / w;
}

bool Transform4::ProjectPoint26_6(FT_Vector& p) const {
  const float gx = static_cast<float>(p.x) / 64.0f, gy = static_cast<float>(p.y) / 64.0f;
  // Written as a negation so that a NaN is refused too.
  if (!(m[12] * gx + m[13] * gy + m[15] > 0)) return false;
  float x = 0, y = 0;
  ProjectPoint(gx, gy, x, y);
  Store26_6(static_cast<double>(x) * 64.0, p.x);
  Store26_6(static_cast<double>(y) * 64.0, p.y);
  return true;
}

int Transform4::TransformOutline(FT_Glyph glyph) const {
  if (!glyph || glyph->format != FT_GLYPH_FORMAT_OUTLINE) return kNotAnOutline;
  FT_Outline& outline = reinterpret_cast<FT_OutlineGlyph>(glyph)->outline;
  for (int i = 0; i < outline.n_points; ++i) {
    FT_Vector& p = outline.points[i];
    const float x = static_cast<float>(p.x), y = static_cast<float>(p.y);
    // The coordinates stay in 26.6, so the constant terms are multiplied by 64 to match. The
    // factor cancels in the division, and the final 64 returns to 26.6: under the identity, 640 /
    // 64 * 64 is 640.
    const float d = m[12] * x + m[13] * y + m[15] * 64.0f;
    if (!(d > 0)) return kOutlineBehindViewer;
    Store26_6(static_cast<double>((m[0] * x + m[1] * y + m[3] * 64.0f) / d * 64.0f), p.x);
    Store26_6(static_cast<double>((m[4] * x + m[5] * y + m[7] * 64.0f) / d * 64.0f), p.y);
  }
  return 0;
}

}  // namespace Qor
