// The ANSI maths and string callbacks (in_data->utils->ansi): the C library's own functions.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "host/host_state.h"

namespace host {

void InstallAnsiCallbacks(PF_UtilCallbacks& utils) {
  PF_ANSICallbacks& a = utils.ansi;
  a.atan = [](PF_FpLong x) { return std::atan(x); };
  a.atan2 = [](PF_FpLong y, PF_FpLong x) { return std::atan2(y, x); };
  a.ceil = [](PF_FpLong x) { return std::ceil(x); };
  a.cos = [](PF_FpLong x) { return std::cos(x); };
  a.exp = [](PF_FpLong x) { return std::exp(x); };
  a.fabs = [](PF_FpLong x) { return std::fabs(x); };
  a.floor = [](PF_FpLong x) { return std::floor(x); };
  a.fmod = [](PF_FpLong x, PF_FpLong y) { return std::fmod(x, y); };
  a.hypot = [](PF_FpLong x, PF_FpLong y) { return std::hypot(x, y); };
  a.log = [](PF_FpLong x) { return std::log(x); };
  a.log10 = [](PF_FpLong x) { return std::log10(x); };
  a.pow = [](PF_FpLong x, PF_FpLong y) { return std::pow(x, y); };
  a.sin = [](PF_FpLong x) { return std::sin(x); };
  a.sqrt = [](PF_FpLong x) { return std::sqrt(x); };
  a.tan = [](PF_FpLong x) { return std::tan(x); };
  a.sprintf = std::sprintf;
  a.strcpy = std::strcpy;
  a.asin = [](PF_FpLong x) { return std::asin(x); };
  a.acos = [](PF_FpLong x) { return std::acos(x); };
}

}  // namespace host
