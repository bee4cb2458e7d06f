// Scan conversion of the image tools: an integer triangle filler, a floating-point line
// walker, arcs drawn as one-degree chords, and a quad-tree scan of closed polygons that tells
// interior pixels (kind 1) from pixels the outline touches (kind 2). Pixels go to callback
// objects, so the same converters draw into worlds, z-buffers and classification rasters.
//
// Every callback carries a clip rectangle: the pixels it can use. No converter reports a pixel
// outside it, and the work done is bounded by it, so huge or non-finite coordinates cost no
// more than the clip. Callers that fill (ScanTriangle, ScanPolygon) set it to their target.
#pragma once

#include <cstdint>

#include "imagefx/common/pixels/ae_color.h"
#include "imagefx/common/geometry/geometry.h"
#include "imagefx/common/memory/array1d.h"

// The default clip: ±2^20 pixels, far beyond any layer the host makes.
constexpr std::int32_t kScanLimit = 1 << 20;
constexpr PixelRect kScanLimitRect{-kScanLimit, kScanLimit - 1, -kScanLimit, kScanLimit - 1};

class ScanCallBack {
 public:
  ScanCallBack() = default;
  explicit ScanCallBack(const PixelRect& clip_rect) : clip(clip_rect) {}
  virtual ~ScanCallBack() = default;

  // A point of a line: pixel ((int)(x + 0.5), (int)(y + 0.5)), truncated toward zero and
  // saturated; NaN and pixels outside clip are dropped.
  virtual void Plot(double x, double y);
  virtual void PlotPixel(std::int32_t x, std::int32_t y) = 0;
  virtual bool IsPlotted(std::int32_t x, std::int32_t y) = 0;

  PixelRect clip = kScanLimitRect;
};

// Draws into a world view in one colour: Target offers IsDeep(), SetPixel8(PF_Pixel, x, y)
// and SetPixel16(PF_Pixel16, x, y) and decides itself about pixels outside.
template <typename Target>
class CircleScanCallBack : public ScanCallBack {
 public:
  CircleScanCallBack(Target& target, const AEColor& color) : target_(target), color_(color) {}
  void PlotPixel(std::int32_t x, std::int32_t y) override {
    if (target_.IsDeep()) {
      target_.SetPixel16(color_.Get16(), x, y);
    } else {
      target_.SetPixel8(color_.Get8(), x, y);
    }
  }
  bool IsPlotted(std::int32_t, std::int32_t) override { return false; }

 private:
  Target& target_;
  AEColor color_;
};

enum ScanKind : int { kScanInside = 1, kScanBoundary = 2 };

// A polygon to scan: points is closed (its last point repeats the first).
class GenericScanCallback {
 public:
  GenericScanCallback() = default;
  explicit GenericScanCallback(const PixelRect& clip_rect) : clip(clip_rect) {}
  virtual ~GenericScanCallback() = default;

  // kind is kScanInside or kScanBoundary.
  virtual void Plot(std::int32_t x, std::int32_t y, int kind) = 0;
  virtual bool Inside(double x, double y) = 0;

  Array1D<Vec2d> points;
  PixelRect clip = kScanLimitRect;
};

// Rows y0 + 1 .. y2 of the triangle (vertices sorted by y, P topmost): each row's pixels
// from one right of the left edge to the right edge, the edges walked with exact integer
// steps (x at row y is x_start + floor((y − y_start)·dx / dy)).
void ScanTriangle(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                  std::int32_t y2, ScanCallBack& callback);
// The linear warp engine's name for the same fill.
inline void FillTriangleSorted(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                               std::int32_t x2, std::int32_t y2, ScanCallBack& callback) {
  ScanTriangle(x0, y0, x1, y1, x2, y2, callback);
}

// Unit steps along the major axis from the end with the smaller coordinate; the start is not
// reported and the walk reports one step past a whole-numbered end. Coincident end points
// report the one step (x0, y0 + 1); a non-finite coordinate draws nothing.
void DDALine(double x0, double y0, double x1, double y1, ScanCallBack& callback);

// Single precision: floor(|sweep|) one-degree chords (at most 360) from angle start (degrees,
// 0 = +x, positive sweep turning toward +y) on the circle of radius about (cx, cy).
void DrawArc(float cx, float cy, float radius, float start, float sweep, ScanCallBack& callback);
// DrawArc with start + 90, so that angle 0 starts straight below the centre.
void DrawArcFromTop(double cx, double cy, double radius, double start, double sweep, ScanCallBack& callback);

// Quad-tree scan of callback.points over its bounding box (cut to callback.clip). An empty
// list returns at once; a list whose last point differs from its first throws AEException
// (1, "ScanPolygon: PointList not initialized :("); a list holding NaN reports nothing.
void ScanPolygon(GenericScanCallback& callback);
