// Highway's foreach_target includes this file once per target: AVX2 and the baseline the
// build targets. The HWY_ONCE part at the end picks one at run time from the processor's
// features (Highway's header-only operations; its library and the start-up work it does are
// not needed). Products and sums stay separate operations (no fused multiply-add), so
// every target gives the scalar rule's bits.
#include "fxbase/simd_targets.h"
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "textfx/common/render/blur_rows.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "textfx/common/render/blur_rows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

HWY_BEFORE_NAMESPACE();
namespace Qor {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using FloatTag = hn::ScalableTag<float>;
using FloatVec = hn::Vec<FloatTag>;

// sum + 0.5 truncated, held at 255, for sums of 0 or above.
// On AVX2 the hold at 255 is left to the packs that follow (both saturate), and the sums,
// 0 to about 255 (weights summing to 1 times bytes), convert as they are: none of the
// fix-ups ConvertTo adds for values out of range.
HWY_INLINE hn::Vec<hn::RebindToSigned<FloatTag>> Rounded(FloatVec sum) {
  const FloatTag d;
#if HWY_TARGET == HWY_AVX2
  return hn::Vec<hn::RebindToSigned<FloatTag>>{_mm256_cvttps_epi32(hn::Add(sum, hn::Set(d, 0.5f)).raw)};
#else
  return hn::ConvertTo(hn::RebindToSigned<FloatTag>(), hn::Min(hn::Add(sum, hn::Set(d, 0.5f)), hn::Set(d, 255.0f)));
#endif
}

// Four vectors of sums to 4 × Lanes bytes at out.
HWY_INLINE void StoreRounded4(FloatVec a, FloatVec b, FloatVec c, FloatVec e, uint8_t* out) {
#if HWY_TARGET == HWY_AVX2
  // Both packs work within 128-bit halves; one permutation puts the 32 bytes in order.
  const __m256i ab = _mm256_packs_epi32(Rounded(a).raw, Rounded(b).raw);
  const __m256i ce = _mm256_packs_epi32(Rounded(c).raw, Rounded(e).raw);
  const __m256i bytes = _mm256_packus_epi16(ab, ce);
  const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_permutevar8x32_epi32(bytes, order));
#else
  const FloatTag d;
  const hn::Rebind<uint8_t, FloatTag> du8;
  const size_t n = hn::Lanes(d);
  hn::StoreU(hn::DemoteTo(du8, Rounded(a)), du8, out);
  hn::StoreU(hn::DemoteTo(du8, Rounded(b)), du8, out + n);
  hn::StoreU(hn::DemoteTo(du8, Rounded(c)), du8, out + 2 * n);
  hn::StoreU(hn::DemoteTo(du8, Rounded(e)), du8, out + 3 * n);
#endif
}

// Eight vectors of sums for the pixels j .. j + 8 Lanes - 1, only those below count written.
HWY_INLINE void StoreBlock(FloatVec a0, FloatVec a1, FloatVec a2, FloatVec a3, FloatVec a4, FloatVec a5,
                           FloatVec a6, FloatVec a7, int64_t j, int64_t count, uint8_t* out) {
  const FloatTag d;
  const int64_t n = static_cast<int64_t>(hn::Lanes(d));
  if (j + 8 * n <= count) {
    StoreRounded4(a0, a1, a2, a3, out + j);
    StoreRounded4(a4, a5, a6, a7, out + j + 4 * n);
    return;
  }
  // The last, partial block: only the pixels the row has are written.
  HWY_ALIGN float sums[8 * HWY_MAX_BYTES / sizeof(float)];
  hn::Store(a0, d, sums);
  hn::Store(a1, d, sums + n);
  hn::Store(a2, d, sums + 2 * n);
  hn::Store(a3, d, sums + 3 * n);
  hn::Store(a4, d, sums + 4 * n);
  hn::Store(a5, d, sums + 5 * n);
  hn::Store(a6, d, sums + 6 * n);
  hn::Store(a7, d, sums + 7 * n);
  for (int64_t i = 0; j + i < count; ++i) {
    const float v = sums[i] + 0.5f;
    out[j + i] = v >= 255.0f ? uint8_t{255} : static_cast<uint8_t>(v);
  }
}

