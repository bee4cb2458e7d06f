// A text effect with the input layer and the kerning block: "Show Kerning Pair" (1),
// "Kerning Data" (2), "Kerning Pair" (3) and "Kerning Amount" (4, 16.16), declared as the
// kerning effects declare them, with a five-row dialog.
#include <cstring>

#include "hostapi/pf_effect.h"
#include "textfx/common/entry/effect_descriptor.h"
#include "textfx/common/dialog/font_row_labels.h"
#include "textfx/common/entry/input_layer_effect.h"
#include "textfx/common/kerning/kerning_data.h"
#include "textfx/common/entry/plugin_entry.h"

namespace {

constexpr A_long kIndexTable[] = {-1};
constexpr const char* kCheckBoxLabels[] = {"Sequential Fonts"};

// Copies at most one byte less than the field holds. The callers pass a zeroed definition, so a
// longer name is cut but still ends in a NUL. Index -1 appends, which makes the order of the calls
// the order of the parameters.
PF_Err Add(PF_InData* in_data, PF_ParamDef& def, const char* name) {
  std::strncpy(def.name, name, sizeof def.name - 1);
  return in_data->inter.add_param(in_data->effect_ref, -1, &def);
}

// The four Add calls give the parameters the indices 1 to 4, after the input layer at 0, and the
// descriptor's kerning block names those same indices. Reordering one means changing the other.
// The first error ends the setup before the count is set.
PF_Err ParamsSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*) {
  PF_ParamDef show{};
  show.param_type = PF_Param_CHECKBOX;
  show.uu.id = 1;
  if (PF_Err err = Add(in_data, show, "Show Kerning Pair")) return err;

  PF_ParamDef data{};
  data.param_type = PF_Param_ARBITRARY_DATA;
  data.uu.id = 2;
  data.flags = PF_ParamFlag_COLLAPSE_TWIRLY;
  data.ui_flags = PF_PUI_NO_ECW_UI;
  data.u.arb_d.id = 2;
  data.u.arb_d.refconPV = reinterpret_cast<void*>(Qor::kKerningRefcon);
  // The default value has to exist before Add hands the definition to the host.
  if (PF_Err err = Qor::KerningData::NewDefault(in_data, &data.u.arb_d.dephault)) return err;
  if (PF_Err err = Add(in_data, data, "Kerning Data")) return err;

  PF_ParamDef pair{};
  pair.param_type = PF_Param_SLIDER;
  pair.uu.id = 3;
  pair.flags = PF_ParamFlag_SUPERVISE | PF_ParamFlag_COLLAPSE_TWIRLY | PF_ParamFlag_CANNOT_TIME_VARY;
  pair.ui_flags = PF_PUI_STD_CONTROL_ONLY;
  // Pairs count from 1. The upper end is only a starting value: the user interface test expects 5
  // once the text is "Hello".
  pair.u.sd.valid_min = pair.u.sd.slider_min = 1;
  pair.u.sd.valid_max = pair.u.sd.slider_max = 100;
  pair.u.sd.value = pair.u.sd.dephault = 1;
  if (PF_Err err = Add(in_data, pair, "Kerning Pair")) return err;

  PF_ParamDef amount{};
  amount.param_type = PF_Param_FIX_SLIDER;
  amount.uu.id = 4;
  // Takes over the supervise flag too, so a change of the amount is reported to the effect like a
  // change of the pair.
  amount.flags = pair.flags;
  amount.ui_flags = PF_PUI_STD_CONTROL_ONLY;
  // In 16.16 one unit is 65536. Values up to 1000 either way are valid, while the slider itself
  // spans 100.
  amount.u.fd.valid_min = -1000 * 65536;
  amount.u.fd.valid_max = 1000 * 65536;
  amount.u.fd.slider_min = -100 * 65536;
  amount.u.fd.slider_max = 100 * 65536;
  if (PF_Err err = Add(in_data, amount, "Kerning Amount")) return err;

  // The input layer counts as well: one plus the four added here.
  out_data->num_params = 5;
  return PF_Err_NONE;
}

// The row and check box counts must match the label tables beside them; kCheckBoxLabels holds one
// entry.
const Qor::EffectDescriptor kKerningTest = {
    .name = "KerningTest",
    .out_flags = Qor::kKerningEffectOutFlags,
    .font_slots = 5,
    .option_flag = 0,
    .dialog = {.resource_offset = 0,
               .font_rows = 5,
               .font_row_labels = Qor::kFiveFontRowLabels,
               .check_boxes = 1,
               .check_box_labels = kCheckBoxLabels},
    .kerning_commands = true,
    .kerning = {.show_pair = 1, .data = 2, .pair = 3, .amount = 4},
    .params_setup = ParamsSetup,
    .render = Qor::CopyInputRender,
    .index_table = kIndexTable,
    .about = "KerningTest\nA Korvath test effect.",
};

}  // namespace

// The flags are the same constant as in the descriptor, because the host compares the resource's
// flags with those the effect reports at run time.
PF_DEFINE_PIPL("KerningTest", "Korvath", "Korvath Kerning Test", Qor::kTextEffectVersion, Qor::kKerningEffectOutFlags);

PF_ENTRY_DECL {
  return Qor::TextEffectEntry(kKerningTest, cmd, in_data, out_data, params, output, extra);
}
