// Canvas with pens and Bresenham lines.
#include "platform/canvas.h"

#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/live_objects_internal.h"

namespace platform {

struct PenRecord {
  Rgb colour;
  CanvasRecord* selected_in = nullptr;
};

struct CanvasRecord {
  int32_t width;
  int32_t height;
  std::vector<uint8_t> pixels;
  Pen pen = nullptr;  // null: the default black pen
  Point position{0, 0};
};

namespace {

constexpr int32_t kMaxSide = 16384;

void Plot(CanvasRecord* canvas, int64_t x, int64_t y, Rgb colour) {
  if (x < 0 || y < 0 || x >= canvas->width || y >= canvas->height) return;
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(canvas->width) + static_cast<size_t>(x)) * 3;
  canvas->pixels[at] = colour.red;
  canvas->pixels[at + 1] = colour.green;
  canvas->pixels[at + 2] = colour.blue;
}

}  // namespace

Canvas CanvasCreate(int32_t width, int32_t height, Rgb background) noexcept {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return nullptr;
  try {
    auto* canvas = new CanvasRecord{width, height, {}, nullptr, {0, 0}};
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    try {
      canvas->pixels.resize(count * 3);
    } catch (...) {
      delete canvas;
      return nullptr;
    }
    for (size_t i = 0; i < count; ++i) {
      canvas->pixels[i * 3] = background.red;
      canvas->pixels[i * 3 + 1] = background.green;
      canvas->pixels[i * 3 + 2] = background.blue;
    }
    detail::ObjectCreated();
    return canvas;
  } catch (...) {
    return nullptr;
  }
}

void CanvasDestroy(Canvas canvas) noexcept {
  if (canvas == nullptr) return;
  if (canvas->pen != nullptr) canvas->pen->selected_in = nullptr;
  delete canvas;
  detail::ObjectDestroyed();
}

int32_t CanvasWidth(Canvas canvas) noexcept { return canvas != nullptr ? canvas->width : 0; }
int32_t CanvasHeight(Canvas canvas) noexcept { return canvas != nullptr ? canvas->height : 0; }

bool CanvasGetPixel(Canvas canvas, int32_t x, int32_t y, Rgb* colour) noexcept {
  if (canvas == nullptr || colour == nullptr || x < 0 || y < 0 || x >= canvas->width || y >= canvas->height) {
    return false;
  }
  const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(canvas->width) + static_cast<size_t>(x)) * 3;
  *colour = Rgb{canvas->pixels[at], canvas->pixels[at + 1], canvas->pixels[at + 2]};
  return true;
}

const uint8_t* CanvasPixels(Canvas canvas) noexcept { return canvas != nullptr ? canvas->pixels.data() : nullptr; }

Pen CreateSolidPen(Rgb colour, int32_t /*width*/) noexcept {
  auto* pen = new (std::nothrow) PenRecord{colour, nullptr};
  if (pen != nullptr) detail::ObjectCreated();
  return pen;
}

bool DeletePen(Pen pen) noexcept {
  if (pen == nullptr) return false;
  if (pen->selected_in != nullptr) pen->selected_in->pen = nullptr;
  delete pen;
  detail::ObjectDestroyed();
  return true;
}

Pen SelectPen(Canvas canvas, Pen pen) noexcept {
  if (canvas == nullptr) return nullptr;
  Pen previous = canvas->pen;
  if (previous != nullptr) previous->selected_in = nullptr;
  if (pen != nullptr) {
    if (pen->selected_in != nullptr && pen->selected_in != canvas) pen->selected_in->pen = nullptr;
    pen->selected_in = canvas;
  }
  canvas->pen = pen;
  return previous;
}

bool MoveTo(Canvas canvas, int32_t x, int32_t y, Point* previous) noexcept {
  if (canvas == nullptr) return false;
  if (previous != nullptr) *previous = canvas->position;
  canvas->position = Point{x, y};
  return true;
}

bool LineTo(Canvas canvas, int32_t x, int32_t y) noexcept {
  if (canvas == nullptr) return false;
  const Rgb colour = canvas->pen != nullptr ? canvas->pen->colour : Rgb{0, 0, 0};
  int64_t x0 = canvas->position.x, y0 = canvas->position.y;
  int64_t x1 = x, y1 = y;
  canvas->position = Point{x, y};
  // Far-reaching end points are first cut to a box around the canvas, so that the walk
  // below stays short; the cut ends lie outside the canvas and draw nothing.
  const double limit = 2.0 * kMaxSide;
  if (std::llabs(x0) > limit || std::llabs(y0) > limit || std::llabs(x1) > limit || std::llabs(y1) > limit) {
    double t0 = 0.0, t1 = 1.0;
    const double fx = static_cast<double>(x0), fy = static_cast<double>(y0);
    const double ddx = static_cast<double>(x1 - x0), ddy = static_cast<double>(y1 - y0);
    const double p[4] = {-ddx, ddx, -ddy, ddy};
    const double q[4] = {fx + limit, limit - fx, fy + limit, limit - fy};
    for (int i = 0; i < 4; ++i) {
      if (p[i] == 0.0) {
        if (q[i] < 0.0) return true;  // parallel to the box and outside it
        continue;
      }
      const double t = q[i] / p[i];
      if (p[i] < 0.0) {
        if (t > t1) return true;
        if (t > t0) t0 = t;
      } else {
        if (t < t0) return true;
        if (t < t1) t1 = t;
      }
    }
    const int64_t cx0 = std::llround(fx + t0 * ddx), cy0 = std::llround(fy + t0 * ddy);
    const int64_t cx1 = std::llround(fx + t1 * ddx), cy1 = std::llround(fy + t1 * ddy);
    x0 = cx0, y0 = cy0, x1 = cx1, y1 = cy1;
  }
  const int64_t dx = std::llabs(x1 - x0), dy = -std::llabs(y1 - y0);
  const int64_t sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int64_t error = dx + dy;
  while (!(x0 == x1 && y0 == y1)) {  // the end point itself is not drawn
    Plot(canvas, x0, y0, colour);
    const int64_t e2 = 2 * error;
    if (e2 >= dy) {
      error += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      error += dx;
      y0 += sy;
    }
  }
  return true;
}

}  // namespace platform