// a_i += wk × (the i-th vector at p), for eight vectors of sums; the odd vectors are read
// from q, which holds the same values as p (a copy placed elsewhere, or p itself).
HWY_INLINE void AddProducts(FloatVec& a0, FloatVec& a1, FloatVec& a2, FloatVec& a3, FloatVec& a4, FloatVec& a5,
                            FloatVec& a6, FloatVec& a7, FloatVec wk, const float* p, const float* q) {
  const FloatTag d;
  const int64_t n = static_cast<int64_t>(hn::Lanes(d));
  a0 = hn::Add(a0, hn::Mul(wk, hn::LoadU(d, p)));
  a1 = hn::Add(a1, hn::Mul(wk, hn::LoadU(d, q + n)));
  a2 = hn::Add(a2, hn::Mul(wk, hn::LoadU(d, p + 2 * n)));
  a3 = hn::Add(a3, hn::Mul(wk, hn::LoadU(d, q + 3 * n)));
  a4 = hn::Add(a4, hn::Mul(wk, hn::LoadU(d, p + 4 * n)));
  a5 = hn::Add(a5, hn::Mul(wk, hn::LoadU(d, q + 5 * n)));
  a6 = hn::Add(a6, hn::Mul(wk, hn::LoadU(d, p + 6 * n)));
  a7 = hn::Add(a7, hn::Mul(wk, hn::LoadU(d, q + 7 * n)));
}

// a_i += wk × (the i-th vector at row + at), each vector read from row or from its copy,
// whichever holds it within one cache line (RowOrCopyAt; any other placement only costs time).
template <int64_t kAt>
HWY_INLINE void AddShiftedProducts(FloatVec& a0, FloatVec& a1, FloatVec& a2, FloatVec& a3, FloatVec& a4,
                                   FloatVec& a5, FloatVec& a6, FloatVec& a7, FloatVec wk, const float* row,
                                   const float* copy) {
  const FloatTag d;
  const int64_t n = static_cast<int64_t>(hn::Lanes(d));
  auto from = [&](int64_t o) { return RowOrCopyAt(row, copy, o) + o; };
  a0 = hn::Add(a0, hn::Mul(wk, hn::LoadU(d, from(kAt))));
  a1 = hn::Add(a1, hn::Mul(wk, hn::LoadU(d, from(kAt + n))));
  a2 = hn::Add(a2, hn::Mul(wk, hn::LoadU(d, from(kAt + 2 * n))));
  a3 = hn::Add(a3, hn::Mul(wk, hn::LoadU(d, from(kAt + 3 * n))));
  a4 = hn::Add(a4, hn::Mul(wk, hn::LoadU(d, from(kAt + 4 * n))));
  a5 = hn::Add(a5, hn::Mul(wk, hn::LoadU(d, from(kAt + 5 * n))));
  a6 = hn::Add(a6, hn::Mul(wk, hn::LoadU(d, from(kAt + 6 * n))));
  a7 = hn::Add(a7, hn::Mul(wk, hn::LoadU(d, from(kAt + 7 * n))));
}

void BlurRowTarget(const float* const* rows, const float* const* odd_rows, const float* w, int64_t taps,
                   int64_t count, uint8_t* out) {
  const FloatTag d;
  const int64_t n = static_cast<int64_t>(hn::Lanes(d));
  // Eight vectors of sums stay in registers over every tap: enough independent additions
  // to keep both adders busy through their latency.
  for (int64_t j = 0; j < count; j += 8 * n) {
    auto a0 = hn::Zero(d), a1 = hn::Zero(d), a2 = hn::Zero(d), a3 = hn::Zero(d);
    auto a4 = hn::Zero(d), a5 = hn::Zero(d), a6 = hn::Zero(d), a7 = hn::Zero(d);
    for (int64_t k = 0; k < taps; ++k) {
      AddProducts(a0, a1, a2, a3, a4, a5, a6, a7, hn::Set(d, w[k]), rows[k] + j, odd_rows[k] + j);
    }
    StoreBlock(a0, a1, a2, a3, a4, a5, a6, a7, j, count, out);
  }
}

