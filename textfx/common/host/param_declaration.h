// ParamDeclaration: appends an effect's parameters to the host's list one cleared
// PF_ParamDef at a time (name, disk id, the kind's fields), remembering the first host error
// so that a parameter setup stops adding at it and returns it unchanged.
#pragma once

#include "hostapi/pf_effect.h"

namespace Qor {

class ParamDeclaration {
 public:
  explicit ParamDeclaration(PF_InData* in_data) : in_data_(in_data) {}

  // Each adds one parameter at the end of the list (index -1), unless an add failed before.
  // Names longer than 31 characters are cut. Values are in the units the kind shows: fixed
  // sliders and angles in units (stored 16.16), points in per cent of the layer.
  void FixSlider(const char* name, A_long id, double valid_min, double valid_max, double slider_min,
                 double slider_max, double dflt, bool percent = false);
  void Slider(const char* name, A_long id, A_long valid_min, A_long valid_max, A_long slider_min, A_long slider_max,
              A_long dflt);
  // A check box has the name "" and carries its text as the label.
  void Checkbox(const char* label, A_long id, bool dflt);
  void Color(const char* name, A_long id, A_u_char alpha, A_u_char red, A_u_char green, A_u_char blue);
  void Point(const char* name, A_long id, double x_percent, double y_percent);
  void Angle(const char* name, A_long id, double degrees);
  // items: "a|b|c"; dflt counts from 1.
  void Popup(const char* name, A_long id, A_short num_choices, const char* items, A_short dflt);
  void Path(const char* name, A_long id);
  void GroupStart(const char* name, A_long id);
  void GroupEnd(A_long id);

  // The first non-zero host result, 0 while every add succeeded.
  PF_Err result() const { return result_; }
  // Parameters the host accepted.
  A_long added() const { return added_; }

 private:
  PF_ParamDef Begin(PF_ParamType type, const char* name, A_long id) const;
  void Add(PF_ParamDef& def);

  PF_InData* in_data_;
  PF_Err result_ = PF_Err_NONE;
  A_long added_ = 0;
};

}  // namespace Qor
