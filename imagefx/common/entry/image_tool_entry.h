// The PluginEntry that every image tool shares: the first-call set-up, the error mapping and
// the decoration of a failed command's message, the call adjustments where the tool asks for
// them, About and the plain global set-up; the tool brings its command table and About text.
#pragma once

#include <optional>

#include "hostapi/pf_effect.h"
#include "imagefx/common/entry/call_adjustments.h"

// The arguments of one call of PluginEntry, as a command handler gets them.
struct ImageToolCall {
  PF_InData* in_data;
  PF_OutData* out_data;
  PF_ParamDef** params;
  PF_LayerDef* output;
  void* extra;
};

using ImageToolCommand = PF_Err (*)(const ImageToolCall& call);

// The position that PF_Cmd_USER_CHANGED_PARAM names in its extra; -1 without one.
inline A_long ChangedParamIndex(const ImageToolCall& call) {
  const auto* changed = static_cast<const PF_UserChangedParamExtra*>(call.extra);
  return changed != nullptr ? changed->param_index : -1;
}

// An image tool's table for the shared entry: its name, version, out-flags and About text,
// and what runs for each command it handles (null: nothing, or the plain global set-up).
struct ImageToolDescriptor {
  const char* display_name = nullptr;  // the name in a failed command's message
  // Errors reach the host as they are: no decoration, and only an allocation failure (4) is
  // told from anything else ("Unknown internal error", 512); a thrown message string is not
  // caught apart.
  bool plain_errors = false;
  A_u_long version = 0;                // my_version, as in the PiPL
  A_long out_flags = 0;                // ORed in at global setup; equals the PiPL's flags
  // ANSI; on 'KeyG' the bytes 0xA9 and 0xAA become "(C)" and "(R)".
  const char* about = nullptr;
  // Held around every command when set (the extent hint and the 'KeyG' half resolution).
  std::optional<ExtentEdges> call_adjustments;
  ImageToolCommand global_setup = nullptr;  // in place of setting my_version and the out-flags
  ImageToolCommand params_setup = nullptr;
  ImageToolCommand frame_setup = nullptr;
  ImageToolCommand render = nullptr;
  ImageToolCommand user_changed_param = nullptr;
  ImageToolCommand update_params_ui = nullptr;
};

// PF_Cmd_ABOUT writes the About text; every command without a handler does nothing.
PF_Err ImageToolEntry(const ImageToolDescriptor& tool, PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                      PF_ParamDef* params[], PF_LayerDef* output, void* extra) noexcept;
