// Highway's foreach_target includes this file once per target: AVX2 and the baseline the
// build targets. The HWY_ONCE part at the end picks one at run time from the processor's
// features (Highway's header-only operations; its library and the start-up work it does are
// not needed). Products and sums stay separate operations (no fused multiply-add), so
// every target gives the scalar rule's bits.
#if defined(__x86_64__) || defined(__i386__)
#define HWY_TARGETS (HWY_AVX2 | HWY_STATIC_TARGET)
#else
#define HWY_TARGETS HWY_STATIC_TARGET
#endif
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "textfx/common/render/blur_rows.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "textfx/common/render/blur_rows.h"

HWY_BEFORE_NAMESPACE();
namespace Qor {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using FloatTag = hn::ScalableTag<float>;
using FloatVec = hn::Vec<FloatTag>;

// sum + 0.5 truncated, held at 255, for sums of 0 or above.
HWY_INLINE hn::Vec<hn::RebindToSigned<FloatTag>> Rounded(FloatVec sum) {
  const FloatTag d;
  return hn::ConvertTo(hn::RebindToSigned<FloatTag>(), hn::Min(hn::Add(sum, hn::Set(d, 0.5f)), hn::Set(d, 255.0f)));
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

void BlurRowTarget(const float* const* rows, const float* w, int64_t taps, int64_t count, uint8_t* out) {
  const FloatTag d;
  const int64_t n = static_cast<int64_t>(hn::Lanes(d));
  // Eight vectors of sums stay in registers over every tap: enough independent additions
  // to keep both adders busy through their latency.
  for (int64_t j = 0; j < count; j += 8 * n) {
    auto a0 = hn::Zero(d), a1 = hn::Zero(d), a2 = hn::Zero(d), a3 = hn::Zero(d);
    auto a4 = hn::Zero(d), a5 = hn::Zero(d), a6 = hn::Zero(d), a7 = hn::Zero(d);
    for (int64_t k = 0; k < taps; ++k) {
      const auto wk = hn::Set(d, w[k]);
      const float* p = rows[k] + j;
      a0 = hn::Add(a0, hn::Mul(wk, hn::LoadU(d, p)));
      a1 = hn::Add(a1, hn::Mul(wk, hn::LoadU(d, p + n)));
      a2 = hn::Add(a2, hn::Mul(wk, hn::LoadU(d, p + 2 * n)));
      a3 = hn::Add(a3, hn::Mul(wk, hn::LoadU(d, p + 3 * n)));
      a4 = hn::Add(a4, hn::Mul(wk, hn::LoadU(d, p + 4 * n)));
      a5 = hn::Add(a5, hn::Mul(wk, hn::LoadU(d, p + 5 * n)));
      a6 = hn::Add(a6, hn::Mul(wk, hn::LoadU(d, p + 6 * n)));
      a7 = hn::Add(a7, hn::Mul(wk, hn::LoadU(d, p + 7 * n)));
    }
    if (j + 8 * n <= count) {
      StoreRounded4(a0, a1, a2, a3, out + j);
      StoreRounded4(a4, a5, a6, a7, out + j + 4 * n);
      continue;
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
}

void WidenBytesTarget(const uint8_t* bytes, int64_t count, float* out) {
  const FloatTag d;
  const hn::RebindToSigned<FloatTag> di;
  const hn::Rebind<uint8_t, FloatTag> du8;
  const int64_t n = static_cast<int64_t>(hn::Lanes(d));
  int64_t j = 0;
  for (; j + n <= count; j += n) hn::StoreU(hn::ConvertTo(d, hn::PromoteTo(di, hn::LoadU(du8, bytes + j))), d, out + j);
  for (; j < count; ++j) out[j] = static_cast<float>(bytes[j]);
}

}  // namespace HWY_NAMESPACE
}  // namespace Qor
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace Qor {
namespace {

using BlurRowFunction = void (*)(const float* const*, const float*, int64_t, int64_t, uint8_t*);
using WidenBytesFunction = void (*)(const uint8_t*, int64_t, float*);

struct RowFunctions {
  BlurRowFunction blur_row;
  WidenBytesFunction widen_bytes;
};

// Chosen once per process: Highway's AVX2 target asks for FMA, BMI2 and F16C besides AVX2
// (the code here uses none of them).
RowFunctions Chosen() {
#if defined(__x86_64__) || defined(__i386__)
#if HWY_STATIC_TARGET != HWY_AVX2
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") && __builtin_cpu_supports("bmi2") &&
      __builtin_cpu_supports("f16c")) {
    return {N_AVX2::BlurRowTarget, N_AVX2::WidenBytesTarget};
  }
#endif
#endif
  return {HWY_STATIC_DISPATCH(BlurRowTarget), HWY_STATIC_DISPATCH(WidenBytesTarget)};
}

const RowFunctions& Functions() {
  static const RowFunctions functions = Chosen();
  return functions;
}

}  // namespace

void BlurRow(const float* const* rows, const float* w, int64_t taps, int64_t count, uint8_t* out) {
  Functions().blur_row(rows, w, taps, count, out);
}

void WidenBytes(const uint8_t* bytes, int64_t count, float* out) { Functions().widen_bytes(bytes, count, out); }

}  // namespace Qor
#endif  // HWY_ONCE
