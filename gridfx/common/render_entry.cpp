// The grid generators' render entry.
#include "gridfx/common/render_entry.h"

#include <cmath>

#include "gridfx/common/host_math.h"

namespace gridfx {

namespace {

constexpr double kMiB = 1048576.0;
// Sizes past this are refused before the host is asked (2^62 bytes).
constexpr double kLargestArena = 4611686018427387904.0;

// The locked arena handle; unlocked and disposed when the render entry leaves.
class arena_handle {
 public:
  explicit arena_handle(PF_UtilCallbacks* utils) : utils_(utils) {}
  ~arena_handle() {
    if (data_ != nullptr) utils_->host_unlock_handle(handle_);
    if (handle_ != nullptr) utils_->host_dispose_handle(handle_);
  }
  arena_handle(const arena_handle&) = delete;
  arena_handle& operator=(const arena_handle&) = delete;

  bool allocate(A_u_longlong size) {
    handle_ = utils_->host_new_handle(size);
    return handle_ != nullptr;
  }
  void* lock() {
    data_ = utils_->host_lock_handle(handle_);
    return data_;
  }

 private:
  PF_UtilCallbacks* utils_;
  PF_Handle handle_ = nullptr;
  void* data_ = nullptr;
};

}  // namespace

A_u_longlong arena_size(const PF_InData* in_data, double estimate) {
  if (std::isnan(estimate)) return 0;
  if (estimate < 0) estimate = 0;
  const double units = (estimate + kMiB) / kMiB;
  const double whole = host_ceil(in_data, units);
  const double size = whole * kMiB;
  if (!(size <= kLargestArena)) return 0;
  return static_cast<A_u_longlong>(size);
}

PF_Err render_entry(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output,
                    double estimate, make_grid_func make) {
  if (in_data == nullptr || in_data->utils == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  const A_u_longlong size = arena_size(in_data, estimate);
  if (size == 0) return PF_Err_OUT_OF_MEMORY;
  arena_handle handle(in_data->utils);
  if (!handle.allocate(size)) return PF_Err_OUT_OF_MEMORY;
  void* data = handle.lock();
  if (data == nullptr) return PF_Err_OUT_OF_MEMORY;
  // Declared after the handle: the objects' destructors run before it is disposed.
  arena_record arena(data, static_cast<size_t>(size));
  grid_base* grid = make(&arena);
  if (grid == nullptr) return PF_Err_OUT_OF_MEMORY;
  return grid->render(in_data, out_data, params, output);
}

}  // namespace gridfx
