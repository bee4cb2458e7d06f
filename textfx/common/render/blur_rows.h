// The inner loops of the separable blur, compiled for every instruction set that Highway
// targets and chosen at run time: a row of weighted sums of float rows, rounded to bytes,
// and bytes widened to float.
#pragma once

#include <cstdint>

namespace Qor {

// Rows handed to BlurRow are readable up to the count rounded up to a multiple of this many
// floats (the widest block of sums).
constexpr int64_t kBlurRowPadding = 128;

inline int64_t PaddedBlurCount(int64_t count) {
  return (count + kBlurRowPadding - 1) / kBlurRowPadding * kBlurRowPadding;
}

// out[j] = s + 0.5 truncated, held at 255, for j in 0 .. count-1, where
// s = ((0 + w[0] × rows[0][j]) + w[1] × rows[1][j]) + ... + w[taps-1] × rows[taps-1][j]:
// each product rounded to float, then added in ascending tap order, as the scalar rule does.
// The rows hold values of 0 or above. odd_rows, when given, holds rows of the same values
// (copies elsewhere in memory); the loads of every other vector come from there, so that a
// caller can place each load where it lies within one cache line (see BlurShiftedRow).
void BlurRow(const float* const* rows, const float* w, int64_t taps, int64_t count, uint8_t* out,
             const float* const* odd_rows = nullptr);

// The largest radius BlurShiftedRow and BlurColumns take.
constexpr int64_t kMaxColumnRadius = 6;

// Rows of sums down columns, for a kernel of taps = 2r + 1 weights (r from 1 to
// kMaxColumnRadius) that mirror bit for bit (w[k] = w[2r - k]): row o of out, column j, for
// o in 0 .. rows-1 and j in 0 .. count-1, is the sum of w[k] × (byte j of row o + k of in) in
// ascending k, rounded as BlurRow rounds it, so the same bits as BlurRow over those rows
// widened. Rows of in lie in_stride bytes apart, rows of out out_stride. Returns false, and
// writes nothing, for any other kernel.
bool BlurColumns(const uint8_t* in, int64_t in_stride, const float* w, int64_t taps, int64_t rows, int64_t count,
                 uint8_t* out, int64_t out_stride);

// BlurRow over the taps rows[k] = row + k, for a kernel of taps = 2r + 1 weights (r from 1
// to kMaxColumnRadius) that mirror bit for bit: the same bytes. row is readable up to
// PaddedBlurCount(count) + taps - 1 floats. Returns false, and writes nothing, for any
// other kernel. copy, when given, holds the same floats as row: with row on a cache line
// and copy half a line past one, every load comes from whichever of the two holds it
// within one line (a load across two lines costs about twice as much).
bool BlurShiftedRow(const float* row, const float* w, int64_t taps, int64_t count, uint8_t* out,
                    const float* copy = nullptr);

// Of a row on a cache line and its copy half a line past one, the one from which a load of
// eight floats at offset o (in floats) lies within one line: the copy for o mod 16 from 9 to
// 15, which would cross a line in the row.
inline const float* RowOrCopyAt(const float* row, const float* copy, int64_t o) { return o % 16 >= 9 ? copy : row; }

// out[j] = bytes[j] as float, and copy[j] too when copy is given.
void WidenBytes(const uint8_t* bytes, int64_t count, float* out, float* copy = nullptr);

}  // namespace Qor
