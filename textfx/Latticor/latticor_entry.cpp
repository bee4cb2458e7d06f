// Latticor's module: its descriptor (PiPL) and its row of constants for the shared entry.
#include "hostapi/pf_effect.h"
#include "textfx/Latticor/latticor_params.h"
#include "textfx/Latticor/latticor_render.h"
#include "textfx/common/entry/effect_descriptor.h"
#include "textfx/common/dialog/font_row_labels.h"
#include "textfx/common/entry/plugin_entry.h"

namespace {

// Order matters: "Sequential Lines" stands at index 1, and Render reads option bit 1 as the grid's
// sequential flag.
constexpr const char* kCheckBoxLabels[] = {"Whole Lines", "Sequential Lines"};

// The counts are written by hand: check_boxes must equal the length of kCheckBoxLabels, and
// font_slots and font_rows stay at 1 because Render draws with fonts[0] alone.
const Qor::EffectDescriptor kLatticor = {
    .name = "Latticor",
    .out_flags = Qor::kTextEffectOutFlags,
    .font_slots = 1,
    .option_flag = 1,
    .dialog = {.resource_offset = 2,
               .font_rows = 1,
               .font_row_labels = Qor::kOneFontRowLabels,
               .check_boxes = 2,
               .check_box_labels = kCheckBoxLabels},
    .kerning_commands = false,
    .kerning = {},
    .params_setup = Latticor::ParamsSetup,
    .render = Latticor::Render,
    .index_table = Latticor::kIndexTable,
    .about = "Latticor 2.3.4\nA Korvath text effect.",
};

}  // namespace

// The host compares these flags with the ones reported at run time, so both places use the same
// constant.
PF_DEFINE_PIPL("Latticor", "Korvath", "Velmora Latticor", Qor::kTextEffectVersion, Qor::kTextEffectOutFlags);

PF_ENTRY_DECL {
  return Qor::TextEffectEntry(kLatticor, cmd, in_data, out_data, params, output, extra);
}
