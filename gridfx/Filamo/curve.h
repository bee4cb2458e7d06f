// curve: the ripple profile of one hair line, a table of random heights blended with a cubic
// Hermite curve and summed over up to seven octaves, the higher octaves moving with time.
#pragma once

#include <cstdint>

#include "gridfx/common/arena.h"
#include "gridfx/common/random_routines.h"

namespace filamo {

struct frame_data;

class curve : public gridfx::ae_obj {
 public:
  // A curve with its own generator seeded with seed, turbulence 1..7 (octaves and the
  // fraction of the last one), cut from the arena with its table; null when it does not fit.
  static curve* make(gridfx::arena_record* arena, const frame_data& frame, int32_t seed, double turbulence);

  curve(const frame_data& frame, int32_t seed, double turbulence);

  // The sideways displacement at s pixels along the line; false where a lookup falls outside
  // the table (no point there).
  bool ripple(double s, double* out) const;

  short octaves() const { return octaves_; }
  float fraction() const { return fraction_; }
  short amplitude() const { return amplitude_; }
  short wavelength() const { return wavelength_; }
  float speed() const { return speed_; }
  int length() const { return length_; }
  // Table entries kept: the ones a lookup can reach, length + 1.
  int64_t table_size() const { return table_size_; }

 private:
  bool lookup(double s, double* out) const;

  gridfx::RandomGenerator rng_;
  int32_t seed_;
  short octaves_ = 2;
  float fraction_ = 0;
  short table_count_ = 2;
  int steps_ = 0;
  float speed_ = 0;
  short amplitude_ = 0;
  short wavelength_ = 1;
  int length_ = 1;
  float* table_ = nullptr;
  int64_t table_size_ = 0;
};

}  // namespace filamo