// Keeps the compiler from regrouping the additions of the eight sums: every tap of the eight
// before any of the next, so that the eight chains of additions issue side by side rather
// than one chain after another (which leaves the adders waiting on each chain's latency).
HWY_INLINE void TapBoundary(FloatVec& a0, FloatVec& a1, FloatVec& a2, FloatVec& a3, FloatVec& a4, FloatVec& a5,
                            FloatVec& a6, FloatVec& a7) {
#if HWY_TARGET == HWY_AVX2
  asm volatile("" : "+x"(a0.raw), "+x"(a1.raw), "+x"(a2.raw), "+x"(a3.raw), "+x"(a4.raw), "+x"(a5.raw),
               "+x"(a6.raw), "+x"(a7.raw));
#else
  (void)a0, (void)a1, (void)a2, (void)a3, (void)a4, (void)a5, (void)a6, (void)a7;
#endif
}

// Tap K of eight vectors of sums read from row at p (a row shifted by K), its weight the
// mirrored one for K > R.
template <int R, int K>
HWY_INLINE void ShiftedTap(FloatVec& a0, FloatVec& a1, FloatVec& a2, FloatVec& a3, FloatVec& a4, FloatVec& a5,
                           FloatVec& a6, FloatVec& a7, const FloatVec (&wv)[R + 1], const float* p,
                           const float* c) {
  AddShiftedProducts<K>(a0, a1, a2, a3, a4, a5, a6, a7, wv[K <= R ? K : 2 * R - K], p, c);
  TapBoundary(a0, a1, a2, a3, a4, a5, a6, a7);
}

// BlurRow over the taps row + k for a mirrored kernel of radius R: the R + 1 weights held in
// registers, the taps unrolled, and each sum starting at its first product (0 + w × v =
// w × v for w × v >= 0).
template <int R, int... K>
void ShiftedRowOfRadius(std::integer_sequence<int, K...>, const float* row, const float* copy, const float* w,
                        int64_t count, uint8_t* out) {
  const FloatTag d;
  const int64_t n = static_cast<int64_t>(hn::Lanes(d));
  FloatVec wv[R + 1];
  for (int k = 0; k <= R; ++k) wv[k] = hn::Set(d, w[k]);
  for (int64_t j = 0; j < count; j += 8 * n) {
    const float* p = row + j;
    const float* c = copy + j;
    FloatVec a0 = hn::Mul(wv[0], hn::LoadU(d, p)), a1 = hn::Mul(wv[0], hn::LoadU(d, p + n));
    FloatVec a2 = hn::Mul(wv[0], hn::LoadU(d, p + 2 * n)), a3 = hn::Mul(wv[0], hn::LoadU(d, p + 3 * n));
    FloatVec a4 = hn::Mul(wv[0], hn::LoadU(d, p + 4 * n)), a5 = hn::Mul(wv[0], hn::LoadU(d, p + 5 * n));
    FloatVec a6 = hn::Mul(wv[0], hn::LoadU(d, p + 6 * n)), a7 = hn::Mul(wv[0], hn::LoadU(d, p + 7 * n));
    (ShiftedTap<R, K + 1>(a0, a1, a2, a3, a4, a5, a6, a7, wv, p, c), ...);
    StoreBlock(a0, a1, a2, a3, a4, a5, a6, a7, j, count, out);
  }
}

// Whether w holds 2r + 1 weights, r from 1 to kMaxColumnRadius, that mirror bit for bit.
bool MirroredSmallKernel(const float* w, int64_t taps) {
  if (taps < 3 || taps > 2 * kMaxColumnRadius + 1 || taps % 2 == 0) return false;
  for (int64_t k = 0; k < taps / 2; ++k)
    if (std::memcmp(&w[k], &w[taps - 1 - k], sizeof(float)) != 0) return false;
  return true;
}

bool BlurShiftedRowTarget(const float* row, const float* copy, const float* w, int64_t taps, int64_t count,
                          uint8_t* out) {
  if (!MirroredSmallKernel(w, taps)) return false;
  switch (taps / 2) {
    case 1: ShiftedRowOfRadius<1>(std::make_integer_sequence<int, 2>(), row, copy, w, count, out); break;
    case 2: ShiftedRowOfRadius<2>(std::make_integer_sequence<int, 4>(), row, copy, w, count, out); break;
    case 3: ShiftedRowOfRadius<3>(std::make_integer_sequence<int, 6>(), row, copy, w, count, out); break;
    case 4: ShiftedRowOfRadius<4>(std::make_integer_sequence<int, 8>(), row, copy, w, count, out); break;
    case 5: ShiftedRowOfRadius<5>(std::make_integer_sequence<int, 10>(), row, copy, w, count, out); break;
    default: ShiftedRowOfRadius<6>(std::make_integer_sequence<int, 12>(), row, copy, w, count, out); break;
  }
  return true;
}

