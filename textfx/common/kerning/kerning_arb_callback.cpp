// PF_Cmd_ARBITRARY_CALLBACK for "Kerning Data": new, dispose, copy, flatten and unflatten,
// interpolate and compare the per-pair floats. Text forms (print, scan) are not offered.
#include <algorithm>
#include <cstring>

#include "textfx/common/entry/handlers.h"
#include "textfx/common/kerning/kerning_data.h"

namespace Qor {
namespace {

constexpr std::uint64_t kFloatBytes = 4;

// A handle made here and given to the host only on success; disposed on every other path.
class NewValue {
 public:
  explicit NewValue(const PF_InData* in_data) : utils_(in_data->utils) {}
  ~NewValue() {
    if (handle_ != nullptr) utils_->host_dispose_handle(handle_);
  }
  NewValue(const NewValue&) = delete;
  NewValue& operator=(const NewValue&) = delete;

  // count floats, contents to be written; count 0 gives the default (one 0).
  PF_Err Make(const PF_InData* in_data, std::uint64_t count) {
    if (count == 0) return KerningData::NewDefault(in_data, &handle_);
    std::uint64_t bytes = 0;
    if (__builtin_mul_overflow(count, kFloatBytes, &bytes)) return PF_Err_OUT_OF_MEMORY;
    return MakeBytes(bytes);
  }
  // Exactly bytes bytes (an empty value stays empty), contents to be written.
  PF_Err MakeBytes(std::uint64_t bytes) {
    handle_ = utils_->host_new_handle(bytes);
    return handle_ != nullptr ? PF_Err_NONE : PF_Err_OUT_OF_MEMORY;
  }
  PF_Handle get() const { return handle_; }
  void GiveTo(PF_Handle* out) {
    *out = handle_;
    handle_ = nullptr;
  }

