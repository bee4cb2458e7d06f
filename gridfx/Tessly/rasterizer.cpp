// Tessly's polygon scan converter.
//
// Row by row: the polygon is cut to the row's strip [r, r + 1]; the cells from the strip's
// least to its greatest x are the row's candidates. For a convex polygon that spans the
// whole strip, the cells between the larger of the two left chord ends and the smaller of
// the two right chord ends lie wholly inside (the left side of a convex polygon is a convex
// function of y, so its greatest x over the strip is at one of the strip's edges): they are
// stored as plain colour. Every other candidate cell gets the exact area of the strip
// polygon cut to the cell. A polygon that is not convex (a jittered outline) gets the exact
// area in every candidate cell.
#include "gridfx/Tessly/rasterizer.h"

#include <algorithm>
#include <cmath>

namespace gridfx::tessly {

namespace {

// Cuts a polygon to lo ≤ coordinate ≤ hi (y when horizontal_band, else x). Crossings take
// the bound exactly, so chord ends can be found by comparing with it.
void clip_band(const std::vector<fpoint>& in, std::vector<fpoint>& out, std::vector<fpoint>& tmp,
               bool horizontal_band, double lo, double hi) {
  auto coord = [horizontal_band](const fpoint& p) { return static_cast<double>(horizontal_band ? p.y : p.x); };
  auto cross = [horizontal_band](const fpoint& a, const fpoint& b, double bound) {
    if (horizontal_band) {
      const double t = (bound - a.y) / (static_cast<double>(b.y) - a.y);
      return fpoint{static_cast<float>(a.x + t * (static_cast<double>(b.x) - a.x)), static_cast<float>(bound)};
    }
    const double t = (bound - a.x) / (static_cast<double>(b.x) - a.x);
    return fpoint{static_cast<float>(bound), static_cast<float>(a.y + t * (static_cast<double>(b.y) - a.y))};
  };
  auto pass = [&](const std::vector<fpoint>& src, std::vector<fpoint>& dst, double bound, bool keep_above) {
    dst.clear();
    const size_t n = src.size();
    for (size_t i = 0; i < n; ++i) {
      const fpoint& cur = src[i];
      const fpoint& prev = src[(i + n - 1) % n];
      const bool cur_in = keep_above ? coord(cur) >= bound : coord(cur) <= bound;
      const bool prev_in = keep_above ? coord(prev) >= bound : coord(prev) <= bound;
      if (cur_in) {
        if (!prev_in) dst.push_back(cross(prev, cur, bound));
        dst.push_back(cur);
      } else if (prev_in) {
        dst.push_back(cross(prev, cur, bound));
      }
    }
  };
  pass(in, tmp, lo, true);
  pass(tmp, out, hi, false);
}

double area(const std::vector<fpoint>& p) {
  double sum = 0;
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    const fpoint& a = p[i];
    const fpoint& b = p[(i + 1) % n];
    sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return std::fabs(sum) * 0.5;
}

bool convex(const std::vector<fpoint>& p) {
  int sign = 0;
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    const fpoint& a = p[i];
    const fpoint& b = p[(i + 1) % n];
    const fpoint& c = p[(i + 2) % n];
    const double cross = (static_cast<double>(b.x) - a.x) * (static_cast<double>(c.y) - b.y) -
                         (static_cast<double>(b.y) - a.y) * (static_cast<double>(c.x) - b.x);
    if (cross == 0) continue;
    const int s = cross > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return true;
}

// A blended or summed channel: rounded, and 255 past 254.00001.
A_u_char round_channel(double v) {
  if (v > 254.00001) return 255;
  if (!(v > 0)) return 0;
  return static_cast<A_u_char>(v + 0.5);
}

A_u_char mix(A_u_char colour, A_u_char pixel, double c) { return round_channel(c * colour + (1 - c) * pixel); }

}  // namespace

void rasterizer::set_world(PF_Pixel* pixels, int width, int height, int row_length) {
  pixels_ = pixels;
  width_ = width;
  height_ = height;
  row_length_ = row_length;
}

void rasterizer::load(PF_Pixel color, const polygon& poly, bool accumulate) {
  color_ = color;
  accumulate_ = accumulate;
  points_.assign(poly.begin(), poly.end());
}

void rasterizer::write_pixel(int x, int y, double c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  PF_Pixel& p = pixels_[static_cast<size_t>(y) * static_cast<size_t>(row_length_) + static_cast<size_t>(x)];
  const bool seen = surface_ != nullptr && surface_->test(x, y) != 0;
  if (seen) c = std::min(c, p.alpha / 255.0);
  c = std::clamp(c, 0.0, 1.0);
  auto replace = [&] { p = {static_cast<A_u_char>(color_.alpha * c), color_.red, color_.green, color_.blue}; };
  auto add_alpha = [&] { p.alpha = round_channel(color_.alpha * c + p.alpha); };
  auto blend = [&] {
    p.red = mix(color_.red, p.red, c);
    p.green = mix(color_.green, p.green, c);
    p.blue = mix(color_.blue, p.blue, c);
  };
  switch (writer_) {
    case writer::replace:
      replace();
      break;
    case writer::blend:
      blend();
      break;
    case writer::replace_accumulate:
      if (p.alpha == 0 || seen) {
        replace();
      } else {
        add_alpha();
      }
      break;
    case writer::blend_accumulate:
      blend();
      if (p.alpha != 0 && !seen) add_alpha();
      break;
  }
  if (surface_ != nullptr) surface_->set(x, y);
}

void rasterizer::write_interior(int x, int y) {
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(row_length_) + static_cast<size_t>(x)] = color_;
  if (surface_ != nullptr) surface_->set(x, y);
}

