// Bendwick's entry: the descriptor, the About text, global set-up (which refuses a host
// without mask paths) and the command dispatch.
#include <cstdio>

#include "hostapi/pf_effect.h"
#include "imagefx/Bendwick/bendwick_frame_setup.h"
#include "imagefx/Bendwick/bendwick_params.h"
#include "imagefx/Bendwick/bendwick_render.h"
#include "imagefx/common/errors/ae_exception.h"
#include "imagefx/common/errors/error_mapping.h"
#include "imagefx/common/host/host_info.h"
#include "imagefx/common/errors/return_message.h"

// 1.2.1 release, build 0; deep colour and an output buffer that grows to hold the band.
PF_DEFINE_PIPL("Bendwick", "Korvath", "QOR_BENDWICK", PF_Version(1, 2, 1, PF_Stage_RELEASE, 0),
               PF_OutFlag_DEEP_COLOR_AWARE | PF_OutFlag_I_EXPAND_BUFFER);  // 0x00090E00, 0x02000200

namespace {

constexpr const char* kDisplayName = "Bendwick";
constexpr A_long kGlobalOutFlags = PF_OutFlag_DEEP_COLOR_AWARE | PF_OutFlag_I_EXPAND_BUFFER;
constexpr A_u_long kMyVersion = 0x00090E00;
constexpr const char* kNoPathsMessage =
    "This plugin cannot run as the current\nhost application does not support paths.";

void About(PF_OutData* out_data) {
  char text[256];
  std::snprintf(text, sizeof text, "%s v%d.%d.%d\nBends a layer along an open mask path.\nKorvath image tools.",
                kDisplayName, 1, 2, 1);
  SetReturnMessage(out_data, text);
}

PF_Err GlobalSetup(PF_OutData* out_data) {
  if (!HostSupportsPaths()) {
    ShowReturnMessage(out_data, kNoPathsMessage);  // the host shows why it cannot offer the effect
    return kAEErr_Framework;
  }
  out_data->out_flags |= kGlobalOutFlags;
  out_data->my_version = kMyVersion;
  return PF_Err_NONE;
}

}  // namespace

static_assert(PF_Version(1, 2, 1, PF_Stage_RELEASE, 0) == kMyVersion);

PF_ENTRY_DECL {
  (void)extra;
  return RunImageToolEntry(in_data, out_data, kDisplayName, [&]() -> PF_Err {
    if (in_data == nullptr || out_data == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
    switch (cmd) {
      case PF_Cmd_ABOUT:
        About(out_data);
        return PF_Err_NONE;
      case PF_Cmd_GLOBAL_SETUP:
        return GlobalSetup(out_data);
      case PF_Cmd_PARAMS_SETUP:
        return BendwickParamsSetup(in_data, out_data);
      case PF_Cmd_FRAME_SETUP:
        return BendwickFrameSetup(in_data, out_data, params);
      case PF_Cmd_RENDER:
        return BendwickRender(in_data, out_data, params, output);
      default:
        return PF_Err_NONE;  // 13, 14 and every other command: nothing to do
    }
  });
}
