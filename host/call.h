// One call of a module's entry: the in and out records, the effect_ref that leads callbacks
// back to the effect and instance, and the command in progress. Nested calls on one thread
// each have their own Call.
#pragma once

#include <cstring>

#include "host/host_state.h"

namespace host {

class Effect;
class Instance;

// The out record with room behind it, so that a module writing past return_msg's 256 bytes
// cannot corrupt the host; the guard shows that it happened.
struct OutRecord {
  PF_OutData data;
  unsigned char guard[512];
};

class Call final : public CallContext {
 public:
  Call(Effect& effect, Instance* instance) : effect(effect), instance(instance) {
    std::memset(&in, 0, sizeof in);
    std::memset(&out, 0, sizeof out);
    progress.context = this;
  }
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

  PF_InData* InData() override { return &in; }
  const std::vector<Mask>& Masks() const override;
  PF_Err UpdateParamUI(PF_ParamIndex index, const PF_ParamDef* def) override;

  Effect& effect;
  Instance* instance;  // null for module-wide commands (ABOUT, GLOBAL_*, PARAMS_SETUP)
  PF_Cmd cmd = PF_Cmd_ABOUT;
  PF_InData in;
  OutRecord out;
  PF_ProgressInfo progress;
};

// The Call behind an effect_ref that this host gave out, or null.
Call* CallOf(PF_ProgPtr effect_ref);

}  // namespace host