// One input row of the column sums (input row i, U = i mod (2R + 1)): its products with the
// weights 0..R, each added to the two outputs that take it (outputs i - k and i - 2R + k,
// whose sums live in slots (U - k) and (U - 2R + k) mod 2R + 1), output i starting at its
// first product (0 + w × v = w × v for w × v >= 0). Every output gets one tap per input row,
// so each sum grows in ascending tap order.
template <int R, int U, int K>
HWY_INLINE void ColumnTaps(FloatVec (&acc)[2 * R + 1], const float* w, FloatVec x) {
  if constexpr (K <= R) {
    constexpr int kTaps = 2 * R + 1;
    const FloatTag d;
    const FloatVec product = hn::Mul(x, hn::Load(d, w + K * static_cast<int64_t>(hn::Lanes(d))));
    constexpr int first = ((U - K) % kTaps + kTaps) % kTaps;
    acc[first] = K == 0 ? product : hn::Add(acc[first], product);
    if constexpr (K < R) {
      constexpr int second = ((U - 2 * R + K) % kTaps + kTaps) % kTaps;
      // Odd taps add through the multipliers, as product × 1 + sum: one rounding of the same
      // exact sum, and the adders, which also convert, get fewer additions.
      if constexpr (K % 2 == 1) {
        acc[second] = hn::MulAdd(product, hn::Set(d, 1.0f), acc[second]);
      } else {
        acc[second] = hn::Add(acc[second], product);
      }
    }
    ColumnTaps<R, U, K + 1>(acc, w, x);
  }
}

// Sums to Lanes bytes, or to the first count of them.
template <bool kFull>
HWY_INLINE void StoreRoundedColumns(FloatVec sum, int64_t count, uint8_t* out) {
  const FloatTag d;
  const hn::Rebind<uint8_t, FloatTag> du8;
#if HWY_TARGET == HWY_AVX2
  if constexpr (kFull) {
    // Each pack works within 128-bit halves: bytes 0..3 of either half hold its four sums.
    const __m256i words = _mm256_packs_epi32(Rounded(sum).raw, Rounded(sum).raw);
    const __m256i bytes = _mm256_packus_epi16(words, words);
    const __m256i order = _mm256_setr_epi32(0, 4, 0, 0, 0, 0, 0, 0);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out),
                     _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(bytes, order)));
    return;
  }
#endif
  const auto bytes = hn::DemoteTo(du8, Rounded(sum));
  if constexpr (kFull) {
    hn::StoreU(bytes, du8, out);
  } else {
    HWY_ALIGN uint8_t part[HWY_MAX_BYTES / sizeof(float)];
    hn::Store(bytes, du8, part);
    for (int64_t i = 0; i < count; ++i) out[i] = part[i];
  }
  (void)d;
}

// Input row i of one vector of columns (U = i mod 2R + 1 fixes the slots); output i - 2R
// has then had its last tap and is stored.
template <int R, int U, bool kFull>
HWY_INLINE void ColumnStep(FloatVec (&acc)[2 * R + 1], const float* w, const uint8_t*& from, int64_t in_stride,
                           int64_t i, int64_t columns, uint8_t* out, int64_t& out_at, int64_t out_stride) {
  const FloatTag d;
  const hn::RebindToSigned<FloatTag> di;
  const hn::Rebind<uint8_t, FloatTag> du8;
  FloatVec x;
  if constexpr (kFull) {
    x = hn::ConvertTo(d, hn::PromoteTo(di, hn::LoadU(du8, from)));
  } else {
    HWY_ALIGN uint8_t part[HWY_MAX_BYTES / sizeof(float)] = {};
    for (int64_t j = 0; j < columns; ++j) part[j] = from[j];
    x = hn::ConvertTo(d, hn::PromoteTo(di, hn::Load(du8, part)));
  }
  from += in_stride;
  ColumnTaps<R, U, 0>(acc, w, x);
  // out_at addresses output row i - 2R once that row exists.
  if (i >= 2 * R) {
    StoreRoundedColumns<kFull>(acc[(U + 1) % (2 * R + 1)], columns, out + out_at);
    out_at += out_stride;
  }
}

