#include "host/clear_map.h"

#include <algorithm>

#include "host/iterate_pool.h"
#include "host/pixel_math.h"

namespace host {
namespace {

PixelRange CutTo(PixelRange r, std::int64_t width, std::int64_t height) {
  return {std::max<std::int64_t>(r.x_lo, 0), std::min(r.x_hi, width - 1), std::max<std::int64_t>(r.y_lo, 0),
          std::min(r.y_hi, height - 1)};
}
bool Empty(const PixelRange& r) { return r.x_hi < r.x_lo || r.y_hi < r.y_lo; }

// Marks the blocks of block rows first..end-1 (marks: one row of columns a block row).
template <typename P>
void MarkRows(const PF_EffectWorld& w, const PixelRange& window, int shift, std::int64_t columns, A_long first,
              A_long end, std::vector<std::uint8_t>* marks) {
  for (A_long by = first; by < end; ++by) {
    std::uint8_t* mark = marks->data() + static_cast<std::size_t>(by) * static_cast<std::size_t>(columns);
    std::int64_t y0 = window.y_lo + (std::int64_t(by) << shift);
    std::int64_t y1 = std::min(window.y_hi + 1, y0 + (std::int64_t(1) << shift));
    for (std::int64_t y = y0; y < y1; ++y) {
      const P* row = PixelAt<P>(w, 0, static_cast<A_long>(y));
      for (std::int64_t x = window.x_lo; x <= window.x_hi; ++x)
        if (row[x].alpha != 0) mark[(x - window.x_lo) >> shift] = 1;
    }
  }
}

}  // namespace

ClearMap::ClearMap(const PF_EffectWorld& world, PixelRange window) : width_(world.width), height_(world.height) {
  window_ = CutTo(window, width_, height_);
  if (Empty(window_)) return;
  const std::int64_t block = std::int64_t(1) << kShift;
  columns_ = (window_.x_hi - window_.x_lo + block) / block;
  rows_ = (window_.y_hi - window_.y_lo + block) / block;
  std::vector<std::uint8_t> marks(static_cast<std::size_t>(columns_ * rows_), 0);
  SpreadRows(0, static_cast<A_long>(rows_), (window_.x_hi - window_.x_lo + 1) << kShift, [&](A_long first, A_long end) {
    if (PF_WorldIsDeep(&world))
      MarkRows<PF_Pixel16>(world, window_, kShift, columns_, first, end, &marks);
    else
      MarkRows<PF_Pixel>(world, window_, kShift, columns_, first, end, &marks);
  });
  const std::size_t stride = static_cast<std::size_t>(columns_ + 1);
  sums_.assign(stride * static_cast<std::size_t>(rows_ + 1), 0);
  for (std::int64_t r = 0; r < rows_; ++r)
    for (std::int64_t c = 0; c < columns_; ++c) {
      std::size_t at = static_cast<std::size_t>(r + 1) * stride + static_cast<std::size_t>(c + 1);
      sums_[at] = marks[static_cast<std::size_t>(r * columns_ + c)] + sums_[at - 1] + sums_[at - stride] -
                  sums_[at - stride - 1];
    }
}

bool ClearMap::Clear(PixelRange r) const {
  r = CutTo(r, width_, height_);
  if (Empty(r)) return true;
  if (Empty(window_) || r.x_lo < window_.x_lo || r.x_hi > window_.x_hi || r.y_lo < window_.y_lo ||
      r.y_hi > window_.y_hi)
    return false;
  const std::size_t stride = static_cast<std::size_t>(columns_ + 1);
  auto column = [&](std::int64_t x) { return static_cast<std::size_t>((x - window_.x_lo) >> kShift); };
  auto row = [&](std::int64_t y) { return static_cast<std::size_t>((y - window_.y_lo) >> kShift); };
  std::size_t c0 = column(r.x_lo), c1 = column(r.x_hi) + 1, r0 = row(r.y_lo), r1 = row(r.y_hi) + 1;
  return sums_[r1 * stride + c1] - sums_[r0 * stride + c1] - sums_[r1 * stride + c0] + sums_[r0 * stride + c0] == 0;
}

}  // namespace host
