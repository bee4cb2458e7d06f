// The host's ANSI maths with the C library as fallback.
#include "gridfx/common/host_math.h"

#include <cmath>

namespace gridfx {

namespace {

// Calls the host's maths functions where they exist and the C library's otherwise. Each wrapper
// looks up the callback table through Ansi and then tests its own entry, so a host that supplies
// only some functions still gets those used. A null in_data or null utils selects the C library
// throughout.
const PF_ANSICallbacks* Ansi(const PF_InData* in_data) {
  return in_data != nullptr && in_data->utils != nullptr ? &in_data->utils->ansi : nullptr;
}

}  // namespace

double host_sin(const PF_InData* in_data, double radians) {
  const PF_ANSICallbacks* a = Ansi(in_data);
  // Both tests are needed: the table can be present while this entry is null.
  return a != nullptr && a->sin != nullptr ? a->sin(radians) : std::sin(radians);
}

double host_cos(const PF_InData* in_data, double radians) {
  const PF_ANSICallbacks* a = Ansi(in_data);
  return a != nullptr && a->cos != nullptr ? a->cos(radians) : std::cos(radians);
}

double host_exp(const PF_InData* in_data, double x) {
  const PF_ANSICallbacks* a = Ansi(in_data);
  return a != nullptr && a->exp != nullptr ? a->exp(x) : std::exp(x);
}

double host_atan2(const PF_InData* in_data, double y, double x) {
  const PF_ANSICallbacks* a = Ansi(in_data);
  // The order is y first, as in the C library: y = 1, x = 0 gives pi / 2.
  return a != nullptr && a->atan2 != nullptr ? a->atan2(y, x) : std::atan2(y, x);
}

double host_hypot(const PF_InData* in_data, double x, double y) {
  const PF_ANSICallbacks* a = Ansi(in_data);
  return a != nullptr && a->hypot != nullptr ? a->hypot(x, y) : std::hypot(x, y);
}

double host_ceil(const PF_InData* in_data, double x) {
  const PF_ANSICallbacks* a = Ansi(in_data);
  return a != nullptr && a->ceil != nullptr ? a->ceil(x) : std::ceil(x);
}

}  // namespace gridfx
