// ParamListBuilder: what a text effect's parameter setup uses to append its parameters to the
// host's list, one cleared PF_ParamDef at a time, stopping at the first add the host refuses.
#pragma once

#include "hostapi/pf_effect.h"

namespace Qor {

// Every Add clears a definition, fills its kind, name (cut to 31 characters), disk id and the
// kind's fields, and appends it (add_param with index -1). flags and ui_flags stay 0. Once an
// add has failed nothing more is added and every Add returns false; Error() is the host's code.
// Fixed-point values (fixed sliders, angles) are given in their units and stored as 16.16;
// point defaults are per cent of the layer.
class ParamListBuilder {
 public:
  explicit ParamListBuilder(PF_InData* in_data) : in_data_(in_data) {}

  // The check box's text is its label; its name is "".
  bool AddCheckbox(A_long id, const char* label, bool on);
  bool AddSlider(A_long id, const char* name, A_long valid_min, A_long valid_max, A_long slider_min,
                 A_long slider_max, A_long dflt);
  // precision 1; display_flags PF_ValueDisplayFlag_PERCENT for "percent" sliders.
  bool AddFixedSlider(A_long id, const char* name, double valid_min, double valid_max, double slider_min,
                      double slider_max, double dflt, A_short display_flags = PF_ValueDisplayFlag_NONE);
  // Degrees; no range.
  bool AddAngle(A_long id, const char* name, double dflt);
  bool AddColor(A_long id, const char* name, PF_Pixel dflt);
  bool AddPoint(A_long id, const char* name, double x_percent, double y_percent);
  // names: "a|b|c"; dflt counts from 1.
  bool AddPopup(A_long id, const char* name, A_short num_choices, A_short dflt, const char* names);
  // No mask chosen (path id 0, default 0).
  bool AddPath(A_long id, const char* name);
  bool AddGroupStart(A_long id, const char* name);
  bool AddGroupEnd(A_long id);
  // Appends def as it is filled.
  bool Add(const PF_ParamDef& def);

  PF_Err Error() const { return error_; }
  // Parameters the host took.
  A_long Added() const { return added_; }

 private:
  PF_InData* in_data_;
  PF_Err error_ = PF_Err_NONE;
  A_long added_ = 0;
};

}  // namespace Qor
