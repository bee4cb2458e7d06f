// Huetrail's entry: the descriptor and its table for the shared entry, which holds the call
// adjustments around every command (the extent hint of an offset source, half resolution on
// the 'KeyG' host at low quality, both restored on the way out).
#include "hostapi/pf_effect.h"
#include "imagefx/Huetrail/huetrail_params.h"
#include "imagefx/Huetrail/huetrail_render.h"
#include "imagefx/Huetrail/params_ui_update.h"
#include "imagefx/common/entry/image_tool_entry.h"

// 1.2.1 release, build 0; deep colour and the output extent.
PF_DEFINE_PIPL("Huetrail", "Korvath", "QOR_HUETRAIL", PF_Version(1, 2, 1, PF_Stage_RELEASE, 0),
               PF_OutFlag_DEEP_COLOR_AWARE | PF_OutFlag_USE_OUTPUT_EXTENT);  // 0x90E00, 0x02000040

namespace {

const ImageToolDescriptor kHuetrail = {
    .display_name = "Huetrail",
    .version = PF_PiPL.version,
    .out_flags = PF_OutFlag_DEEP_COLOR_AWARE | PF_OutFlag_USE_OUTPUT_EXTENT,
    .about = "Huetrail v1.2.1.0 (build 14)\nA multi-colour gradient along a path.\nKorvath image tools.",
    .call_adjustments = ExtentEdges::kInclusive,
    .global_setup = nullptr,
    .params_setup = [](const ImageToolCall& c) { return HuetrailParamsSetup(c.in_data, c.out_data); },
    .frame_setup = nullptr,
    .render = [](const ImageToolCall& c) { return HuetrailRender(c.in_data, c.out_data, c.params, c.output); },
    .user_changed_param =
        [](const ImageToolCall& c) { return UpdateHuetrailParamsUI(c.in_data, c.params, ChangedParamIndex(c)); },
    .update_params_ui = [](const ImageToolCall& c) { return UpdateHuetrailParamsUI(c.in_data, c.params, -1); },
};

}  // namespace

PF_ENTRY_DECL { return ImageToolEntry(kHuetrail, cmd, in_data, out_data, params, output, extra); }
