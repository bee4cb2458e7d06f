// Dravix's module: its descriptor (PiPL) and its row of constants for the shared entry, with
// its own parameter setup, render and index table.
#include "hostapi/pf_effect.h"
#include "textfx/Dravix/dravix_params.h"
#include "textfx/Dravix/dravix_render.h"
#include "textfx/common/entry/effect_descriptor.h"
#include "textfx/common/dialog/font_row_labels.h"
#include "textfx/common/entry/plugin_entry.h"

namespace {

// The position of a label is its option bit: "Sequential Lines" at 1 and "Lock Opacity" at 9 match
// the Option values the render tests. Reordering the labels would make the boxes switch other
// options.
constexpr const char* kCheckBoxLabels[] = {
    "Whole Lines", "Sequential Lines", "Lock Font Size", "Lock Rate of Change",
    "Lock Character Spin", "Lock Colors", "Lock Center of Streams", "Lock Speed", "Lock Direction",
    "Lock Opacity"
};

// The number of check boxes must equal the number of labels above, now ten.
const Qor::EffectDescriptor kDravix = {
    .name = "Dravix",
    .out_flags = Qor::kTextEffectOutFlags,
    .font_slots = 1,
    .option_flag = 1,
    .dialog = {.resource_offset = 4,
               .font_rows = 1,
               .font_row_labels = Qor::kOneFontRowLabels,
               .check_boxes = 10,
               .check_box_labels = kCheckBoxLabels},
    .kerning_commands = false,
    .kerning = {},
    .params_setup = Dravix::ParamsSetup,
    .render = Dravix::Render,
    .index_table = Dravix::kIndexTable,
    .about = "Dravix 2.3.4\nA Korvath text effect.",
};

}  // namespace

// The flags are the same constant as in kDravix, because the host expects global setup to report
// what the descriptor declares.
PF_DEFINE_PIPL("Dravix", "Korvath", "Velmora Dravix", Qor::kTextEffectVersion, Qor::kTextEffectOutFlags);

PF_ENTRY_DECL {
  return Qor::TextEffectEntry(kDravix, cmd, in_data, out_data, params, output, extra);
}
