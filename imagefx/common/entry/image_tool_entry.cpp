#include "imagefx/common/entry/image_tool_entry.h"

#include <string>

#include "imagefx/common/errors/error_mapping.h"
#include "imagefx/common/errors/return_message.h"

namespace {

void About(const ImageToolDescriptor& tool, const PF_InData* in_data, PF_OutData* out_data) {
  std::string text;
  const bool spell = in_data->appl_id == PF_FourCC("KeyG");
  for (const char* p = tool.about != nullptr ? tool.about : ""; *p != '\0'; ++p) {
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

PF_Err Run(ImageToolCommand command, const ImageToolCall& call) {
  return command != nullptr ? command(call) : PF_Err_NONE;
}

PF_Err Dispatch(const ImageToolDescriptor& tool, PF_Cmd cmd, const ImageToolCall& call) {
  switch (cmd) {
    case PF_Cmd_ABOUT:
      About(tool, call.in_data, call.out_data);
      return PF_Err_NONE;
    case PF_Cmd_GLOBAL_SETUP:
      if (tool.global_setup != nullptr) return tool.global_setup(call);
      call.out_data->my_version = tool.version;
      call.out_data->out_flags |= tool.out_flags;
      return PF_Err_NONE;
    case PF_Cmd_PARAMS_SETUP:
      return Run(tool.params_setup, call);
    case PF_Cmd_FRAME_SETUP:
      return Run(tool.frame_setup, call);
    case PF_Cmd_RENDER:
      return Run(tool.render, call);
    case PF_Cmd_USER_CHANGED_PARAM:
      return Run(tool.user_changed_param, call);
    case PF_Cmd_UPDATE_PARAMS_UI:
      return Run(tool.update_params_ui, call);
    default:
      return PF_Err_NONE;
  }
}

}  // namespace

PF_Err ImageToolEntry(const ImageToolDescriptor& tool, PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                      PF_ParamDef* params[], PF_LayerDef* output, void* extra) noexcept {
  // Checked before the first-call set-up, which would otherwise be spent on a call without
  // in_data and never detect the host.
  if (in_data == nullptr || out_data == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  const auto body = [&]() -> PF_Err {
    std::optional<CallAdjustments> adjust;
    if (tool.call_adjustments) adjust.emplace(in_data, output, *tool.call_adjustments);
    return Dispatch(tool, cmd, ImageToolCall{in_data, out_data, params, output, extra});
  };
  if (!tool.plain_errors) return RunImageToolEntry(in_data, out_data, tool.display_name, body);
  try {
    FirstCallSetUp(in_data);
    return body();
  } catch (...) {
    return PlainEntryErrorFromCurrentException(out_data);
  }
}
