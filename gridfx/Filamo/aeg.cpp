// The drawing surface's tiles and the compositing of coverage into colour.
#include "gridfx/Filamo/aeg.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace filamo {

namespace {

// Depth buffers of finished surfaces, every entry 0: a render of the same size takes one
// instead of clearing (and faulting in) a new one. A couple are kept, for renders side by side.
class depth_buffers {
 public:
  std::vector<uint16_t> take(size_t size) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      for (auto it = kept_.begin(); it != kept_.end(); ++it) {
        if (it->size() != size) continue;
        std::vector<uint16_t> found = std::move(*it);
        kept_.erase(it);
        return found;
      }
    }
    return std::vector<uint16_t>(size, 0);
  }
  void give_back(std::vector<uint16_t>&& buffer) {
    std::vector<uint16_t> dropped;
    std::lock_guard<std::mutex> lock(mutex_);
    if (kept_.size() >= kKept) {
      dropped = std::move(kept_.front());
      kept_.erase(kept_.begin());
    }
    kept_.push_back(std::move(buffer));
  }

 private:
  static constexpr size_t kKept = 2;
  std::mutex mutex_;
  std::vector<std::vector<uint16_t>> kept_;  // oldest first
};

depth_buffers& kept_depths() {
  static depth_buffers buffers;
  return buffers;
}

}  // namespace

aeg::aeg(PF_EffectWorld* colour, PF_EffectWorld* coverage, bool wrap)
    : colour_(colour), coverage_(coverage), wrap_(wrap) {}

aeg::~aeg() {
  // A tile still dirty holds depths: that buffer is not all 0 and goes.
  if (!any_dirty_ && !depth_.empty()) {
    try {
      kept_depths().give_back(std::move(depth_));
    } catch (...) {
    }
  }
}

bool aeg::attach_tiles(gridfx::arena_record* arena) {
  if (colour_->width != coverage_->width || colour_->height != coverage_->height ||
      PF_WorldIsDeep(colour_) != PF_WorldIsDeep(coverage_))
    return false;
  tiles_x_ = (colour_->width + kTile - 1) / kTile;
  tiles_y_ = (colour_->height + kTile - 1) / kTile;
  const size_t n = static_cast<size_t>(tiles_x_) * static_cast<size_t>(tiles_y_);
  dirty_ = static_cast<uint8_t*>(gridfx::arena_alloc(arena, n > 0 ? n : 1));
  reached_.assign(n, reach{});
  depth_ = kept_depths().take(static_cast<size_t>(colour_->width) * static_cast<size_t>(colour_->height));
  return dirty_ != nullptr;
}

void aeg::composite(float opacity) {
  if (!any_dirty_) return;
  if (deep())
    composite_tiles<PF_Pixel16>(opacity);
  else
    composite_tiles<PF_Pixel>(opacity);
  any_dirty_ = false;
}

template <class P>
void aeg::composite_tiles(float opacity) {
  constexpr float kMax = channel_max<P>::value;
  using C = decltype(P{}.alpha);
  const float scale = std::clamp(opacity, 0.0f, 1.0f) / kMax;
  const auto store = [](float v) { return static_cast<C>(std::clamp(v, 0.0f, channel_max<P>::value) + 0.5f); };
  for (int ty = 0; ty < tiles_y_; ++ty) {
    for (int tx = 0; tx < tiles_x_; ++tx) {
      uint8_t& flag = dirty_[ty * tiles_x_ + tx];
      if (flag == 0) continue;
      flag = 0;
      // Only the part of the tile the line reached holds coverage and depths.
      const reach& r = reached_[ty * tiles_x_ + tx];
      const int64_t x0 = int64_t{tx} * kTile + r.x0, x1 = int64_t{tx} * kTile + r.x1 + 1;
      const int64_t y0 = int64_t{ty} * kTile + r.y0, y1 = int64_t{ty} * kTile + r.y1 + 1;
      for (int64_t y = y0; y < y1; ++y) {
        std::fill_n(depth_.begin() + y * width() + x0, x1 - x0, uint16_t{0});
        P* cov = pixel<P>(coverage_, x0, y);
        P* dst = pixel<P>(colour_, x0, y);
        for (int64_t x = x0; x < x1; ++x, ++cov, ++dst) {
          if (cov->alpha == 0) continue;
          // Straight colour, source over destination.
          const float a = cov->alpha * scale;
          const float da = dst->alpha / kMax;
          const float out_a = a + da * (1 - a);
          if (out_a > 0) {
            const float keep = da * (1 - a);
            dst->red = store((cov->red * a + dst->red * keep) / out_a);
            dst->green = store((cov->green * a + dst->green * keep) / out_a);
            dst->blue = store((cov->blue * a + dst->blue * keep) / out_a);
            dst->alpha = store(out_a * kMax);
          }
          *cov = P{};
        }
      }
    }
  }
}

}  // namespace filamo
