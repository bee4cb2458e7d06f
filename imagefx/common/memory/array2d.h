// Array2D<T>: a width × height grid of cells in row-major order, bounds-tested on x and on
// y separately (an x beyond the width never reaches the next row).
#pragma once

#include <cstdint>
#include <stdexcept>

#include "imagefx/common/memory/array1d.h"
#include "imagefx/common/memory/checked_size.h"

template <typename T>
class Array2D {
 public:
  Array2D() = default;
  Array2D(std::int32_t width, std::int32_t height, const T& fill) { Resize(width, height, fill); }
  virtual ~Array2D() = default;

  // width × height copies of fill; the cell count is checked for overflow (std::bad_alloc).
  void Resize(std::int32_t width, std::int32_t height, const T& fill) {
    std::int32_t cells = CheckedCellCount(width, height);
    cells_.Resize(cells, fill);
    width_ = cells > 0 ? width : 0;
    height_ = cells > 0 ? height : 0;
  }

  // Cell (x, y); x outside 0..width-1 or y outside 0..height-1 throws std::out_of_range.
  T& At(std::int32_t x, std::int32_t y) {
    if (x < 0 || x >= width_ || y < 0 || y >= height_) throw std::out_of_range("Index out of Range");
    return cells_.At(y * width_ + x);
  }
  const T& At(std::int32_t x, std::int32_t y) const { return const_cast<Array2D*>(this)->At(x, y); }

  // The four corners of the cell whose top-left is (x, y).
  T& TopLeft(std::int32_t x, std::int32_t y) { return At(x, y); }
  T& TopRight(std::int32_t x, std::int32_t y) { return At(x + 1, y); }
  T& BottomLeft(std::int32_t x, std::int32_t y) { return At(x, y + 1); }
  T& BottomRight(std::int32_t x, std::int32_t y) { return At(x + 1, y + 1); }

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  Array1D<T>& Cells() { return cells_; }

 private:
  Array1D<T> cells_;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
};
