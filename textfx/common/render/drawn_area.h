// DrawnArea: the rectangle of pixels a drawing has written so far, so that a pass over the
// whole output afterwards can leave alone the part that still holds what it was cleared to.
#pragma once

#include <algorithm>
#include <cstdint>

#include "hostapi/pf_types.h"

namespace Qor {

class DrawnArea {
 public:
  bool Empty() const { return right_ <= left_ || bottom_ <= top_; }

  // Takes in the columns [left, right) of the rows [top, bottom); an empty rectangle adds nothing.
  void Add(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    if (right <= left || bottom <= top) return;
    if (Empty()) {
      left_ = left, top_ = top, right_ = right, bottom_ = bottom;
      return;
    }
    left_ = std::min(left_, left);
    top_ = std::min(top_, top);
    right_ = std::max(right_, right);
    bottom_ = std::max(bottom_, bottom);
  }
  // Takes in other moved by (dx, dy).
  void Add(const DrawnArea& other, int64_t dx, int64_t dy) {
    if (!other.Empty()) Add(other.left_ + dx, other.top_ + dy, other.right_ + dx, other.bottom_ + dy);
  }

  // The area as a rectangle held to the range of A_long ({0, 0, 0, 0} when empty).
  PF_Rect Rect() const {
    if (Empty()) return PF_Rect{0, 0, 0, 0};
    auto held = [](int64_t v) { return static_cast<A_long>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    return PF_Rect{held(left_), held(top_), held(right_), held(bottom_)};
  }

 private:
  int64_t left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};

}  // namespace Qor
