// Quillon's module: its descriptor (PiPL) and its row of constants for the shared entry.
#include "hostapi/pf_effect.h"
#include "textfx/Quillon/quillon_params.h"
#include "textfx/Quillon/quillon_render.h"
#include "textfx/common/entry/effect_descriptor.h"
#include "textfx/common/dialog/font_row_labels.h"
#include "textfx/common/entry/plugin_entry.h"

namespace {

// Ties the shared entry to Quillon's own setup and render. The index table and kerning positions
// refer to the same full list as ParamsSetup and Render, so they must change together with the
// parameter list.
const Qor::EffectDescriptor kQuillon = {
    .name = "Quillon",
    .out_flags = Qor::kKerningEffectOutFlags,
    .font_slots = 1,
    .option_flag = 0,
    .dialog = {.resource_offset = 7,
               .font_rows = 1,
               .font_row_labels = Qor::kOneFontRowLabels},
    .kerning_commands = true,
    .kerning = Quillon::kKerningPositions,
    .params_setup = Quillon::ParamsSetup,
    .render = Quillon::Render,
    .index_table = Quillon::kIndexTable,
    .about = "Quillon 2.3.4\nA Korvath text effect.",
};

}  // namespace

// Names the same flag constant as the descriptor, so that the PiPL and the entry agree on the out
// flags.
PF_DEFINE_PIPL("Quillon", "Korvath", "Velmora Quillon", Qor::kTextEffectVersion, Qor::kKerningEffectOutFlags);

PF_ENTRY_DECL {
  return Qor::TextEffectEntry(kQuillon, cmd, in_data, out_data, params, output, extra);
}
