// Parameter reads at a time.
#include "gridfx/Tessly/param_reader.h"

#include <limits>

#include "gridfx/common/param_checkout.h"

namespace gridfx::tessly {

// The error is sticky: after one failure no further checkout is tried, and *def is left unwritten,
// so callers must test the result before they use it.
bool param_reader::read(int index, PF_ParamDef* def) {
  if (err_ != PF_Err_NONE) return false;
  // The checkout lives for this call alone; the caller works on the copy placed in *def.
  param_checkout checkout(in_data_);
  err_ = checkout.checkout(index, time_);
  if (err_ != PF_Err_NONE) return false;
  *def = checkout.def();
  return true;
}

A_long param_reader::slider(int index) {
  PF_ParamDef d;
  return read(index, &d) ? d.u.sd.value : 0;
}

// A failed read gives 0, which lies outside the 1-based choices.
A_long param_reader::popup(int index) {
  PF_ParamDef d;
  return read(index, &d) ? d.u.pd.value : 0;
}

bool param_reader::checkbox(int index) {
  PF_ParamDef d;
  return read(index, &d) && d.u.bd.value != 0;
}

double param_reader::percent(int index) {
  PF_ParamDef d;
  return read(index, &d) ? d.u.fd.value * 100.0 / 65536.0 : 0;
}

double param_reader::angle(int index) {
  PF_ParamDef d;
  return read(index, &d) ? d.u.ad.value / 65536.0 : 0;
}

double param_reader::float_value(int index) {
  PF_ParamDef d;
  return read(index, &d) ? d.u.fs_d.value : 0;
}

PF_Pixel param_reader::color(int index) {
  PF_ParamDef d;
  return read(index, &d) ? d.u.cd.value : PF_Pixel{0, 0, 0, 0};
}

// Both outputs are written even when the read fails, so the caller never sees them uninitialised.
void param_reader::point(int index, double* x, double* y) {
  PF_ParamDef d;
  const bool ok = read(index, &d);
  *x = ok ? d.u.td.x_value / 65536.0 : 0;
  *y = ok ? d.u.td.y_value / 65536.0 : 0;
}

int32_t scale_int_length(int64_t value, const PF_RationalScale& scale) {
  const int64_t den = scale.den == 0 ? 1 : static_cast<int64_t>(scale.den);
  // Multiplying first keeps the precision: 5 at 1/2 is 5 / 2 = 2, where dividing first would give
  // 0. The division cuts toward zero, so -5 gives -2.
  const int64_t scaled = value * static_cast<int64_t>(scale.num) / den;
  if (scaled > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (scaled < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(scaled);
}

// Keeps the fraction that scale_int_length drops: 5 at 1/2 is 2.5.
double scale_length(double value, const PF_RationalScale& scale) {
  return value * static_cast<double>(scale.num) / static_cast<double>(scale.den == 0 ? 1 : scale.den);
}

}  // namespace gridfx::tessly
