// ParamRegistrar: how the image tools add their parameters at PARAMS_SETUP, one zeroed
// definition at a time, named through the host's string copy. The first failed add ends
// the list: later adders do nothing and Result() keeps that error.
#pragma once

#include <cstdint>

#include "hostapi/pf_effect.h"

// v (whole units) as 16.16.
constexpr PF_Fixed WholeToFixed(A_long v) { return static_cast<PF_Fixed>(static_cast<std::int64_t>(v) * 65536); }

class ParamRegistrar {
 public:
  explicit ParamRegistrar(PF_InData* in_data) : in_data_(in_data) {}

  // PF_Err_NONE while every add succeeded, else the first failure.
  PF_Err Result() const { return err_; }

  // Default: the effect's own layer.
  void Layer(const char* name, A_long id, A_long flags = 0, A_long ui_flags = 0);
  // No default path.
  void Path(const char* name, A_long id);
  void Checkbox(const char* name, A_long id, bool on, A_long flags);
  // items: "|"-separated; dflt counts from 1.
  void Popup(const char* name, A_long id, A_short count, const char* items, A_short dflt, A_long flags,
             A_long ui_flags = 0);
  // Ranges and default in whole units.
  void Fixed(const char* name, A_long id, A_long valid_min, A_long valid_max, A_long slider_min, A_long slider_max,
             A_long dflt, A_short precision, A_short display, A_long flags, A_long ui_flags = 0);
  void Color(const char* name, A_long id, PF_Pixel colour, A_long flags, A_long ui_flags = 0);
  // dflt in degrees 16.16.
  void Angle(const char* name, A_long id, PF_Fixed dflt, A_long flags, A_long ui_flags = 0);
  // Defaults in whole percent of the layer.
  void Point(const char* name, A_long id, A_long x_percent, A_long y_percent, A_long ui_flags, bool restrict_bounds);
  // A group start or end: only the name.
  void Group(PF_ParamType type, const char* name, A_long id);

 private:
  PF_ParamDef& Begin(PF_ParamType type, const char* name, A_long id, A_long flags = 0, A_long ui_flags = 0);
  void Add();

  PF_InData* in_data_;
  PF_ParamDef def_{};
  PF_Err err_ = PF_Err_NONE;
};
