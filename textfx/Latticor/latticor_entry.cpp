// Latticor's module: its descriptor (PiPL) and its row of constants for the shared entry.
// Its own parameters and render are not built yet: it declares only the input layer and
// shows the input unchanged.
#include "hostapi/pf_effect.h"
#include "textfx/common/effect_descriptor.h"
#include "textfx/common/font_row_labels.h"
#include "textfx/common/input_layer_effect.h"
#include "textfx/common/plugin_entry.h"

namespace {

// No groups yet: every position maps to itself.
constexpr A_long kIndexTable[] = {-1};

constexpr const char* kCheckBoxLabels[] = {"Whole Lines", "Sequential Lines"};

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
    .params_setup = Qor::InputLayerOnlyParamsSetup,
    .render = Qor::CopyInputRender,
    .index_table = kIndexTable,
    .about = "Latticor 2.3.4\nA Korvath text effect.",
};

}  // namespace

PF_DEFINE_PIPL("Latticor", "Korvath", "Velmora Latticor", Qor::kTextEffectVersion, Qor::kTextEffectOutFlags);

PF_ENTRY_DECL {
  return Qor::TextEffectEntry(kLatticor, cmd, in_data, out_data, params, output, extra);
}
