// Morphel's module: its descriptor (PiPL) and its row of constants for the shared entry.
#include "hostapi/pf_effect.h"
#include "textfx/Morphel/morphel_params.h"
#include "textfx/Morphel/morphel_render.h"
#include "textfx/common/entry/effect_descriptor.h"
#include "textfx/common/dialog/font_row_labels.h"
#include "textfx/common/entry/plugin_entry.h"

namespace {

// A label added here also needs check_boxes raised in the descriptor below, which does not take
// the count from the array.
constexpr const char* kCheckBoxLabels[] = {"Sequential Fonts"};

// Five font slots and five dialog rows go with the Font Selector parameter, whose range is 1 to 5.
// The kerning positions are full-list ones and belong with kerning_commands.
const Qor::EffectDescriptor kMorphel = {
    .name = "Morphel",
    .out_flags = Qor::kKerningEffectOutFlags,
    .font_slots = 5,
    .option_flag = 0,
    .dialog = {.resource_offset = 1,
               .font_rows = 5,
               .font_row_labels = Qor::kFiveFontRowLabels,
               .check_boxes = 1,
               .check_box_labels = kCheckBoxLabels},
    .kerning_commands = true,
    .kerning = Morphel::kKerningPositions,
    .params_setup = Morphel::ParamsSetup,
    .render = Morphel::Render,
    .index_table = Morphel::kIndexTable,
    .about = "Morphel 2.3.4\nA Korvath text effect.",
};

}  // namespace

// These have to be the descriptor's out_flags, the kerning variant, because the host compares the
// two.
PF_DEFINE_PIPL("Morphel", "Korvath", "Velmora Morphel", Qor::kTextEffectVersion, Qor::kKerningEffectOutFlags);

PF_ENTRY_DECL {
  return Qor::TextEffectEntry(kMorphel, cmd, in_data, out_data, params, output, extra);
}
