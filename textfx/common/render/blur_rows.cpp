// Highway's foreach_target includes this file once per target; the HWY_ONCE part at the
// end holds the dispatching entries. Products and sums stay separate operations (no fused
// multiply-add), so every target gives the scalar rule's bits.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "textfx/common/render/blur_rows.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "textfx/common/render/blur_rows.h"

HWY_BEFORE_NAMESPACE();
namespace Qor {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

void SumWeightedRowsTarget(const float* const* rows, const float* w, int64_t taps, int64_t count, float* sums) {
  const hn::ScalableTag<float> d;
  const int64_t n = static_cast<int64_t>(hn::Lanes(d));
  // Four vectors of sums stay in registers over every tap.
  for (int64_t j = 0; j < count; j += 4 * n) {
    auto a0 = hn::Zero(d), a1 = hn::Zero(d), a2 = hn::Zero(d), a3 = hn::Zero(d);
    for (int64_t k = 0; k < taps; ++k) {
      const auto wk = hn::Set(d, w[k]);
      const float* p = rows[k] + j;
      a0 = hn::Add(a0, hn::Mul(wk, hn::LoadU(d, p)));
      a1 = hn::Add(a1, hn::Mul(wk, hn::LoadU(d, p + n)));
      a2 = hn::Add(a2, hn::Mul(wk, hn::LoadU(d, p + 2 * n)));
      a3 = hn::Add(a3, hn::Mul(wk, hn::LoadU(d, p + 3 * n)));
    }
    hn::StoreU(a0, d, sums + j);
    hn::StoreU(a1, d, sums + j + n);
    hn::StoreU(a2, d, sums + j + 2 * n);
    hn::StoreU(a3, d, sums + j + 3 * n);
  }
}

void RoundSumsToBytesTarget(const float* sums, int64_t count, uint8_t* out) {
  const hn::ScalableTag<float> d;
  const hn::RebindToSigned<decltype(d)> di;
  const hn::Rebind<uint8_t, decltype(d)> du8;
  const int64_t n = static_cast<int64_t>(hn::Lanes(d));
  const auto half = hn::Set(d, 0.5f);
  const auto top = hn::Set(d, 255.0f);
  int64_t j = 0;
  for (; j + n <= count; j += n) {
    const auto v = hn::Min(hn::Add(hn::LoadU(d, sums + j), half), top);
    hn::StoreU(hn::DemoteTo(du8, hn::ConvertTo(di, v)), du8, out + j);
  }
  for (; j < count; ++j) {
    const float v = sums[j] + 0.5f;
    out[j] = v >= 255.0f ? uint8_t{255} : static_cast<uint8_t>(v);
  }
}

void WidenBytesTarget(const uint8_t* bytes, int64_t count, float* out) {
  const hn::ScalableTag<float> d;
  const hn::RebindToSigned<decltype(d)> di;
  const hn::Rebind<uint8_t, decltype(d)> du8;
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

HWY_EXPORT(SumWeightedRowsTarget);
HWY_EXPORT(RoundSumsToBytesTarget);
HWY_EXPORT(WidenBytesTarget);

void SumWeightedRows(const float* const* rows, const float* w, int64_t taps, int64_t count, float* sums) {
  HWY_DYNAMIC_DISPATCH(SumWeightedRowsTarget)(rows, w, taps, count, sums);
}

void RoundSumsToBytes(const float* sums, int64_t count, uint8_t* out) {
  HWY_DYNAMIC_DISPATCH(RoundSumsToBytesTarget)(sums, count, out);
}

void WidenBytes(const uint8_t* bytes, int64_t count, float* out) {
  HWY_DYNAMIC_DISPATCH(WidenBytesTarget)(bytes, count, out);
}

}  // namespace Qor
#endif  // HWY_ONCE