// Input rows [begin, end) of one vector of columns, begin a multiple of 2R + 1; the sums
// in flight carried in and out through state.
template <int R, bool kFull, int... U>
HWY_INLINE void ColumnRows(std::integer_sequence<int, U...>, float* state, bool fresh, const float* w,
                           const uint8_t* in, int64_t in_stride, int64_t begin, int64_t end, int64_t columns,
                           uint8_t* out, int64_t out_stride) {
  constexpr int kTaps = 2 * R + 1;
  const FloatTag d;
  const int64_t n = static_cast<int64_t>(hn::Lanes(d));
  // Every index into the sums is a constant (no loops over them), so that they stay in
  // registers. Slots of outputs before the first are summed but never stored.
  FloatVec acc[kTaps];
  ((acc[U] = fresh ? hn::Zero(d) : hn::LoadU(d, state + U * n)), ...);
  // The rows read and written advance by their strides, step by step.
  const uint8_t* from = in + begin * in_stride;
  int64_t out_at = std::max<int64_t>(0, begin - 2 * R) * out_stride;
  for (int64_t base = begin; base < end; base += kTaps) {
    // One step per slot pattern, the last group cut at `end`.
    (void)((base + U < end
                ? (ColumnStep<R, U, kFull>(acc, w, from, in_stride, base + U, columns, out, out_at, out_stride), true)
                : false) &&
           ...);
  }
  (hn::StoreU(acc[U], d, state + U * n), ...);
}

// The input rows in chunks, each chunk swept over every vector of columns in turn: the
// chunk's rows stay in the first-level cache from one vector of columns to the next.
template <int R>
void ColumnsTarget(const uint8_t* in, int64_t in_stride, const float* w, int64_t rows, int64_t count, uint8_t* out,
                   int64_t out_stride) {
  constexpr int kTaps = 2 * R + 1;
  constexpr int64_t kChunk = 4 * kTaps;
  const FloatTag d;
  const int64_t n = static_cast<int64_t>(hn::Lanes(d));
  const int64_t vectors = (count + n - 1) / n;
  const int64_t total = rows + 2 * R;  // input rows
  std::vector<float> state(static_cast<size_t>(vectors * kTaps * n));
  // The weights 0..R, each in a whole vector: read by the multiplications themselves, not
  // broadcast anew at every row (there are no registers to spare for them).
  HWY_ALIGN float weights[(kMaxColumnRadius + 1) * HWY_MAX_BYTES / sizeof(float)];
  for (int k = 0; k <= R; ++k) hn::Store(hn::Set(d, w[k]), d, weights + k * n);
  w = weights;
  const auto slots = std::make_integer_sequence<int, kTaps>();
  for (int64_t begin = 0; begin < total; begin += kChunk) {
    const int64_t end = std::min(total, begin + kChunk);
    for (int64_t v = 0; v < vectors; ++v) {
      const int64_t x0 = v * n;
      const int64_t columns = std::min(n, count - x0);
      float* carried = state.data() + v * kTaps * n;
      if (columns == n) {
        ColumnRows<R, true>(slots, carried, begin == 0, w, in + x0, in_stride, begin, end, columns, out + x0,
                            out_stride);
      } else {
        ColumnRows<R, false>(slots, carried, begin == 0, w, in + x0, in_stride, begin, end, columns, out + x0,
                             out_stride);
      }
    }
  }
}

bool BlurColumnsTarget(const uint8_t* in, int64_t in_stride, const float* w, int64_t taps, int64_t rows,
                       int64_t count, uint8_t* out, int64_t out_stride) {
  if (!MirroredSmallKernel(w, taps)) return false;
  if (rows <= 0 || count <= 0) return true;
  switch (taps / 2) {
    case 1: ColumnsTarget<1>(in, in_stride, w, rows, count, out, out_stride); break;
    case 2: ColumnsTarget<2>(in, in_stride, w, rows, count, out, out_stride); break;
    case 3: ColumnsTarget<3>(in, in_stride, w, rows, count, out, out_stride); break;
    case 4: ColumnsTarget<4>(in, in_stride, w, rows, count, out, out_stride); break;
    case 5: ColumnsTarget<5>(in, in_stride, w, rows, count, out, out_stride); break;
    default: ColumnsTarget<6>(in, in_stride, w, rows, count, out, out_stride); break;
  }
  return true;
}

