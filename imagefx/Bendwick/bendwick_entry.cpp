// Bendwick's entry: the descriptor and its table for the shared entry: the About text,
// global set-up (which refuses a host without mask paths) and the commands it handles
// (13, 14 and every other command: nothing to do).
#include "hostapi/pf_effect.h"
#include "imagefx/Bendwick/bendwick_frame_setup.h"
#include "imagefx/Bendwick/bendwick_params.h"
#include "imagefx/Bendwick/bendwick_render.h"
#include "imagefx/common/entry/image_tool_entry.h"
#include "imagefx/common/errors/ae_exception.h"
#include "imagefx/common/errors/return_message.h"
#include "imagefx/common/host/host_info.h"

// 1.2.1 release, build 0; deep colour and an output buffer that grows to hold the band.
PF_DEFINE_PIPL("Bendwick", "Korvath", "QOR_BENDWICK", PF_Version(1, 2, 1, PF_Stage_RELEASE, 0),
               PF_OutFlag_DEEP_COLOR_AWARE | PF_OutFlag_I_EXPAND_BUFFER);  // 0x00090E00, 0x02000200

namespace {

constexpr A_long kGlobalOutFlags = PF_OutFlag_DEEP_COLOR_AWARE | PF_OutFlag_I_EXPAND_BUFFER;
constexpr A_u_long kMyVersion = 0x00090E00;
constexpr const char* kNoPathsMessage =
    "This plugin cannot run as the current\nhost application does not support paths.";

PF_Err GlobalSetup(const ImageToolCall& c) {
  if (!HostSupportsPaths()) {
    ShowReturnMessage(c.out_data, kNoPathsMessage);  // the host shows why it cannot offer the effect
    return kAEErr_Framework;
  }
  c.out_data->out_flags |= kGlobalOutFlags;
  c.out_data->my_version = kMyVersion;
  return PF_Err_NONE;
}

const ImageToolDescriptor kBendwick = {
    .display_name = "Bendwick",
    .version = kMyVersion,
    .out_flags = kGlobalOutFlags,
    .about = "Bendwick v1.2.1\nBends a layer along an open mask path.\nKorvath image tools.",
    .call_adjustments = std::nullopt,
    .global_setup = GlobalSetup,
    .params_setup = [](const ImageToolCall& c) { return BendwickParamsSetup(c.in_data, c.out_data); },
    .frame_setup = [](const ImageToolCall& c) { return BendwickFrameSetup(c.in_data, c.out_data, c.params); },
    .render = [](const ImageToolCall& c) { return BendwickRender(c.in_data, c.out_data, c.params, c.output); },
    .user_changed_param = nullptr,
    .update_params_ui = nullptr,
};

}  // namespace

static_assert(PF_Version(1, 2, 1, PF_Stage_RELEASE, 0) == kMyVersion);

PF_ENTRY_DECL { return ImageToolEntry(kBendwick, cmd, in_data, out_data, params, output, extra); }
