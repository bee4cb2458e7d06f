// Canvas: pens, MoveTo/LineTo with the end point left out, clipping, pen lifetime.
#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/live_objects.h"

namespace {

using platform::Rgb;

bool Same(Rgb a, Rgb b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

// The start colour {1, 2, 3} is drawn by none of the tests here, so a read that fails without
// writing cannot pass for an expected colour.
Rgb PixelAt(platform::Canvas canvas, int x, int y) {
  Rgb colour{1, 2, 3};
  EXPECT_TRUE(platform::CanvasGetPixel(canvas, x, y, &colour));
  return colour;
}

TEST(CanvasTest, VerticalLinesAsTheGradientPreviewDrawsThem) {
  // Taken before the canvas exists, so the last check covers the canvas and the 100 pens together.
  const uint32_t live = platform::LiveObjectCount();
  const Rgb white{255, 255, 255};
  platform::Canvas canvas = platform::CanvasCreate(120, 20, white);
  ASSERT_NE(canvas, nullptr);
  // The lines fill columns 10 to 109 and rows 2 to 16, which leaves untouched canvas on all four
  // sides to check against.
  const int left = 10, top = 2, bottom = 17, width = 100;
  for (int x = 0; x < width; ++x) {
    platform::Pen pen = platform::CreateSolidPen(Rgb{static_cast<uint8_t>(x), 0, 200}, 1);
    // The earlier pen is put back before the new one is deleted, so no pen is deleted here while
    // the canvas still uses it.
    platform::Pen old = platform::SelectPen(canvas, pen);
    platform::MoveTo(canvas, x + left, top, nullptr);
    platform::LineTo(canvas, x + left, bottom);
    platform::SelectPen(canvas, old);
    platform::DeletePen(pen);
  }
  // Reading starts only after the last line is drawn, so a line that spilled into its neighbour's
  // column would show.
  for (int x = 0; x < width; ++x) {
    EXPECT_TRUE(Same(PixelAt(canvas, x + left, top), Rgb{static_cast<uint8_t>(x), 0, 200}));
    EXPECT_TRUE(Same(PixelAt(canvas, x + left, bottom - 1), Rgb{static_cast<uint8_t>(x), 0, 200}));
    EXPECT_TRUE(Same(PixelAt(canvas, x + left, bottom), white));  // the end point is left out
    EXPECT_TRUE(Same(PixelAt(canvas, x + left, top - 1), white));
  }
  EXPECT_TRUE(Same(PixelAt(canvas, left - 1, 5), white));
  // Column 110 is the first one right of the last line, at 99 + 10 = 109.
  EXPECT_TRUE(Same(PixelAt(canvas, left + width, 5), white));
  platform::CanvasDestroy(canvas);
  EXPECT_EQ(platform::LiveObjectCount(), live);
}

TEST(CanvasTest, DiagonalAndClippedLines) {
  const Rgb grey{9, 9, 9};
  platform::Canvas canvas = platform::CanvasCreate(8, 8, grey);
  platform::Pen red = platform::CreateSolidPen(Rgb{255, 0, 0}, 1);
  platform::SelectPen(canvas, red);
  platform::Point previous{};
  platform::MoveTo(canvas, 0, 0, nullptr);
  platform::LineTo(canvas, 4, 4);
  // The last argument of MoveTo receives the position held before the move.
  platform::MoveTo(canvas, 5, 0, &previous);
  EXPECT_EQ(previous.x, 4);  // LineTo left the position at its end point
  EXPECT_EQ(previous.y, 4);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Same(PixelAt(canvas, i, i), Rgb{255, 0, 0}));
  EXPECT_TRUE(Same(PixelAt(canvas, 4, 4), grey));

  // Far outside: cut to the canvas, no hang; the visible row is drawn.
  platform::MoveTo(canvas, INT_MIN, 6, nullptr);
  // The span is 2^32 - 1 columns, which overflows an int and would take billions of steps if
  // walked pixel by pixel, so clipping has to come before drawing.
  platform::LineTo(canvas, INT_MAX, 6);
  for (int x = 0; x < 8; ++x) EXPECT_TRUE(Same(PixelAt(canvas, x, 6), Rgb{255, 0, 0})) << x;
  platform::MoveTo(canvas, -5, -5, nullptr);
  // This line runs up and away from the corner and touches no pixel, yet LineTo still reports
  // success.
  EXPECT_TRUE(platform::LineTo(canvas, -1, -20));
  Rgb ignored;
  // Valid columns are 0 to 7, so 8 is the first one refused.
  EXPECT_FALSE(platform::CanvasGetPixel(canvas, 8, 0, &ignored));
  EXPECT_FALSE(platform::CanvasGetPixel(canvas, 0, -1, &ignored));

  // Deleting the selected pen falls back to the default black pen.
  platform::DeletePen(red);
  platform::MoveTo(canvas, 0, 7, nullptr);
  platform::LineTo(canvas, 8, 7);
  EXPECT_TRUE(Same(PixelAt(canvas, 3, 7), Rgb{0, 0, 0}));
  // SelectPen returns the pen it replaces. Null here means the canvas no longer refers to the
  // deleted red pen.
  EXPECT_EQ(platform::SelectPen(canvas, nullptr), nullptr);
  platform::CanvasDestroy(canvas);

  // A zero width and a height of 1048576 are both refused with null.
  EXPECT_EQ(platform::CanvasCreate(0, 10, Rgb{}), nullptr);
  EXPECT_EQ(platform::CanvasCreate(10, 1 << 20, Rgb{}), nullptr);
}

}  // namespace