void WidenBytesTarget(const uint8_t* bytes, int64_t count, float* out, float* copy) {
  const FloatTag d;
  const hn::RebindToSigned<FloatTag> di;
  const hn::Rebind<uint8_t, FloatTag> du8;
  const int64_t n = static_cast<int64_t>(hn::Lanes(d));
  int64_t j = 0;
  if (copy != nullptr) {
    // Whole vectors stored on vector boundaries of out (a store across two cache lines costs
    // about twice as much), the floats before the first boundary one by one.
    for (; j < count && reinterpret_cast<uintptr_t>(out + j) % (static_cast<uintptr_t>(n) * sizeof(float)) != 0; ++j)
      out[j] = copy[j] = static_cast<float>(bytes[j]);
    for (; j + n <= count; j += n) {
      const FloatVec v = hn::ConvertTo(d, hn::PromoteTo(di, hn::LoadU(du8, bytes + j)));
      hn::StoreU(v, d, out + j);
      hn::StoreU(v, d, copy + j);
    }
    for (; j < count; ++j) out[j] = copy[j] = static_cast<float>(bytes[j]);
    return;
  }
  for (; j + n <= count; j += n) hn::StoreU(hn::ConvertTo(d, hn::PromoteTo(di, hn::LoadU(du8, bytes + j))), d, out + j);
  for (; j < count; ++j) out[j] = static_cast<float>(bytes[j]);
}

}  // namespace HWY_NAMESPACE
}  // namespace Qor
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace Qor {
namespace {

using BlurRowFunction = void (*)(const float* const*, const float* const*, const float*, int64_t, int64_t, uint8_t*);
using WidenBytesFunction = void (*)(const uint8_t*, int64_t, float*, float*);
using BlurColumnsFunction = bool (*)(const uint8_t*, int64_t, const float*, int64_t, int64_t, int64_t, uint8_t*,
                                     int64_t);

using BlurShiftedRowFunction = bool (*)(const float*, const float*, const float*, int64_t, int64_t, uint8_t*);

struct RowFunctions {
  BlurRowFunction blur_row;
  BlurShiftedRowFunction blur_shifted_row;
  WidenBytesFunction widen_bytes;
  BlurColumnsFunction blur_columns;
};

// Chosen once per process.
RowFunctions Chosen() {
#if FXBASE_SIMD_X86 && HWY_STATIC_TARGET != HWY_AVX2
  if (fxbase::ProcessorRunsAvx2Target())
    return {N_AVX2::BlurRowTarget, N_AVX2::BlurShiftedRowTarget, N_AVX2::WidenBytesTarget, N_AVX2::BlurColumnsTarget};
#endif
  return {HWY_STATIC_DISPATCH(BlurRowTarget), HWY_STATIC_DISPATCH(BlurShiftedRowTarget),
          HWY_STATIC_DISPATCH(WidenBytesTarget),
          HWY_STATIC_DISPATCH(BlurColumnsTarget)};
}

const RowFunctions& Functions() {
  static const RowFunctions functions = Chosen();
  return functions;
}

}  // namespace

void BlurRow(const float* const* rows, const float* w, int64_t taps, int64_t count, uint8_t* out,
             const float* const* odd_rows) {
  Functions().blur_row(rows, odd_rows != nullptr ? odd_rows : rows, w, taps, count, out);
}

bool BlurShiftedRow(const float* row, const float* w, int64_t taps, int64_t count, uint8_t* out, const float* copy) {
  return Functions().blur_shifted_row(row, copy != nullptr ? copy : row, w, taps, count, out);
}

void WidenBytes(const uint8_t* bytes, int64_t count, float* out, float* copy) {
  Functions().widen_bytes(bytes, count, out, copy);
}

bool BlurColumns(const uint8_t* in, int64_t in_stride, const float* w, int64_t taps, int64_t rows, int64_t count,
                 uint8_t* out, int64_t out_stride) {
  return Functions().blur_columns(in, in_stride, w, taps, rows, count, out, out_stride);
}

}  // namespace Qor
#endif  // HWY_ONCE
