// Huetrail's entry: the descriptor, the command dispatch and what it does around every
// command (the extent hint of an offset source, half resolution on the 'KeyG' host at low
// quality, both restored on the way out).
#include <cstdio>

#include "hostapi/pf_effect.h"
#include "imagefx/Huetrail/huetrail_params.h"
#include "imagefx/Huetrail/huetrail_render.h"
#include "imagefx/Huetrail/params_ui_update.h"
#include "imagefx/common/entry/call_adjustments.h"
#include "imagefx/common/errors/error_mapping.h"
#include "imagefx/common/errors/return_message.h"

// 1.2.1 release, build 0; deep colour and the output extent.
PF_DEFINE_PIPL("Huetrail", "Korvath", "QOR_HUETRAIL", PF_Version(1, 2, 1, PF_Stage_RELEASE, 0),
               PF_OutFlag_DEEP_COLOR_AWARE | PF_OutFlag_USE_OUTPUT_EXTENT);  // 0x90E00, 0x02000040

namespace {

constexpr const char* kDisplayName = "Huetrail";
constexpr A_long kGlobalOutFlags = PF_OutFlag_DEEP_COLOR_AWARE | PF_OutFlag_USE_OUTPUT_EXTENT;

void About(PF_OutData* out_data) {
  char text[256];
  std::snprintf(text, sizeof text,
                "%s v%d.%d.%d.%d (build %d)\nA multi-colour gradient along a path.\nKorvath image tools.",
                kDisplayName, 1, 2, 1, 0, 14);
  SetReturnMessage(out_data, text);
}

}  // namespace

PF_ENTRY_DECL {
  return RunImageToolEntry(in_data, out_data, kDisplayName, [&]() -> PF_Err {
    if (in_data == nullptr || out_data == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
    CallAdjustments adjust(in_data, output, ExtentEdges::kInclusive);
    switch (cmd) {
      case PF_Cmd_ABOUT:
        About(out_data);
        return PF_Err_NONE;
      case PF_Cmd_GLOBAL_SETUP:
        out_data->my_version = PF_PiPL.version;
        out_data->out_flags |= kGlobalOutFlags;
        return PF_Err_NONE;
      case PF_Cmd_PARAMS_SETUP:
        return HuetrailParamsSetup(in_data, out_data);
      case PF_Cmd_RENDER:
        return HuetrailRender(in_data, out_data, params, output);
      case PF_Cmd_USER_CHANGED_PARAM: {
        const auto* changed = static_cast<const PF_UserChangedParamExtra*>(extra);
        return UpdateHuetrailParamsUI(in_data, params, changed != nullptr ? changed->param_index : -1);
      }
      case PF_Cmd_UPDATE_PARAMS_UI:
        return UpdateHuetrailParamsUI(in_data, params, -1);
      default:
        return PF_Err_NONE;
    }
  });
}
