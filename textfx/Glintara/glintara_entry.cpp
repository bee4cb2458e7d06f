// Glintara's module: its descriptor (PiPL) and its row of constants for the shared entry,
// with its own parameter setup, render and index table.
#include "hostapi/pf_effect.h"
#include "textfx/Glintara/glintara_params.h"
#include "textfx/Glintara/glintara_render.h"
#include "textfx/common/entry/effect_descriptor.h"
#include "textfx/common/dialog/font_row_labels.h"
#include "textfx/common/entry/plugin_entry.h"

namespace {

// The number of labels has to agree with check_boxes in the descriptor below.
constexpr const char* kCheckBoxLabels[] = {"Sequential Fonts"};

// The kerning entries are full-list positions, which index_table turns into the host's own.
// Designated initialisers must follow the order of the struct's members, so a new entry goes where
// its member is declared.
const Qor::EffectDescriptor kGlintara = {
    .name = "Glintara",
    .out_flags = Qor::kKerningEffectOutFlags,
    .font_slots = 5,
    .option_flag = 0,
    .dialog = {.resource_offset = 0,
               .font_rows = 5,
               .font_row_labels = Qor::kFiveFontRowLabels,
               .check_boxes = 1,
               .check_box_labels = kCheckBoxLabels},
    .kerning_commands = true,
    .kerning = {.show_pair = Glintara::kShowKerningPair,
                .data = Glintara::kKerningData,
                .pair = Glintara::kKerningPair,
                .amount = Glintara::kKerningAmount},
    .params_setup = Glintara::ParamsSetup,
    .render = Glintara::Render,
    .index_table = Glintara::kIndexTable,
    .about = "Glintara 2.3.4\nA Korvath text effect.",
};

}  // namespace

// After Effects compares these flags with the ones the effect sets at run time, so they must stay
// equal to out_flags in kGlintara.
PF_DEFINE_PIPL("Glintara", "Korvath", "Velmora Glintara", Qor::kTextEffectVersion, Qor::kKerningEffectOutFlags);

PF_ENTRY_DECL {
  return Qor::TextEffectEntry(kGlintara, cmd, in_data, out_data, params, output, extra);
}