double rasterizer::cell_coverage(int x) {
  clip_band(strip_, cell_, scratch_, false, x, x + 1.0);
  return cell_.size() < 3 ? 0.0 : area(cell_);
}

bool rasterizer::draw(bool blend) {
  const size_t n = points_.size();
  if (n < 3 || pixels_ == nullptr || width_ <= 0 || height_ <= 0) return false;
  writer_ = accumulate_ ? (blend ? writer::blend_accumulate : writer::replace_accumulate)
                        : (blend ? writer::blend : writer::replace);
  for (const fpoint& p : points_) {
    if (!(p.x >= 0 && p.x <= width_ && p.y >= 0 && p.y <= height_)) return false;
  }
  // Points on the far sides move just inside, so that every cell drawn lies in the world.
  const float max_x = std::max(0.0f, static_cast<float>(width_ - n * 0.002));
  const float max_y = std::max(0.0f, static_cast<float>(height_ - n * 0.002));
  float top = points_[0].y, bottom = points_[0].y;
  for (fpoint& p : points_) {
    p.x = std::min(p.x, max_x);
    p.y = std::min(p.y, max_y);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  const bool is_convex = convex(points_);
  const int first_row = static_cast<int>(std::floor(top));
  const int last_row = std::min(height_ - 1, static_cast<int>(std::ceil(bottom)) - 1);
  for (int r = first_row; r <= last_row; ++r) {
    const double y0 = r, y1 = r + 1.0;
    clip_band(points_, strip_, scratch_, true, y0, y1);
    if (strip_.size() < 3) continue;
    double xmin = strip_[0].x, xmax = strip_[0].x;
    // Chord ends on the strip's top and bottom lines (there when the polygon spans them).
    double top_l = INFINITY, top_r = -INFINITY, bot_l = INFINITY, bot_r = -INFINITY;
    for (const fpoint& p : strip_) {
      xmin = std::min(xmin, static_cast<double>(p.x));
      xmax = std::max(xmax, static_cast<double>(p.x));
      if (p.y == y0) {
        top_l = std::min(top_l, static_cast<double>(p.x));
        top_r = std::max(top_r, static_cast<double>(p.x));
      }
      if (p.y == y1) {
        bot_l = std::min(bot_l, static_cast<double>(p.x));
        bot_r = std::max(bot_r, static_cast<double>(p.x));
      }
    }
    const int c0 = std::max(0, static_cast<int>(std::floor(xmin)));
    const int c1 = std::min(width_ - 1, static_cast<int>(std::ceil(xmax)) - 1);
    int inner_first = c1 + 1, inner_last = c1;  // none
    if (is_convex && top_l <= top_r && bot_l <= bot_r) {
      const double left = std::max(top_l, bot_l), right = std::min(top_r, bot_r);
      if (right - left >= 1) {
        inner_first = std::max(c0, static_cast<int>(std::ceil(left)));
        inner_last = std::min(c1, static_cast<int>(std::floor(right)) - 1);
      }
    }
    for (int c = c0; c <= c1; ++c) {
      if (c >= inner_first && c <= inner_last) {
        write_interior(c, r);
        continue;
      }
      const double coverage = cell_coverage(c);
      if (coverage > 0) write_pixel(c, r, coverage);
    }
  }
  return true;
}

}  // namespace gridfx::tessly