 private:
  const PF_UtilCallbacks* utils_;
  PF_Handle handle_ = nullptr;
};

// The copy has the source's size to the byte; a missing source gives the default.
PF_Err Copy(const PF_InData* in_data, PF_Handle source, PF_Handle* out) {
  if (source == nullptr) return KerningData::NewDefault(in_data, out);
  KerningLock from(in_data, source);
  if (from.failed()) return PF_Err_OUT_OF_MEMORY;
  const std::uint64_t bytes = from.Bytes();
  NewValue value(in_data);
  if (PF_Err err = value.MakeBytes(bytes)) return err;
  if (bytes > 0) {
    KerningLock to(in_data, value.get());
    if (to.Values() == nullptr) return PF_Err_OUT_OF_MEMORY;
    std::memcpy(to.Values(), from.Values(), static_cast<std::size_t>(bytes));
  }
  value.GiveTo(out);
  return PF_Err_NONE;
}

PF_Err Flatten(const PF_InData* in_data, PF_Handle handle, A_u_long buf_size, void* buffer) {
  if (handle == nullptr || (buffer == nullptr && buf_size > 0)) return PF_Err_INTERNAL_STRUCT_DAMAGED;
  if (buf_size != in_data->utils->host_get_handle_size(handle)) return PF_Err_INTERNAL_STRUCT_DAMAGED;
  KerningLock lock(in_data, handle);
  if (lock.Values() == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  auto* out = static_cast<unsigned char*>(buffer);
  const std::uint64_t count = lock.Data().Count();
  WriteKerningFlat(lock.Values(), count, out);
  // A size that is not whole floats has a tail no float owns: it is stored as zeros.
  std::fill(out + count * kFloatBytes, out + buf_size, static_cast<unsigned char>(0));
  return PF_Err_NONE;
}

PF_Err Unflatten(const PF_InData* in_data, A_u_long buf_size, const void* buffer, PF_Handle* out) {
  if (out == nullptr || (buffer == nullptr && buf_size > 0)) return PF_Err_INTERNAL_STRUCT_DAMAGED;
  // The value keeps the stored size; its whole floats are read and a tail of 1 to 3 bytes
  // that no float owns is zero.
  const std::uint64_t count = buf_size / kFloatBytes;
  NewValue value(in_data);
  if (PF_Err err = value.MakeBytes(buf_size)) return err;
  if (buf_size > 0) {
    KerningLock lock(in_data, value.get());
    if (lock.Values() == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
    ReadKerningFlat(static_cast<const unsigned char*>(buffer), count, lock.Values());
    auto* tail = reinterpret_cast<unsigned char*>(lock.Values()) + count * kFloatBytes;
    std::fill(tail, tail + (buf_size - count * kFloatBytes), static_cast<unsigned char>(0));
  }
  value.GiveTo(out);
  return PF_Err_NONE;
}

// Element-wise (1 − t)·left + t·right; the unmatched tail of the longer side is scaled by its
// weight; with one side empty the result is a copy of the other.
PF_Err Interpolate(const PF_InData* in_data, PF_Handle left, PF_Handle right, double t, PF_Handle* out) {
  KerningLock l(in_data, left);
  KerningLock r(in_data, right);
  if (l.failed() || r.failed()) return PF_Err_OUT_OF_MEMORY;
  const std::uint64_t nl = l.Data().Count();
  const std::uint64_t nr = r.Data().Count();
  if (nl == 0 || nr == 0) {
    l.Unlock();
    r.Unlock();
    return Copy(in_data, nl > 0 ? left : right, out);
  }
  const std::uint64_t n = std::max(nl, nr);
  NewValue value(in_data);
  if (PF_Err err = value.Make(in_data, n)) return err;
  KerningLock lock(in_data, value.get());
  float* v = lock.Values();
  if (v == nullptr) return PF_Err_OUT_OF_MEMORY;
  const float tf = static_cast<float>(t);
  for (std::uint64_t i = 0; i < n; ++i) {
    const float a = i < nl ? l.Values()[i] : 0.0f;
    const float b = i < nr ? r.Values()[i] : 0.0f;
    v[i] = (1.0f - tf) * a + tf * b;
  }
  lock.Unlock();
  value.GiveTo(out);
  return PF_Err_NONE;
}

// Orders two values by the sums of their floats (a missing side sums to 0).
PF_Err Compare(const PF_InData* in_data, PF_Handle a, PF_Handle b, PF_ArbCompareResult* result) {
  if (result == nullptr) return PF_Err_INTERNAL_STRUCT_DAMAGED;
  KerningLock la(in_data, a);
  KerningLock lb(in_data, b);
  if (la.failed() || lb.failed()) return PF_Err_UNRECOGNIZED_PARAM_TYPE;
  auto sum = [](const KerningData& d) {
    double s = 0;
    for (std::uint64_t i = 0; i < d.Count(); ++i) s += d.ValueAt(static_cast<std::int64_t>(i));
    return s;
  };
  const double sa = sum(la.Data());
  const double sb = sum(lb.Data());
  *result = sa > sb ? PF_ArbCompare_MORE : sa < sb ? PF_ArbCompare_LESS : PF_ArbCompare_EQUAL;
  return PF_Err_NONE;
}

}  // namespace

PF_Err KerningArbCallback(PF_InData* in_data, PF_OutData*, PF_ParamDef*[], PF_LayerDef*,
                          PF_ArbParamsExtra* extra) {
  if (extra == nullptr || in_data->utils == nullptr) return PF_Err_INTERNAL_STRUCT_DAMAGED;
  const bool ours = IsKerningRefcon(extra->refconPV);
  switch (extra->which_function) {
    case PF_Arbitrary_NEW_FUNC:
      if (!ours || extra->u.new_func_params.arbPH == nullptr) return PF_Err_INTERNAL_STRUCT_DAMAGED;
      return KerningData::NewDefault(in_data, extra->u.new_func_params.arbPH);
    case PF_Arbitrary_DISPOSE_FUNC:
      if (!ours) return PF_Err_INTERNAL_STRUCT_DAMAGED;
      if (extra->u.dispose_func_params.arbH != nullptr)
        in_data->utils->host_dispose_handle(extra->u.dispose_func_params.arbH);
      return PF_Err_NONE;
    case PF_Arbitrary_COPY_FUNC:
      // A foreign value is not ours to copy; the host keeps what it had.
      if (!ours) return PF_Err_NONE;
      if (extra->u.copy_func_params.dst_arbPH == nullptr) return PF_Err_INTERNAL_STRUCT_DAMAGED;
      return Copy(in_data, extra->u.copy_func_params.src_arbH, extra->u.copy_func_params.dst_arbPH);
    case PF_Arbitrary_FLAT_SIZE_FUNC: {
      const auto& p = extra->u.flat_size_func_params;
      if (!ours || p.flat_data_sizePLu == nullptr) return PF_Err_INTERNAL_STRUCT_DAMAGED;
      const std::uint64_t size = p.arbH != nullptr ? in_data->utils->host_get_handle_size(p.arbH) : 0;
      if (size > 0xFFFFFFFFu) return PF_Err_INTERNAL_STRUCT_DAMAGED;
      *p.flat_data_sizePLu = static_cast<A_u_long>(size);
      return PF_Err_NONE;
    }
    case PF_Arbitrary_FLATTEN_FUNC: {
      const auto& p = extra->u.flatten_func_params;
      if (!ours) return PF_Err_INTERNAL_STRUCT_DAMAGED;
      return Flatten(in_data, p.arbH, p.buf_sizeLu, p.flat_dataPV);
    }
    case PF_Arbitrary_UNFLATTEN_FUNC: {
      const auto& p = extra->u.unflatten_func_params;
      if (!ours) return PF_Err_INTERNAL_STRUCT_DAMAGED;
      return Unflatten(in_data, p.buf_sizeLu, p.flat_dataPV, p.arbPH);
    }
    case PF_Arbitrary_INTERP_FUNC: {
      const auto& p = extra->u.interp_func_params;
      if (!ours) return PF_Err_NONE;
      if (p.interpPH == nullptr) return PF_Err_INTERNAL_STRUCT_DAMAGED;
      return Interpolate(in_data, p.left_arbH, p.right_arbH, p.tF, p.interpPH);
    }
    case PF_Arbitrary_COMPARE_FUNC: {
      const auto& p = extra->u.compare_func_params;
      return Compare(in_data, p.a_arbH, p.b_arbH, p.compareP);
    }
    case PF_Arbitrary_PRINT_SIZE_FUNC:
    case PF_Arbitrary_PRINT_FUNC:
      return PF_Err_INVALID_CALLBACK;
    case PF_Arbitrary_SCAN_FUNC:
      return PF_Err_CANNOT_PARSE_KEYFRAME_TEXT;
    default:
      return PF_Err_INTERNAL_STRUCT_DAMAGED;
  }
}

}  // namespace Qor
