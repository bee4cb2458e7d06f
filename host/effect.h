// A loaded module driven as a host drives it: ABOUT, GLOBAL_SETUP, PARAMS_SETUP once per
// load, the instances made from it, and GLOBAL_SETDOWN after every instance is set down.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/call.h"
#include "host/module.h"
#include "host/param_definition.h"

namespace host {

class Instance;

// "RENDER", "GLOBAL_SETUP", ...
std::string CommandName(PF_Cmd cmd);
// "516 (PF_Err_BAD_CALLBACK_PARAM)"; a code without a name stays a number.
std::string FormatError(PF_Err err);

// Something the module or the host reported during a command.
struct Message {
  enum class Kind { kInfo, kWarning, kError };
  Kind kind = Kind::kInfo;
  PF_Cmd cmd = 0;
  PF_Err err = 0;
  std::string text;
  bool from_module = false;  // return_msg with DISPLAY_ERROR_MESSAGE; else the host's own warning
};

// What one entry call gave back.
struct CommandResult {
  PF_Err err = PF_Err_NONE;
  A_long out_flags = 0;
  std::string message;   // return_msg as the module left it (at most 255 characters)
  bool display = false;  // DISPLAY_ERROR_MESSAGE was set
};

class Effect {
 public:
  // Loads the module at path. Null with *error naming the problem.
  static std::unique_ptr<Effect> Load(const std::string& path, std::string* error);
  // Takes the identity and switches of State() as they are now: they hold for this load.
  explicit Effect(std::unique_ptr<Module> module);
  ~Effect();
  Effect(const Effect&) = delete;
  Effect& operator=(const Effect&) = delete;

  const Module& Mod() const { return *module_; }
  const Descriptor& Desc() const { return module_->Desc(); }
  const Identity& HostIdentity() const { return identity_; }

  // ABOUT (allowed before GLOBAL_SETUP): the about text.
  CommandResult About(std::string* text = nullptr);
  // GLOBAL_SETUP then PARAMS_SETUP, each once; the first failure is returned.
  PF_Err Start();
  PF_Err GlobalSetup();
  PF_Err ParamsSetup();
  // Sets down every instance, disposes the arbitrary defaults, then GLOBAL_SETDOWN. After it
  // nothing the module made should be outstanding.
  PF_Err Shutdown();
  bool GlobalSetupDone() const { return global_setup_done_; }
  bool ParamsSetupDone() const { return params_setup_done_; }

  // Out-flags the module set at GLOBAL_SETUP (the descriptor's until then).
  A_long OutFlags() const { return out_flags_; }
  // out_flags2 set at GLOBAL_SETUP (0 until then).
  A_long OutFlags2() const { return out_flags2_; }
  // False when the module's frames must be rendered in order on one instance
  // (PF_OutFlag2_FRAMES_IN_ORDER at GLOBAL_SETUP or in the PiPL).
  bool FramesIndependent() const;
  A_u_long MyVersion() const { return my_version_; }
  // Parameters as declared; [0] is the input layer.
  const std::vector<ParamDefinition>& Params() const { return params_; }
  A_long DeclaredNumParams() const { return declared_num_params_; }
  const PF_CustomUIInfo* CustomUI() const { return has_custom_ui_ ? &custom_ui_ : nullptr; }
  PF_Handle GlobalData() const { return global_data_; }

  // Every warning and displayed message, in order; also passed to on_message as it comes.
  const std::vector<Message>& Messages() const { return messages_; }
  void ClearMessages() { messages_.clear(); }
  // Every command sent to the module, in order (nested calls included).
  const std::vector<PF_Cmd>& CommandLog() const { return command_log_; }
  void ClearCommandLog() { command_log_.clear(); }
  std::function<void(const Message&)> on_message;
  // While held is set, reports go there instead (the caller reports or drops them later).
  void HoldMessages(std::vector<Message>* held) { held_ = held; }
  void Report(const Message& m);
  void Report(Message::Kind kind, PF_Cmd cmd, PF_Err err, const std::string& text, bool from_module = false);

  // Sends any command as a module-wide call (no instance, time 0). For instance commands use
  // Instance::Send.
  CommandResult Send(PF_Cmd cmd, PF_ParamDef** params = nullptr, PF_LayerDef* output = nullptr,
                     void* extra = nullptr);

  // Arbitrary-data callbacks for the parameter at index (refcon and id from its definition).
  // instance may be null.
  PF_Err ArbNew(int index, PF_Handle* out, Instance* instance);
  PF_Err ArbCopy(int index, PF_Handle src, PF_Handle* out, Instance* instance);
  PF_Err ArbFlatten(int index, PF_Handle h, std::string* bytes, Instance* instance);
  PF_Err ArbUnflatten(int index, const std::string& bytes, PF_Handle* out, Instance* instance);
  PF_Err ArbInterp(int index, PF_Handle left, PF_Handle right, double t, PF_Handle* out, Instance* instance);
  PF_Err ArbCompare(int index, PF_Handle a, PF_Handle b, PF_ArbCompareResult* result, Instance* instance);
  PF_Err ArbDispose(int index, PF_Handle h, Instance* instance);

  // ---- used by Instance and the callbacks ----
  PF_UtilCallbacks* Utils() { return &utils_; }
  // Fills the parts of in_data every call shares (callbacks, identity, global data).
  void FillCommon(Call& call);
  // Runs one entry call: clears out_flags and return_msg, calls, reports the message.
  CommandResult Invoke(Call& call, PF_Cmd cmd, PF_ParamDef** params, PF_LayerDef* output, void* extra);
  PF_Err AddParam(Call& call, PF_ParamIndex index, const PF_ParamDef* def);
  void RegisterUi(const PF_CustomUIInfo& info);
  void Attach(Instance* instance);
  void Detach(Instance* instance);

 private:
  PF_Err ArbCall(int index, PF_ArbParamsExtra& extra, Instance* instance);

  std::unique_ptr<Module> module_;
  Identity identity_;
  bool has_basic_suite_ = true;
  PF_UtilCallbacks utils_;
  bool global_setup_done_ = false;
  bool params_setup_done_ = false;
  A_long out_flags_ = 0;
  A_long out_flags2_ = 0;
  A_u_long my_version_ = 0;
  PF_Handle global_data_ = nullptr;
  std::vector<ParamDefinition> params_;
  A_long declared_num_params_ = 0;
  PF_CustomUIInfo custom_ui_{};
  bool has_custom_ui_ = false;
  std::vector<Message> messages_;
  std::vector<Message>* held_ = nullptr;
  std::vector<PF_Cmd> command_log_;
  std::vector<Instance*> instances_;
};

}  // namespace host
