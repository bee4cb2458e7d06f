// Wranglet's module: its descriptor (PiPL) and its row of constants for the shared entry.
#include "hostapi/pf_effect.h"
#include "textfx/Wranglet/wranglet_params.h"
#include "textfx/Wranglet/wranglet_render.h"
#include "textfx/common/entry/effect_descriptor.h"
#include "textfx/common/dialog/font_row_labels.h"
#include "textfx/common/entry/plugin_entry.h"

namespace {

// The two font slots match the slot numbers 0 and 1 that the replay gives each character, and the
// dialog has one row for each. Adding a slot means changing both counts and the labels.
const Qor::EffectDescriptor kWranglet = {
    .name = "Wranglet",
    .out_flags = Qor::kTextEffectOutFlags,
    .font_slots = 2,
    .option_flag = 0,
    .dialog = {.resource_offset = 3,
               .font_rows = 2,
               .font_row_labels = Qor::kFontAndRandomFontRowLabels},
    .kerning_commands = false,
    .kerning = {},
    .params_setup = Wranglet::ParamsSetup,
    .render = Wranglet::Render,
    .index_table = Wranglet::kIndexTable,
    .about = "Wranglet 2.3.4\nA Korvath text effect.",
};

}  // namespace

// The flags come from the same constant as the descriptor's, since the host expects the resource
// and the running effect to agree on them.
PF_DEFINE_PIPL("Wranglet", "Korvath", "Velmora Wranglet", Qor::kTextEffectVersion, Qor::kTextEffectOutFlags);

PF_ENTRY_DECL {
  return Qor::TextEffectEntry(kWranglet, cmd, in_data, out_data, params, output, extra);
}
