// A grid generator's parameter list declared as data: one row a parameter, the builders that
// make the rows, and the parameter setup that turns the rows into the host's definitions.
#pragma once

#include <span>

#include "hostapi/pf_effect.h"

namespace gridfx {

// One row. Ranges and defaults are in the parameter's own units: integers for sliders, 16.16
// for fixed sliders (0..65536 is 0..100 %), 1-based items for popups, 0/1 for check boxes.
// Points hold their default x and y in percent of the layer in lo and hi; colours their default
// packed as alpha, red, green, blue (one byte each, alpha high) in dephault.
struct param_row {
  PF_ParamType type;
  const char* name;  // for check boxes the label beside the box; their name is ""
  double lo, hi, dephault;
  A_long flags;
  const char* items;  // popup choices "a|b|c"
  int item_count;
};

inline constexpr A_long kRowCollapsed = PF_ParamFlag_START_COLLAPSED;

constexpr param_row group(const char* name) { return {PF_Param_GROUP_START, name, 0, 0, 0, kRowCollapsed, nullptr, 0}; }
constexpr param_row group_end() { return {PF_Param_GROUP_END, "", 0, 0, 0, 0, nullptr, 0}; }
constexpr param_row slider(const char* name, double lo, double hi, double dephault, A_long flags = kRowCollapsed) {
  return {PF_Param_SLIDER, name, lo, hi, dephault, flags, nullptr, 0};
}
// A fixed slider over 0..1 (0..65536) shown as percent; the default given in percent.
constexpr param_row percent(const char* name, double percent, A_long flags = kRowCollapsed) {
  return {PF_Param_FIX_SLIDER, name, 0, 65536.0, percent * 65536.0 / 100, flags, nullptr, 0};
}
constexpr param_row float_slider(const char* name, double lo, double hi, double dephault,
                                 A_long flags = kRowCollapsed) {
  return {PF_Param_FLOAT_SLIDER, name, lo, hi, dephault, flags, nullptr, 0};
}
constexpr param_row checkbox(const char* label, bool on, A_long flags) {
  return {PF_Param_CHECKBOX, label, 0, 1, on ? 1.0 : 0.0, flags, nullptr, 0};
}
constexpr param_row popup(const char* name, const char* items, int count, int dephault, A_long flags) {
  return {PF_Param_POPUP, name, 1, static_cast<double>(count), static_cast<double>(dephault), flags, items, count};
}
constexpr param_row angle(const char* name, A_long flags = kRowCollapsed) {
  return {PF_Param_ANGLE, name, 0, 0, 0, flags, nullptr, 0};
}
constexpr param_row point(const char* name, double x_percent, double y_percent, A_long flags = kRowCollapsed) {
  return {PF_Param_POINT, name, x_percent, y_percent, 0, flags, nullptr, 0};
}
// An opaque colour.
constexpr param_row color(const char* name, A_u_char red, A_u_char green, A_u_char blue,
                          A_long flags = kRowCollapsed) {
  const A_u_long packed = (255u << 24) | (static_cast<A_u_long>(red) << 16) | (static_cast<A_u_long>(green) << 8) | blue;
  return {PF_Param_COLOR, name, 0, 0, static_cast<double>(packed), flags, nullptr, 0};
}
// A control the effect draws itself (100 × 15 pixels).
constexpr param_row no_data(const char* name) { return {PF_Param_NO_DATA, name, 0, 0, 0, 0, nullptr, 0}; }

// The definition of row with disk id id, cleared first. The name is cut to 31 characters and a
// NUL (with the host's strcpy when it fits, the C library's otherwise).
void describe_param(PF_InData* in_data, const param_row& row, int id, PF_ParamDef* def);

// Adds the rows in order with the host's add_param, the first with disk id first_id and each
// next one 1 higher. The first refusal is returned at once and no later row is added.
PF_Err add_params(PF_InData* in_data, std::span<const param_row> rows, int first_id);

}  // namespace gridfx
