// The module-wide part of the command driver.
#include "host/effect.h"

#include <algorithm>
#include <cstring>

#include "host/basic_suite.h"
#include "host/callbacks.h"
#include "host/countdown.h"
#include "host/format_hex.h"
#include "host/handles.h"
#include "host/instance.h"

namespace host {
namespace {

constexpr unsigned char kGuard = 0xA5;

}  // namespace

std::string CommandName(PF_Cmd cmd) {
  static const char* const kNames[] = {
      "ABOUT", "GLOBAL_SETUP", "UNUSED_0", "GLOBAL_SETDOWN", "PARAMS_SETUP", "SEQUENCE_SETUP",
      "SEQUENCE_RESETUP", "SEQUENCE_FLATTEN", "SEQUENCE_SETDOWN", "DO_DIALOG", "FRAME_SETUP", "RENDER",
      "FRAME_SETDOWN", "USER_CHANGED_PARAM", "UPDATE_PARAMS_UI", "EVENT", "GET_EXTERNAL_DEPENDENCIES",
      "COMPLETELY_GENERAL", "QUERY_DYNAMIC_FLAGS", "AUDIO_RENDER", "AUDIO_SETUP", "AUDIO_SETDOWN",
      "ARBITRARY_CALLBACK", "SMART_PRE_RENDER", "SMART_RENDER"};
  if (cmd >= 0 && cmd < PF_Cmd_NUM_CMDS) return kNames[cmd];
  return "command " + std::to_string(cmd);
}

std::string FormatError(PF_Err err) {
  const char* name = nullptr;
  switch (err) {
    case PF_Err_NONE: name = "PF_Err_NONE"; break;
    case PF_Err_OUT_OF_MEMORY: name = "PF_Err_OUT_OF_MEMORY"; break;
    case PF_Err_INTERNAL_STRUCT_DAMAGED: name = "PF_Err_INTERNAL_STRUCT_DAMAGED"; break;
    case PF_Err_INVALID_INDEX: name = "PF_Err_INVALID_INDEX"; break;
    case PF_Err_UNRECOGNIZED_PARAM_TYPE: name = "PF_Err_UNRECOGNIZED_PARAM_TYPE"; break;
    case PF_Err_INVALID_CALLBACK: name = "PF_Err_INVALID_CALLBACK"; break;
    case PF_Err_BAD_CALLBACK_PARAM: name = "PF_Err_BAD_CALLBACK_PARAM"; break;
    case PF_Interrupt_CANCEL: name = "PF_Interrupt_CANCEL"; break;
    case PF_Err_CANNOT_PARSE_KEYFRAME_TEXT: name = "PF_Err_CANNOT_PARSE_KEYFRAME_TEXT"; break;
    default: break;
  }
  return name ? std::to_string(err) + " (" + name + ")" : std::to_string(err);
}

std::unique_ptr<Effect> Effect::Load(const std::string& path, std::string* error) {
  auto module = Module::Load(path, error);
  if (!module) return nullptr;
  return std::make_unique<Effect>(std::move(module));
}

Effect::Effect(std::unique_ptr<Module> module) : module_(std::move(module)) {
  HostState& state = State();
  identity_ = state.identity;
  has_basic_suite_ = state.switches.has_basic_suite;
  InstallSuitesOnce();
  std::memset(&utils_, 0, sizeof utils_);
  InstallHandleCallbacks(utils_);
  InstallAnsiCallbacks(utils_);
  InstallWorldCallbacks(utils_);
  InstallIterateCallbacks(utils_);
  InstallGenericIteration(utils_);
  InstallSamplingCallbacks(utils_);
  utils_.get_platform_data = GetPlatformData;
  if (!state.switches.has_resize_handle) utils_.host_resize_handle = nullptr;
  if (!state.switches.has_iterate_generic) utils_.iterate_generic = nullptr;
  out_flags_ = static_cast<A_long>(module_->Desc().global_out_flags);
  params_.push_back(ParamDefinition::InputLayer());
}

Effect::~Effect() { Shutdown(); }

void Effect::Report(Message::Kind kind, PF_Cmd cmd, PF_Err err, const std::string& text, bool from_module) {
  Report(Message{kind, cmd, err, text, from_module});
}

void Effect::Report(const Message& m) {
  if (held_) {
    held_->push_back(m);
    return;
  }
  messages_.push_back(m);
  if (on_message) on_message(m);
}

void Effect::FillCommon(Call& call) {
  PF_InData& in = call.in;
  in.inter = InteractCallbacks();
  in.utils = &utils_;
  in.effect_ref = &call.progress;
  in.quality = PF_Quality_HI;
  in.version.major = identity_.major;
  in.version.minor = identity_.minor;
  in.appl_id = identity_.appl_id;
  in.num_params = static_cast<A_long>(params_.size());
  in.time_step = 100;
  in.local_time_step = 100;
  in.time_scale = 3000;
  in.downsample_x = {1, 1};
  in.downsample_y = {1, 1};
  in.pixel_aspect_ratio = {1, 1};
  in.global_data = global_data_;
  in.pica_basicP = has_basic_suite_ ? BasicSuite() : nullptr;
}

CommandResult Effect::Invoke(Call& call, PF_Cmd cmd, PF_ParamDef** params, PF_LayerDef* output, void* extra) {
  call.cmd = cmd;
  command_log_.push_back(cmd);
  PF_OutData& out = call.out.data;
  // A real host clears these before each call; the rest carries what the module may keep.
  out.out_flags = 0;
  out.out_flags2 = 0;
  std::memset(out.return_msg, 0, sizeof out.return_msg);
  std::memset(call.out.guard, kGuard, sizeof call.out.guard);
  out.sequence_data = call.in.sequence_data;
  out.global_data = call.in.global_data;
  out.num_params = call.in.num_params;

  CommandResult r;
  try {
    r.err = module_->Entry()(cmd, &call.in, &out, params, output, extra);
  } catch (...) {
    r.err = PF_Err_INTERNAL_STRUCT_DAMAGED;
    Report(Message::Kind::kError, cmd, r.err, "the module let an exception escape from " + CommandName(cmd));
  }
  r.out_flags = out.out_flags;
  bool overflowed = std::any_of(std::begin(call.out.guard), std::end(call.out.guard),
                                [](unsigned char b) { return b != kGuard; });
  if (overflowed)
    Report(Message::Kind::kWarning, cmd, r.err,
           "the module wrote past the 256 bytes of return_msg during " + CommandName(cmd));
  r.message.assign(out.return_msg, strnlen(out.return_msg, PF_MAX_RETURN_MSG_LEN));
  r.display = (out.out_flags & PF_OutFlag_DISPLAY_ERROR_MESSAGE) != 0;
  if (r.display)
    Report(r.err ? Message::Kind::kError : Message::Kind::kWarning, cmd, r.err, r.message, true);
  return r;
}

CommandResult Effect::Send(PF_Cmd cmd, PF_ParamDef** params, PF_LayerDef* output, void* extra) {
  Call call(*this, nullptr);
  FillCommon(call);
  return Invoke(call, cmd, params, output, extra);
}

CommandResult Effect::About(std::string* text) {
  CommandResult r = Send(PF_Cmd_ABOUT);
  if (text) *text = r.message;
  return r;
}

PF_Err Effect::Start() {
  if (!global_setup_done_) {
    PF_Err err = GlobalSetup();
    if (err) return err;
  }
  if (!params_setup_done_) return ParamsSetup();
  return PF_Err_NONE;
}

PF_Err Effect::GlobalSetup() {
  if (global_setup_done_) return PF_Err_NONE;
  Call call(*this, nullptr);
  FillCommon(call);
  CommandResult r = Invoke(call, PF_Cmd_GLOBAL_SETUP, nullptr, nullptr, nullptr);
  global_data_ = call.out.data.global_data;
  my_version_ = call.out.data.my_version;
  out_flags2_ = call.out.data.out_flags2;
  if (r.err) {
    if (!r.display)
      Report(Message::Kind::kError, PF_Cmd_GLOBAL_SETUP, r.err, "GLOBAL_SETUP failed with " + FormatError(r.err));
    // A failed setup still gets its setdown, so that whatever it made can be freed.
    global_setup_done_ = true;
    return r.err;
  }
  global_setup_done_ = true;
  const Descriptor& d = module_->Desc();
  A_u_long set = static_cast<A_u_long>(r.out_flags);
  out_flags_ = r.out_flags;
  if (set != d.global_out_flags)
    Report(Message::Kind::kWarning, PF_Cmd_GLOBAL_SETUP, 0,
           "GLOBAL_SETUP set the out-flags " + FormatHex(set) + ", the descriptor says " + FormatHex(d.global_out_flags));
  if (my_version_ != d.version)
    Report(Message::Kind::kWarning, PF_Cmd_GLOBAL_SETUP, 0,
           "GLOBAL_SETUP set version " + FormatVersion(my_version_) + ", the descriptor says " +
               FormatVersion(d.version));
  return PF_Err_NONE;
}

bool Effect::FramesIndependent() const {
  A_u_long flags2 = static_cast<A_u_long>(out_flags2_) | module_->Desc().global_out_flags2;
  return (flags2 & PF_OutFlag2_FRAMES_IN_ORDER) == 0;
}

PF_Err Effect::ParamsSetup() {
  if (params_setup_done_) return PF_Err_NONE;
  if (!global_setup_done_) {
    PF_Err err = GlobalSetup();
    if (err) return err;
  }
  params_.assign(1, ParamDefinition::InputLayer());
  Call call(*this, nullptr);
  FillCommon(call);
  CommandResult r = Invoke(call, PF_Cmd_PARAMS_SETUP, nullptr, nullptr, nullptr);
  declared_num_params_ = call.out.data.num_params;
  if (r.err) {
    if (!r.display)
      Report(Message::Kind::kError, PF_Cmd_PARAMS_SETUP, r.err, "PARAMS_SETUP failed with " + FormatError(r.err));
    return r.err;
  }
  params_setup_done_ = true;
  A_long added = static_cast<A_long>(params_.size());
  if (declared_num_params_ != added)
    Report(Message::Kind::kWarning, PF_Cmd_PARAMS_SETUP, 0,
           "PARAMS_SETUP reported num_params " + std::to_string(declared_num_params_) + " but added " +
               std::to_string(added - 1) + " parameters (expected " + std::to_string(added) + ")");
  return PF_Err_NONE;
}

PF_Err Effect::AddParam(Call& call, PF_ParamIndex index, const PF_ParamDef* def) {
  if (call.cmd != PF_Cmd_PARAMS_SETUP || !def) return PF_Err_BAD_CALLBACK_PARAM;
  if (index != -1 && index != static_cast<PF_ParamIndex>(params_.size())) return PF_Err_INVALID_INDEX;
  if (CountdownFires(State().switches.fail_add_param_at)) return PF_Err_OUT_OF_MEMORY;
  params_.emplace_back(*def);
  call.in.num_params = static_cast<A_long>(params_.size());
  return PF_Err_NONE;
}

void Effect::RegisterUi(const PF_CustomUIInfo& info) {
  custom_ui_ = info;
  has_custom_ui_ = true;
}

void Effect::Attach(Instance* instance) { instances_.push_back(instance); }

void Effect::Detach(Instance* instance) {
  instances_.erase(std::remove(instances_.begin(), instances_.end(), instance), instances_.end());
}

PF_Err Effect::Shutdown() {
  // Every instance is set down before GLOBAL_SETDOWN: the text line frees per-instance
  // state that still points into its global data.
  std::vector<Instance*> live = instances_;
  for (Instance* i : live) i->Teardown();
  for (std::size_t k = 1; k < params_.size(); ++k) {
    ParamDefinition& p = params_[k];
    if (p.Type() == PF_Param_ARBITRARY_DATA && p.Def().u.arb_d.dephault) {
      ArbDispose(static_cast<int>(k), p.Def().u.arb_d.dephault, nullptr);
      p.ClearArbDefault();
    }
  }
  if (!global_setup_done_) return PF_Err_NONE;
  Call call(*this, nullptr);
  FillCommon(call);
  CommandResult r = Invoke(call, PF_Cmd_GLOBAL_SETDOWN, nullptr, nullptr, nullptr);
  global_data_ = call.out.data.global_data;
  global_setup_done_ = false;
  params_setup_done_ = false;
  return r.err;
}

// ---- arbitrary data ----

PF_Err Effect::ArbCall(int index, PF_ArbParamsExtra& extra, Instance* instance) {
  if (index <= 0 || index >= static_cast<int>(params_.size()) ||
      params_[static_cast<std::size_t>(index)].Type() != PF_Param_ARBITRARY_DATA)
    return PF_Err_BAD_CALLBACK_PARAM;
  const PF_ParamDef& d = params_[static_cast<std::size_t>(index)].Def();
  extra.id = d.u.arb_d.id;
  extra.refconPV = d.u.arb_d.refconPV;
  Call call(*this, instance);
  if (instance)
    instance->FillInData(call, instance->current_time);
  else
    FillCommon(call);
  CommandResult r = Invoke(call, PF_Cmd_ARBITRARY_CALLBACK, nullptr, nullptr, &extra);
  return r.err;
}

PF_Err Effect::ArbNew(int index, PF_Handle* out, Instance* instance) {
  PF_ArbParamsExtra e{};
  e.which_function = PF_Arbitrary_NEW_FUNC;
  *out = nullptr;
  e.u.new_func_params.arbPH = out;
  return ArbCall(index, e, instance);
}

PF_Err Effect::ArbCopy(int index, PF_Handle src, PF_Handle* out, Instance* instance) {
  PF_ArbParamsExtra e{};
  e.which_function = PF_Arbitrary_COPY_FUNC;
  *out = nullptr;
  e.u.copy_func_params.src_arbH = src;
  e.u.copy_func_params.dst_arbPH = out;
  return ArbCall(index, e, instance);
}

PF_Err Effect::ArbFlatten(int index, PF_Handle h, std::string* bytes, Instance* instance) {
  bytes->clear();
  A_u_long size = 0;
  PF_ArbParamsExtra e{};
  e.which_function = PF_Arbitrary_FLAT_SIZE_FUNC;
  e.u.flat_size_func_params.arbH = h;
  e.u.flat_size_func_params.flat_data_sizePLu = &size;
  PF_Err err = ArbCall(index, e, instance);
  if (err) return err;
  std::string buf(size, '\0');
  PF_ArbParamsExtra f{};
  f.which_function = PF_Arbitrary_FLATTEN_FUNC;
  f.u.flatten_func_params.arbH = h;
  f.u.flatten_func_params.buf_sizeLu = size;
  f.u.flatten_func_params.flat_dataPV = buf.data();
  err = ArbCall(index, f, instance);
  if (!err) *bytes = std::move(buf);
  return err;
}

PF_Err Effect::ArbUnflatten(int index, const std::string& bytes, PF_Handle* out, Instance* instance) {
  PF_ArbParamsExtra e{};
  e.which_function = PF_Arbitrary_UNFLATTEN_FUNC;
  *out = nullptr;
  e.u.unflatten_func_params.buf_sizeLu = static_cast<A_u_long>(bytes.size());
  e.u.unflatten_func_params.flat_dataPV = bytes.data();
  e.u.unflatten_func_params.arbPH = out;
  return ArbCall(index, e, instance);
}

PF_Err Effect::ArbInterp(int index, PF_Handle left, PF_Handle right, double t, PF_Handle* out, Instance* instance) {
  PF_ArbParamsExtra e{};
  e.which_function = PF_Arbitrary_INTERP_FUNC;
  *out = nullptr;
  e.u.interp_func_params.left_arbH = left;
  e.u.interp_func_params.right_arbH = right;
  e.u.interp_func_params.tF = t;
  e.u.interp_func_params.interpPH = out;
  return ArbCall(index, e, instance);
}

PF_Err Effect::ArbCompare(int index, PF_Handle a, PF_Handle b, PF_ArbCompareResult* result, Instance* instance) {
  PF_ArbParamsExtra e{};
  e.which_function = PF_Arbitrary_COMPARE_FUNC;
  e.u.compare_func_params.a_arbH = a;
  e.u.compare_func_params.b_arbH = b;
  e.u.compare_func_params.compareP = result;
  return ArbCall(index, e, instance);
}

PF_Err Effect::ArbDispose(int index, PF_Handle h, Instance* instance) {
  if (!h) return PF_Err_NONE;
  PF_ArbParamsExtra e{};
  e.which_function = PF_Arbitrary_DISPOSE_FUNC;
  e.u.dispose_func_params.arbH = h;
  return ArbCall(index, e, instance);
}

}  // namespace host
