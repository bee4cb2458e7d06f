// Torvane's module: its descriptor (PiPL) and its row of constants for the shared entry.
#include "hostapi/pf_effect.h"
#include "textfx/Torvane/torvane_params.h"
#include "textfx/Torvane/torvane_render.h"
#include "textfx/common/entry/effect_descriptor.h"
#include "textfx/common/dialog/font_row_labels.h"
#include "textfx/common/entry/plugin_entry.h"

namespace {

constexpr const char* kCheckBoxLabels[] = {"Sequential Fonts"};

const Qor::EffectDescriptor kTorvane = {
    .name = "Torvane",
    .out_flags = Qor::kTextEffectOutFlags,
    .font_slots = 5,
    .option_flag = 0,
    .dialog = {.resource_offset = 6,
               .font_rows = 5,
               .font_row_labels = Qor::kFiveFontRowLabels,
               .check_boxes = 1,
               .check_box_labels = kCheckBoxLabels},
    .kerning_commands = false,
    .kerning = {},
    .params_setup = Torvane::ParamsSetup,
    .render = Torvane::Render,
    .index_table = Torvane::kIndexTable,
    .about = "Torvane 2.3.4\nA Korvath text effect.",
};

}  // namespace

PF_DEFINE_PIPL("Torvane", "Korvath", "Velmora Torvane", Qor::kTextEffectVersion, Qor::kTextEffectOutFlags);

PF_ENTRY_DECL {
  return Qor::TextEffectEntry(kTorvane, cmd, in_data, out_data, params, output, extra);
}
