// The inner loops of the separable blur, compiled for every instruction set that Highway
// targets and chosen at run time: weighted sums of float rows and their rounding to bytes.
#pragma once

#include <cstdint>

namespace Qor {

// Rows handed to SumWeightedRows are readable, and sums writable, up to the count rounded
// up to a multiple of this many floats (the widest vector block).
constexpr int64_t kBlurRowPadding = 64;

inline int64_t PaddedBlurCount(int64_t count) {
  return (count + kBlurRowPadding - 1) / kBlurRowPadding * kBlurRowPadding;
}

// sums[j] = ((0 + w[0] × rows[0][j]) + w[1] × rows[1][j]) + ... + w[taps-1] × rows[taps-1][j]:
// each product rounded to float, then added in ascending tap order, as the scalar rule does.
void SumWeightedRows(const float* const* rows, const float* w, int64_t taps, int64_t count, float* sums);

// out[j] = sums[j] + 0.5 truncated, held at 255 (sums are 0 or above).
void RoundSumsToBytes(const float* sums, int64_t count, uint8_t* out);

// out[j] = bytes[j] as float.
void WidenBytes(const uint8_t* bytes, int64_t count, float* out);

}  // namespace Qor
