// The 4x4 transform against hand-computed matrices: order of composition, rotations about
// each axis, transforms about a centre, perspective, projection to 26.6 and of outlines.
#include "textfx/common/paths/transform4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

using Qor::Transform4;

constexpr float kHalfPi = 1.57079632679f;

void ExpectMatrix(const Transform4& t, const float (&want)[16], float tol = 1e-6f) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(t.m[i], want[i], tol) << "m" << i;
}

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

TEST(Transform4Test, LaterOperationsApplyAfterEarlierOnes) {
  Transform4 a = Transform4::MakeIdentity();
  a.Translate(1, 2, 3);
  a.Scale(2, 3, 4);  // scale the translated point
  ExpectMatrix(a, {2, 0, 0, 2, 0, 3, 0, 6, 0, 0, 4, 12, 0, 0, 0, 1});
  Transform4 b = Transform4::MakeIdentity();
  b.Scale(2, 3, 4);
  b.Translate(1, 2, 3);
  ExpectMatrix(b, {2, 0, 0, 1, 0, 3, 0, 2, 0, 0, 4, 3, 0, 0, 0, 1});
  Transform4 c;
  c.Assign(b);
  c.Multiply(a);  // c = a · b
  ExpectMatrix(c, {4, 0, 0, 4, 0, 9, 0, 12, 0, 0, 16, 24, 0, 0, 0, 1});
}

TEST(Transform4Test, Rotations) {
  for (int axis : {0, 1, 2, 3}) ExpectMatrix(Transform4::Rotation(0, axis), kIdentity);
  ExpectMatrix(Transform4::Rotation(kHalfPi, 0), {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1});
  ExpectMatrix(Transform4::Rotation(kHalfPi, 1), {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1});
  ExpectMatrix(Transform4::Rotation(kHalfPi, 2), {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  ExpectMatrix(Transform4::Rotation(kHalfPi, 7), kIdentity);
}

TEST(Transform4Test, TransformAboutACentre) {
  Transform4 t = Transform4::MakeIdentity();
  t.TransformAbout(10, 20, 1, 1, 1, 0, 2, 0, 0, 0);
  ExpectMatrix(t, kIdentity, 1e-5f);
  // Scale 2 and a quarter turn about (10, 20), then moved 5 to the right:
  // x' = 2(y - 20) + 15, y' = -2(x - 10) + 20.
  t.Identity();
  t.TransformAbout(10, 20, 2, 2, 1, kHalfPi, 2, 5, 0, 0);
  ExpectMatrix(t, {0, 2, 0, -25, -2, 0, 0, 40, 0, 0, 1, 0, 0, 0, 0, 1}, 1e-5f);
  float x = 0, y = 0;
  t.ProjectPoint(11, 20, x, y);
  EXPECT_NEAR(x, 15, 1e-5);
  EXPECT_NEAR(y, 18, 1e-5);
}

TEST(Transform4Test, Perspective) {
  ExpectMatrix(Transform4::Perspective(100, 50, 1000, 2, 3),
               {2, 0, -0.2f, 0, 0, 3, -0.15f, 0, 0, 0, 1, -1000, 0, 0, -0.001f, 1}, 1e-4f);
  // The plane z = 0 is seen as it is; a point brought 500 towards the viewer (w' = 0.5)
  // doubles its distance from the centre of view.
  Transform4 t = Transform4::MakeIdentity();
  t.ApplyPerspective(100, 50, 1000, 1, 1);
  float x = 0, y = 0;
  t.ProjectPoint(110, 40, x, y);
  EXPECT_NEAR(x, 110, 1e-4);
  EXPECT_NEAR(y, 40, 1e-4);
  t.Identity();
  t.TransformAbout(0, 0, 1, 1, 1, 0, 0, 0, 0, 500);
  t.ApplyPerspective(100, 50, 1000, 1, 1);
  t.ProjectPoint(110, 40, x, y);
  EXPECT_NEAR(x, 120, 1e-3);
  EXPECT_NEAR(y, 30, 1e-3);
  // No distance: no perspective and no infinities.
  for (float d : {0.0f, INFINITY}) ExpectMatrix(Transform4::Perspective(100, 50, d, 2, 3),
                                                {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
}

TEST(Transform4Test, ProjectPoint26_6TruncatesAndSaturates) {
  Transform4 t = Transform4::MakeIdentity();
  t.Scale(1.0f / 3, 1.0f / 3, 1);
  FT_Vector p{100, -100};
  t.ProjectPoint26_6(p);
  EXPECT_EQ(p.x, 33);  // toward zero
  EXPECT_EQ(p.y, -33);
  t.Identity();
  t.Scale(1e10f, -1e10f, 1);
  p = {64000, 64000};
  t.ProjectPoint26_6(p);
  EXPECT_EQ(p.x, INT32_MAX);
  EXPECT_EQ(p.y, INT32_MIN);
  t.m[0] = NAN;
  p = {7, 9};
  t.ProjectPoint26_6(p);
  EXPECT_EQ(p.x, 7);  // NaN skipped
  EXPECT_EQ(p.y, INT32_MIN);
}

TEST(Transform4Test, TransformOutlineStopsBehindTheViewer) {
  FT_Vector points[3] = {{0, 128}, {6400, 0}, {100, 100}};
  FT_OutlineGlyphRec glyph{};
  glyph.root.format = FT_GLYPH_FORMAT_OUTLINE;
  glyph.outline.n_points = 3;
  glyph.outline.points = points;
  Transform4 t = Transform4::MakeIdentity();
  t.Translate(2, -1, 0);  // pixels: +128, -64 in 26.6
  EXPECT_EQ(t.TransformOutline(&glyph.root), 0);
  EXPECT_EQ(points[0].x, 128);
  EXPECT_EQ(points[0].y, 64);
  EXPECT_EQ(points[1].x, 6528);
  // d = -x/64 + 64 reaches 0 at the second point: the first is mapped, the rest kept.
  points[0] = {0, 128}, points[1] = {4096, 0}, points[2] = {100, 100};
  t.Identity();
  t.Translate(1, 0, 0);
  t.m[12] = -1.0f / 64;
  EXPECT_EQ(t.TransformOutline(&glyph.root), Transform4::kOutlineBehindViewer);
  EXPECT_EQ(points[0].x, 64);
  EXPECT_EQ(points[0].y, 128);
  EXPECT_EQ(points[1].x, 4096);
  EXPECT_EQ(points[2].x, 100);

  FT_GlyphRec bitmap{};
  bitmap.format = FT_GLYPH_FORMAT_BITMAP;
  EXPECT_EQ(t.TransformOutline(&bitmap), Transform4::kNotAnOutline);
  EXPECT_EQ(t.TransformOutline(nullptr), Transform4::kNotAnOutline);
}

}  // namespace
