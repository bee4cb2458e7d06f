// Gradient's entry: its descriptor, the about text and the command dispatch.
#include <new>
#include <string>

#include "hostapi/pf_effect.h"
#include "imagefx/Gradient/gradient_params.h"
#include "imagefx/Gradient/gradient_render.h"
#include "imagefx/Gradient/gradient_ui.h"
#include "imagefx/common/CommonTools/host_info.h"
#include "imagefx/common/CommonTools/return_message.h"

// 1.2.1 release, build 0 (0x00090E00); deep colour, panel updates and the output extent.
PF_DEFINE_PIPL("Gradient", "Korvath", "Zarn Gradient", PF_Version(1, 2, 1, PF_Stage_RELEASE, 0),
               PF_OutFlag_DEEP_COLOR_AWARE | PF_OutFlag_SEND_UPDATE_PARAMS_UI |
                   PF_OutFlag_USE_OUTPUT_EXTENT);  // 0x06000040

namespace {

constexpr A_long kGlobalOutFlags =
    PF_OutFlag_DEEP_COLOR_AWARE | PF_OutFlag_SEND_UPDATE_PARAMS_UI | PF_OutFlag_USE_OUTPUT_EXTENT;

// Windows-1252 text; the host 'KeyG' cannot show 0xA9 and 0xAA, so they are spelled there.
constexpr const char* kAboutText =
    "Gradient v1.2.1\nA gradient of up to six colours: linear, circular, wrapped or square.\n"
    "Copyright \xA9 Korvath. Korvath\xAA image tools.";

void About(const PF_InData* in_data, PF_OutData* out_data) {
  std::string text;
  const bool spell = in_data != nullptr && in_data->appl_id == PF_FourCC("KeyG");
  for (const char* p = kAboutText; *p != '\0'; ++p) {
    const auto byte = static_cast<unsigned char>(*p);
    if (spell && byte == 0xA9)
      text += "(C)";
    else if (spell && byte == 0xAA)
      text += "(R)";
    else
      text += *p;
  }
  SetReturnMessage(out_data, text);
}

// Gradient's errors reach the host as they are: an allocation failure is 4 with return_msg
// untouched, anything else "Unknown internal error" and 512, and no message is decorated
// with the effect's name.
template <typename Dispatch>
PF_Err RunGradientEntry(PF_InData* in_data, PF_OutData* out_data, Dispatch&& dispatch) noexcept {
  try {
    FirstCallSetUp(in_data);
    return dispatch();
  } catch (const std::bad_alloc&) {
    return PF_Err_OUT_OF_MEMORY;
  } catch (...) {
    ShowReturnMessage(out_data, "Unknown internal error");
    return PF_Err_INTERNAL_STRUCT_DAMAGED;
  }
}

}  // namespace

PF_ENTRY_DECL {
  if (in_data == nullptr || out_data == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  return RunGradientEntry(in_data, out_data, [&]() -> PF_Err {
    switch (cmd) {
      case PF_Cmd_ABOUT:
        About(in_data, out_data);
        return PF_Err_NONE;
      case PF_Cmd_GLOBAL_SETUP:
        out_data->my_version = PF_PiPL.version;
        out_data->out_flags |= kGlobalOutFlags;
        return PF_Err_NONE;
      case PF_Cmd_PARAMS_SETUP:
        return GradientParamsSetup(in_data, out_data);
      case PF_Cmd_RENDER:
        return GradientRender(in_data, out_data, params, output);
      case PF_Cmd_USER_CHANGED_PARAM:
        return GradientUserChangedParam(in_data, out_data, params, static_cast<const PF_UserChangedParamExtra*>(extra));
      case PF_Cmd_UPDATE_PARAMS_UI:
        return GradientUpdateParamsUI(in_data, out_data, params);
      default:
        return PF_Err_NONE;
    }
  });
}
