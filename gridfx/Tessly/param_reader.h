// Reading Tessly's parameters at one time: each value is checked out, read and checked in
// again at once. The first refusal is kept and every later read gives 0, so a list of reads
// needs one check at its end. Lengths are scaled by the render's downsampling here too.
#pragma once

#include <cstdint>

#include "hostapi/pf_effect.h"

namespace gridfx::tessly {

class param_reader {
 public:
  param_reader(PF_InData* in_data, A_long time) : in_data_(in_data), time_(time) {}

  PF_Err err() const { return err_; }

  A_long slider(int index);       // integer slider
  A_long popup(int index);        // 1-based
  bool checkbox(int index);
  double percent(int index);      // 16.16 0..65536 as 0..100
  double angle(int index);        // degrees
  double float_value(int index);  // float slider
  PF_Pixel color(int index);
  void point(int index, double* x, double* y);  // pixels

 private:
  bool read(int index, PF_ParamDef* def);

  PF_InData* in_data_;
  A_long time_;
  PF_Err err_ = PF_Err_NONE;
};

// A length in pixels at full resolution scaled by a downsample factor num / den: in 64-bit
// integers, saturated to 32 bits, or in doubles. A zero denominator counts as 1.
int32_t scale_int_length(int64_t value, const PF_RationalScale& scale);
double scale_length(double value, const PF_RationalScale& scale);

}  // namespace gridfx::tessly
