// Parameter definitions from table rows.
#include "gridfx/common/param_table.h"

#include <cstring>

namespace gridfx {

namespace {

// The name into the definition's 32-byte field, cut to 31 characters and a NUL: an unbounded
// copy of a 32-character name would write its NUL into the next field, the flags.
void CopyName(PF_InData* in_data, const char* name, PF_ParamDef* def) {
  // A 31-character name still fits with its NUL and may go through the host's strcpy. A longer
  // one, or a host without that callback, takes the bounded copy.
  if (std::strlen(name) < sizeof def->name && in_data->utils != nullptr && in_data->utils->ansi.strcpy != nullptr) {
    in_data->utils->ansi.strcpy(def->name, name);
  } else {
    std::strncpy(def->name, name, sizeof def->name - 1);
    def->name[sizeof def->name - 1] = '\0';
  }
}

}  // namespace

void describe_param(PF_InData* in_data, const param_row& row, int id, PF_ParamDef* def) {
  // Clearing everything first means the cases below set only what differs from zero, and that
  // unused fields never hold stack garbage.
  std::memset(def, 0, sizeof *def);
  def->param_type = row.type;
  def->uu.id = id;
  def->flags = row.flags;
  switch (row.type) {
    case PF_Param_SLIDER:
      // The slider's visible range and its valid range are the same, so a row needs only one pair
      // of limits.
      def->u.sd.valid_min = def->u.sd.slider_min = static_cast<PF_ParamValue>(row.lo);
      def->u.sd.valid_max = def->u.sd.slider_max = static_cast<PF_ParamValue>(row.hi);
      def->u.sd.value = def->u.sd.dephault = static_cast<PF_ParamValue>(row.dephault);
      break;
    case PF_Param_FIX_SLIDER:
      // The row's numbers are cast without scaling, so they must already be 16.16 values: 1.0 is
      // written as 65536. The point case below scales its numbers itself.
      def->u.fd.valid_min = def->u.fd.slider_min = static_cast<PF_Fixed>(row.lo);
      def->u.fd.valid_max = def->u.fd.slider_max = static_cast<PF_Fixed>(row.hi);
      def->u.fd.value = def->u.fd.dephault = static_cast<PF_Fixed>(row.dephault);
      def->u.fd.precision = PF_Precision_TENTHS;
      def->u.fd.display_flags = PF_ValueDisplayFlag_PERCENT;
      break;
    case PF_Param_FLOAT_SLIDER:
      def->u.fs_d.valid_min = def->u.fs_d.slider_min = static_cast<PF_FpShort>(row.lo);
      def->u.fs_d.valid_max = def->u.fs_d.slider_max = static_cast<PF_FpShort>(row.hi);
      // The current value takes the row's number without the cast to PF_FpShort that the default
      // and the limits go through.
      def->u.fs_d.value = row.dephault;
      def->u.fs_d.dephault = static_cast<PF_FpShort>(row.dephault);
      def->u.fs_d.phase = 0;
      def->u.fs_d.precision = PF_Precision_TENTHS;
      def->u.fs_d.display_flags = 32;
      def->u.fs_d.fs_flags = 0;
      def->u.fs_d.curve_tolerance = 0.05f;
      break;
    case PF_Param_CHECKBOX:
      // Any nonzero default counts as checked and is stored as 1.
      def->u.bd.value = def->u.bd.dephault = row.dephault != 0 ? 1 : 0;
      // This stores the pointer, not a copy, so the label's text must outlive the definition. The
      // same holds for the popup's items.
      def->u.bd.u.nameptr = row.name;
      break;
    case PF_Param_POINT:
      // For a point, lo and hi are not limits but the default x and y. They are turned into 16.16,
      // so 50 becomes 3276800.
      def->u.td.x_value = def->u.td.x_dephault = static_cast<PF_Fixed>(row.lo * 65536.0);
      def->u.td.y_value = def->u.td.y_dephault = static_cast<PF_Fixed>(row.hi * 65536.0);
      def->u.td.restrict_bounds = 0;
      break;
    case PF_Param_ANGLE:
      // An angle starts at 0 whatever the row gives as its default.
      def->u.ad.value = def->u.ad.dephault = 0;
      break;
    case PF_Param_COLOR: {
      // The default packs alpha, red, green and blue from the top byte down: 0xFF8000FF gives
      // alpha 255, red 128, green 0 and blue 255.
      const auto packed = static_cast<A_u_long>(row.dephault);
      const PF_Pixel c{static_cast<A_u_char>(packed >> 24), static_cast<A_u_char>(packed >> 16),
                       static_cast<A_u_char>(packed >> 8), static_cast<A_u_char>(packed)};
      def->u.cd.value = def->u.cd.dephault = c;
      break;
    }
    case PF_Param_POPUP:
      // The count comes from the row and is not checked against items, so the two must be changed
      // together.
      def->u.pd.num_choices = static_cast<A_short>(row.item_count);
      def->u.pd.value = def->u.pd.dephault = static_cast<A_short>(row.dephault);
      def->u.pd.u.namesptr = row.items;
      break;
    case PF_Param_NO_DATA:
      def->ui_flags = PF_PUI_CONTROL;
      def->ui_width = 100;
      def->ui_height = 15;
      break;
    default:  // group start and end
      break;
  }
  // A check box carries its text as the label; its own name stays empty.
  CopyName(in_data, row.type == PF_Param_CHECKBOX ? "" : row.name, def);
}

PF_Err add_params(PF_InData* in_data, std::span<const param_row> rows, int first_id) {
  int id = first_id;
  // Ids run upward from first_id in row order, so inserting or moving a row changes the ids of
  // those after it.
  for (const param_row& row : rows) {
    PF_ParamDef def;
    describe_param(in_data, row, id++, &def);
    const PF_Err err = in_data->inter.add_param(in_data->effect_ref, -1, &def);
    // The first failure ends the loop and is returned. Rows already added are not taken back, and
    // an empty table succeeds.
    if (err != PF_Err_NONE) return err;
  }
  return PF_Err_NONE;
}

}  // namespace gridfx
