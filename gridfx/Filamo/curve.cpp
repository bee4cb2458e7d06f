// Ripple curves: construction from the frame's ripple values and evaluation.
#include "gridfx/Filamo/curve.h"

#include <algorithm>
#include <cmath>

#include "gridfx/Filamo/frame_data.h"
#include "gridfx/common/host_math.h"
#include "gridfx/common/saturate.h"

namespace filamo {

namespace {

using gridfx::saturate_to;

// The largest table a curve keeps, entries (256 MiB of floats): past it the curve does not fit.
constexpr int64_t kLargestTable = int64_t{1} << 26;

}  // namespace

curve::curve(const frame_data& frame, int32_t seed, double turbulence) : rng_(seed), seed_(seed) {
  octaves_ = static_cast<short>(std::clamp(saturate_to<int>(turbulence), 2, 7));
  fraction_ = static_cast<float>(turbulence - std::floor(turbulence));
  if (!std::isfinite(fraction_)) fraction_ = 0;
  table_count_ = static_cast<short>(octaves_ < 3 ? octaves_ : octaves_ * 2);
  steps_ = frame.frame_count;
  // Drawn in this order after seeding: amplitude, wavelength, speed.
  amplitude_ = saturate_to<short>(gridfx::random_spread_unordered(rng_, frame.ripple_size, frame.size_randomness));
  // A wavelength below one pixel would divide by zero: one pixel is the shortest.
  wavelength_ = std::max<short>(
      saturate_to<short>(gridfx::random_spread_unordered(rng_, frame.ripple_wavelength, frame.frequency_randomness)), 1);
  speed_ = static_cast<float>(gridfx::random_spread_unordered(rng_, frame.ripple_speed, frame.speed_randomness));
  const double reach = gridfx::host_hypot(frame.in_data, frame.grid_height, frame.grid_width) +
                       static_cast<double>(steps_) * speed_;
  // A negative speed could make the length negative: the table keeps at least one cell.
  length_ = std::max(saturate_to<int>(reach), 1);
}

curve* curve::make(gridfx::arena_record* arena, const frame_data& frame, int32_t seed, double turbulence) {
  curve* c = gridfx::arena_new<curve>(arena, frame, seed, turbulence);
  if (c == nullptr) return nullptr;
  // Lookups read entries 0..length (index i up to length - 1 and its neighbour). The whole
  // table would hold length × (table_count + 1) + 1 entries, but the generator is reseeded
  // once it is filled, so the entries past those are never read and need not be drawn.
  const int64_t full = static_cast<int64_t>(c->length_) * (c->table_count_ + 1) + 1;
  const int64_t kept = std::min<int64_t>(static_cast<int64_t>(c->length_) + 1, full);
  void* table = kept <= kLargestTable ? gridfx::arena_alloc(arena, static_cast<size_t>(kept) * sizeof(float)) : nullptr;
  if (table == nullptr) {
    arena->rollback(reinterpret_cast<std::byte*>(c));
    return nullptr;
  }
  c->table_ = static_cast<float*>(table);
  c->table_size_ = kept;
  const double amplitude = c->amplitude_;
  for (int64_t i = 0; i < kept; ++i)
    c->table_[i] = static_cast<float>(gridfx::random_between_unordered(c->rng_, -amplitude, amplitude));
  c->rng_.Seed(c->seed_);
  return c;
}

bool curve::lookup(double s, double* out) const {
  const double cell = s / wavelength_;
  // Negative positions (a negative speed) and positions past the table have no value.
  if (!(cell >= 0) || cell > length_ - 1) return false;
  const int64_t i = static_cast<int64_t>(cell);
  const double t = (s - static_cast<double>(i) * wavelength_) / wavelength_;
  const double t2 = t * t, t3 = t2 * t;
  *out = (2 * t3 - 3 * t2 + 1) * table_[i] + (3 * t2 - 2 * t3) * table_[i + 1];
  return true;
}

bool curve::ripple(double s, double* out) const {
  const double d = s + wavelength_;
  double v = 0;
  if (!lookup(d, &v)) return false;
  double sum = v;
  for (int k = 1; k < octaves_; ++k) {
    if (!lookup((k + speed_) * static_cast<double>(steps_) + 2.0 * k * d, &v)) return false;
    sum += v / (2.0 * k);
  }
  if (!lookup((octaves_ + speed_) * static_cast<double>(steps_) + 2.0 * octaves_ * d, &v)) return false;
  sum += v * fraction_ / (2.0 * octaves_);
  *out = sum;
  return true;
}

}  // namespace filamo
