// Phosvel's module: its descriptor (PiPL) and its row of constants for the shared entry.
#include "hostapi/pf_effect.h"
#include "textfx/Phosvel/phosvel_params.h"
#include "textfx/Phosvel/phosvel_render.h"
#include "textfx/common/entry/effect_descriptor.h"
#include "textfx/common/dialog/font_row_labels.h"
#include "textfx/common/entry/plugin_entry.h"

namespace {

// Label n belongs to option bit n of the text dialog, so the order follows OptionBit and the
// length must agree with check_boxes.
constexpr const char* kCheckBoxLabels[] = {
    "Whole Lines", "Sequential Lines", "Repeat Text", "Lock Font Size", "Lock Starting Point",
    "Lock Colors"
};
// The render reads the choice as 0 left, 1 right and 2 centre, so this order is fixed.
constexpr const char* kComboItems[] = {"Left", "Right", "Center", nullptr};

const Qor::EffectDescriptor kPhosvel = {
    .name = "Phosvel",
    .out_flags = Qor::kKerningEffectOutFlags,
    .font_slots = 1,
    .option_flag = 1,
    .dialog = {.resource_offset = 5,
               .font_rows = 1,
               .font_row_labels = Qor::kOneFontRowLabels,
               .check_boxes = 6,
               .check_box_labels = kCheckBoxLabels,
               .combos = 1,
               .combo_label = "Alignment",
               .combo_items = kComboItems},
    .kerning_commands = true,
    .kerning = Phosvel::kKerningPositions,
    .params_setup = Phosvel::ParamsSetup,
    .render = Phosvel::Render,
    .index_table = Phosvel::kIndexTable,
    .about = "Phosvel 2.3.4\nA Korvath text effect.",
};

}  // namespace

// The flags repeat kPhosvel.out_flags; After Effects expects the PiPL and the global setup to
// report the same ones.
PF_DEFINE_PIPL("Phosvel", "Korvath", "Velmora Phosvel", Qor::kTextEffectVersion, Qor::kKerningEffectOutFlags);

// Every command goes to the shared entry, which gets Phosvel's own handlers through the
// descriptor.
PF_ENTRY_DECL {
  return Qor::TextEffectEntry(kPhosvel, cmd, in_data, out_data, params, output, extra);
}
