#include "fxbase/random_generator.h"

namespace Qor {

int32_t RandomGenerator::Step(int32_t state) {
  // 16807 × state − (state / 127773) × M is Schrage's 16807 × (state mod 127773) − 2836 ×
  // (state / 127773); its value fits 32 bits, so modular 32-bit arithmetic gives it exactly
  // without a signed overflow.
  const int32_t q = state / kQuotient;
  const uint32_t product = static_cast<uint32_t>(kMultiplier) * static_cast<uint32_t>(state) -
                           static_cast<uint32_t>(q) * static_cast<uint32_t>(kModulus);
  int32_t next = static_cast<int32_t>(product);
  if (next < 0) next += kModulus;
  return next;
}

void RandomGenerator::Seed(int32_t seed) {
  state_ = seed;
  last_ = 0;
  if (seed < 1) {
    state_ = -1 - seed;
    if (state_ == 0) state_ = 1;
  }
  // Eight warm-up steps, then the table filled from its last slot to its first.
  for (int j = kTableSize + 7; j >= 0; --j) {
    state_ = Step(state_);
    if (j < kTableSize) table_[j] = state_;
  }
  last_ = table_[0];
}

int32_t RandomGenerator::NextInt() {
  state_ = Step(state_);
  const int j = last_ / (1 << 26);  // 0..31
  last_ = table_[j];
  table_[j] = state_;
  return last_;
}

double RandomGenerator::NextUnit() {
  constexpr double kCap = 1.0 - 1.0 / 8388608.0;  // 1 − 2^-23
  const double r = static_cast<double>(NextInt()) * (1.0 / 2147483648.0);
  return r < kCap ? r : kCap;
}

}  // namespace Qor
