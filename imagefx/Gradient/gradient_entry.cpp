// Gradient's entry: its descriptor and its table for the shared entry, with the about text.
#include "hostapi/pf_effect.h"
#include "imagefx/Gradient/gradient_params.h"
#include "imagefx/Gradient/gradient_render.h"
#include "imagefx/Gradient/gradient_ui.h"
#include "imagefx/common/entry/image_tool_entry.h"

// 1.2.1 release, build 0 (0x00090E00); deep colour, panel updates and the output extent.
PF_DEFINE_PIPL("Gradient", "Korvath", "Zarn Gradient", PF_Version(1, 2, 1, PF_Stage_RELEASE, 0),
               PF_OutFlag_DEEP_COLOR_AWARE | PF_OutFlag_SEND_UPDATE_PARAMS_UI |
                   PF_OutFlag_USE_OUTPUT_EXTENT);  // 0x06000040

namespace {

const ImageToolDescriptor kGradient = {
    .display_name = "Gradient",
    // Gradient's errors reach the host as they are: no decoration, no thrown message string.
    .plain_errors = true,
    .version = PF_PiPL.version,
    .out_flags = PF_OutFlag_DEEP_COLOR_AWARE | PF_OutFlag_SEND_UPDATE_PARAMS_UI | PF_OutFlag_USE_OUTPUT_EXTENT,
    // Windows-1252 text; the host 'KeyG' cannot show 0xA9 and 0xAA, so the entry spells them there.
    .about = "Gradient v1.2.1\nA gradient of up to six colours: linear, circular, wrapped or square.\n"
             "Copyright \xA9 Korvath. Korvath\xAA image tools.",
    .call_adjustments = std::nullopt,
    .global_setup = nullptr,
    .params_setup = [](const ImageToolCall& c) { return GradientParamsSetup(c.in_data, c.out_data); },
    .frame_setup = nullptr,
    .render = [](const ImageToolCall& c) { return GradientRender(c.in_data, c.out_data, c.params, c.output); },
    .user_changed_param =
        [](const ImageToolCall& c) {
          return GradientUserChangedParam(c.in_data, c.out_data, c.params,
                                          static_cast<const PF_UserChangedParamExtra*>(c.extra));
        },
    .update_params_ui = [](const ImageToolCall& c) { return GradientUpdateParamsUI(c.in_data, c.out_data, c.params); },
};

}  // namespace

PF_ENTRY_DECL { return ImageToolEntry(kGradient, cmd, in_data, out_data, params, output, extra); }
