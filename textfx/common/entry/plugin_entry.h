// The shared PluginEntry of the text effects: keeps the call's host records in the
// thread-local slots, dispatches the command by the effect's descriptor and turns every
// exception into the host's result code.
#pragma once

#include "hostapi/pf_effect.h"
#include "textfx/common/entry/effect_descriptor.h"

namespace Qor {

// What a module's PluginEntry returns.
PF_Err TextEffectEntry(const EffectDescriptor& effect, PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                       PF_ParamDef* params[], PF_LayerDef* output, void* extra);

}  // namespace Qor
