// The per-instance part of the command driver: sequence data, parameters, frames.
#include "host/instance.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/countdown.h"
#include "host/dialog_answers.h"
#include "host/fixed_point.h"
#include "host/handles.h"
#include "host/param_lookup.h"

namespace host {
namespace {

// Output sizes after FRAME_SETUP must fit the 16-bit origin.
constexpr A_long kMaxExpandedSide = 32767;

// Compares just the member that the type uses. Colours are compared byte by byte and arbitrary
// data by handle, so two handles with equal contents count as different.
bool SameValue(PF_ParamType type, const ParamValue& a, const ParamValue& b) {
  switch (type) {
    case PF_Param_FLOAT_SLIDER: return a.f == b.f;
    case PF_Param_POINT: return a.x == b.x && a.y == b.y;
    case PF_Param_COLOR: return std::memcmp(&a.colour, &b.colour, sizeof a.colour) == 0;
    case PF_Param_ARBITRARY_DATA: return a.arb == b.arb;
    default: return a.i == b.i;
  }
}

// Picks the commands after which Dispatch takes over the sequence_data left in out_data. After
// others, such as FRAME_SETUP or USER_CHANGED_PARAM, a changed handle there is ignored.
bool IsSequenceCommand(PF_Cmd cmd) {
  switch (cmd) {
    case PF_Cmd_SEQUENCE_SETUP:
    case PF_Cmd_SEQUENCE_RESETUP:
    case PF_Cmd_SEQUENCE_FLATTEN:
    case PF_Cmd_SEQUENCE_SETDOWN:
    case PF_Cmd_DO_DIALOG:
    case PF_Cmd_RENDER:
      return true;
    default:
      return false;
  }
}

// Rounds up to at least 1 pixel: 101 at 1/2 gives 50.5 and so 51, and 1 at 1/4 gives 1. A zero
// denominator or a numerator of 0 or less leaves the size as it is.
A_long Scaled(A_long size, const PF_RationalScale& s) {
  if (!s.den || s.num <= 0) return size;
  double v = std::ceil(double(size) * s.num / s.den);
  return v < 1 ? 1 : SaturateLong(v);
}

}  // namespace

// ---- creation and teardown ----

Instance::Instance(Effect& effect, const CompSettings& comp) : effect_(effect), comp_(comp) {}

// Checks the effect and the comp, then builds the instance in an order where later steps use
// earlier ones. Attaching comes last, so a null result leaves nothing attached to the effect.
std::unique_ptr<Instance> Instance::Create(Effect& effect, const CompSettings& comp, const LayerSource& layer,
                                           std::vector<Mask> masks, std::string* error) {
  if (!effect.ParamsSetupDone()) {
    *error = "the effect has not run PARAMS_SETUP";
    return nullptr;
  }
  if (comp.width <= 0 || comp.height <= 0) {
    *error = "the comp must be at least 1 x 1 pixels";
    return nullptr;
  }
  // Scaled would treat such a factor as full size while FillInData would still hand it to the
  // module, so it is refused here.
  if (!comp.downsample_x.den || !comp.downsample_y.den || comp.downsample_x.num <= 0 || comp.downsample_y.num <= 0) {
    *error = "downsample factors must be positive";
    return nullptr;
  }
  std::unique_ptr<Instance> inst(new Instance(effect, comp));
  if (!MakeTimeBase(comp.frame_rate, &inst->time_base_)) {
    *error = "the frame rate must be > 0 and at most 10000";
    return nullptr;
  }
  std::unique_ptr<World> world = MakeLayer(layer, comp.width, comp.height, comp.deep, error);
  if (!world || !inst->InitLayer(std::move(world), error)) return nullptr;
  inst->masks_ = std::move(masks);
  // A copy for this instance: ApplyUpdateParamUI changes names, flags and slider limits in defs_
  // without touching the effect's own list.
  inst->defs_ = effect.Params();
  // Needs defs_ and layer_ in place, since defaults are worked out from the definitions and the
  // full layer size.
  inst->InitValues();
  effect.Attach(inst.get());
  return inst;
}

// Decides the depth of both the input the module reads and the output world Render allocates for
// it.
bool Instance::ModuleDeep() const {
  return comp_.deep && (effect_.OutFlags() & PF_OutFlag_DEEP_COLOR_AWARE) != 0;
}

// Takes ownership of the layer and points input_ at the world the module is to read: the layer,
// its 8-bit form or a downsampled form. The instance owns all three. layer_ keeps the full size
// and depth, which point conversion, FillInData and Duplicate rely on.
bool Instance::InitLayer(std::unique_ptr<World> layer, std::string* error) {
  layer_ = std::move(layer);
  input_ = layer_.get();
  // A module that is not deep-colour aware is given the layer narrowed to 8 bits.
  if (layer_->Deep() && !ModuleDeep()) {
    layer_8_ = ConvertWorld(*layer_, false);
    if (!layer_8_) {
      *error = "cannot allocate the 8-bit layer";
      return false;
    }
    input_ = layer_8_.get();
  }
  // A factor such as 2/2 counts as full size, because numerator and denominator are compared with
  // each other and not with 1.
  bool downsampled = comp_.downsample_x.num != static_cast<A_long>(comp_.downsample_x.den) ||
                     comp_.downsample_y.num != static_cast<A_long>(comp_.downsample_y.den);
  if (downsampled) {
    // Scales from input_ rather than layer_, so a module that needs 8 bits gets the narrowed layer
    // scaled.
    layer_ds_ = ScaleWorld(*input_, Scaled(input_->Width(), comp_.downsample_x),
                           Scaled(input_->Height(), comp_.downsample_y));
    if (!layer_ds_) {
      *error = "cannot allocate the downsampled layer";
      return false;
    }
    input_ = layer_ds_.get();
  }
  return true;
}

void Instance::InitValues() {
  tracks_.assign(defs_.size(), ParamTrack{});
  // Position 0 is skipped here and in the other loops over tracks: it is the input layer, which
  // Deliver fills from input_ and not from a track.
  for (std::size_t i = 1; i < defs_.size(); ++i) {
    tracks_[i].value = DefaultValue(defs_[i], layer_->Width(), layer_->Height());
    if (defs_[i].Type() != PF_Param_ARBITRARY_DATA) continue;
    // A new instance's arbitrary value is a COPY of the default (NEW when there is none).
    PF_Handle h = nullptr;
    PF_Handle dephault = defs_[i].Def().u.arb_d.dephault;
    PF_Err err = dephault ? effect_.ArbCopy(static_cast<int>(i), dephault, &h, this)
                          : effect_.ArbNew(static_cast<int>(i), &h, this);
    if (err)
      effect_.Report(Message::Kind::kWarning, PF_Cmd_ARBITRARY_CALLBACK, err,
                     "could not make the value of \"" + defs_[i].Name() + "\" (" + FormatError(err) + ")");
    // A failed COPY or NEW leaves a null handle, and the instance is still created.
    tracks_[i].value.arb = err ? nullptr : h;
  }
}

Instance::~Instance() { Teardown(); }

// The order matters. Setdown goes first because Send still builds the parameter array from the
// stored values. The handles are disposed next, while the effect is still attached, and Detach
// comes last. torn_down_ lets the destructor follow an explicit call without doing the work twice.
void Instance::Teardown() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (torn_down_) return;
  Setdown();
  // These are INTERP results of checkouts that had no matching checkin; Checkin would have
  // disposed them.
  for (auto& [index, h] : checked_out_arb_) effect_.ArbDispose(index, h, this);
  checked_out_arb_.clear();
  DisposeAllValues();
  torn_down_ = true;
  effect_.Detach(this);
}

void Instance::DisposeValue(int index, ParamValue& v) {
  if (v.arb) effect_.ArbDispose(index, v.arb, this);
  // Cleared so that a second call on the same value does nothing.
  v.arb = nullptr;
}

void Instance::DisposeAllValues() {
  for (std::size_t i = 1; i < tracks_.size(); ++i) {
    DisposeValue(static_cast<int>(i), tracks_[i].value);
    for (ParamKey& k : tracks_[i].keys) DisposeValue(static_cast<int>(i), k.value);
    tracks_[i].keys.clear();
  }
}

A_long Instance::FrameCount() const {
  // A part frame counts as a whole one, so 10.1 frames give 11. Taking off 1e-9 keeps
  // floating-point noise from adding a frame: 7.000000000000001 gives 7, not 8.
  double frames = std::ceil(comp_.duration * comp_.frame_rate - 1e-9);
  return frames < 1 ? 1 : SaturateLong(frames);
}

A_long Instance::TimeOfFrame(A_long frame) const {
  // Multiplies in double and saturates, so a very high frame number stops at the largest A_long
  // instead of overflowing. With a step of 20 ticks, frame 3 is at 60.
  return SaturateLong(double(frame) * double(time_base_.time_step));
}

PointDelivery Instance::Points() const {
  // Deliver writes points with this conversion, and TakeChangedValues and ApplyUpdateParamUI read
  // them back with it. Both directions must use the same one, or a point would shift whenever a
  // module hands it back.
  const Identity& id = effect_.HostIdentity();
  return PointDeliveryFor(id.appl_id, id.major, id.minor, comp_.downsample_x, comp_.downsample_y, layer_->Width(),
                          layer_->Height());
}

// ---- calls ----

PF_LayerDef Instance::InputLayerDef() const {
  // A copy, so clearing the flag below does not change the world's own definition.
  PF_LayerDef d = input_->Def();
  // The layer is the host's: modules read it, they do not write it.
  d.world_flags &= ~PF_WorldFlag_WRITEABLE;
  return d;
}

void Instance::FillInData(Call& call, A_long time) {
  effect_.FillCommon(call);
  PF_InData& in = call.in;
  in.quality = comp_.quality;
  in.current_time = time;
  in.time_step = time_base_.time_step;
  in.local_time_step = time_base_.time_step;
  in.time_scale = time_base_.time_scale;
  // Counted in whole frames: a duration of 10.1 frames gives 11 time steps.
  in.total_time = TimeOfFrame(FrameCount());
  // The size of the full layer, whereas extent_hint covers input_. A layer 1920 wide at 1/2 gives
  // a width of 1920 and an extent_hint 960 wide.
  in.width = layer_->Width();
  in.height = layer_->Height();
  in.extent_hint = PF_Rect{0, 0, input_->Width(), input_->Height()};
  in.downsample_x = comp_.downsample_x;
  in.downsample_y = comp_.downsample_y;
  in.sequence_data = sequence_data_;
  in.num_params = static_cast<A_long>(defs_.size());
}

// Sends one command to the module with a fresh Call. It takes no lock itself, so callers hold
// mutex_. That mutex is recursive because the module can call back into Checkout, Checkin or
// ApplyUpdateParamUI while Invoke runs.
CommandResult Instance::Dispatch(PF_Cmd cmd, A_long time, ParamArray* params, PF_LayerDef* output, void* extra,
                                 const PF_OutData* preset) {
  Call call(effect_, this);
  FillInData(call, time);
  // Just the width, height and origin are taken over; other fields of the preset are ignored.
  if (preset) {
    call.out.data.width = preset->width;
    call.out.data.height = preset->height;
    call.out.data.origin = preset->origin;
  }
  CommandResult r = effect_.Invoke(call, cmd, params ? params->ptrs.data() : nullptr, output, extra);
  // The handle the module leaves in out_data is the instance's from now on; the host never
  // disposes the old one itself (the module may have done so).
  if (IsSequenceCommand(cmd)) sequence_data_ = call.out.data.sequence_data;
  // Overwritten by the next command, so Render and StoreSequenceData read what they need from it
  // before sending another.
  last_out_ = call.out.data;
  return r;
}

// Fills out with the parameter's value at time, starting from a copy of its definition. If
// *temporary comes back non-null, INTERP made that handle for this call and the caller must see to
// its disposal; otherwise a delivered handle still belongs to the track. The index is not checked
// here, so callers must pass one in range.
PF_Err Instance::Deliver(int index, A_long time, PF_ParamDef* out, PF_Handle* temporary) {
  if (temporary) *temporary = nullptr;
  const ParamDefinition& pd = defs_[static_cast<std::size_t>(index)];
  *out = pd.Def();
  // Cleared so that a flag found after the command was set by the module; TakeChangedValues
  // depends on this.
  out->uu.change_flags = PF_ChangeFlag_NONE;
  if (index == 0) {
    out->u.ld = InputLayerDef();
    out->u.ld.dephault = PF_LayerDefault_MYSELF;
    return PF_Err_NONE;
  }
  if (!KindHasValue(pd.Type())) return PF_Err_NONE;
  double t = 0;
  const ParamValue* left = nullptr;
  const ParamValue* right = nullptr;
  // The host:: is needed because the member ValueAt hides the free function. left, right and t
  // matter for arbitrary data alone, whose blending is left to the module.
  ParamValue v = host::ValueAt(pd, tracks_[static_cast<std::size_t>(index)], time, &t, &left, &right);
  switch (pd.Type()) {
    case PF_Param_LAYER: {
      A_long dephault = pd.Def().u.ld.dephault;
      // A choice other than NONE delivers this instance's own input layer.
      if (v.i == PF_LayerDefault_NONE)
        std::memset(&out->u.ld, 0, sizeof out->u.ld);
      else
        out->u.ld = InputLayerDef();
      out->u.ld.dephault = dephault;
      break;
    }
    case PF_Param_ARBITRARY_DATA:
      // Between two keys that both hold a handle, the module makes a new one from them. In other
      // cases the stored handle itself is lent out.
      if (right && left->arb && right->arb) {
        PF_Handle h = nullptr;
        PF_Err err = effect_.ArbInterp(index, left->arb, right->arb, t, &h, this);
        if (err) return err;
        out->u.arb_d.value = h;
        if (temporary) *temporary = h;
      } else {
        out->u.arb_d.value = v.arb;
      }
      break;
    default:
      StoreInDef(v, Points(), out);
      break;
  }
  return PF_Err_NONE;
}

void Instance::BuildParams(A_long time, ParamArray* array) {
  // Sized in full before the loop, because ptrs holds addresses inside defs; growing defs
  // afterwards would leave them dangling.
  array->defs.resize(defs_.size());
  // One slot more than there are parameters, for the null that ends the list.
  array->ptrs.resize(defs_.size() + 1, nullptr);
  for (std::size_t i = 0; i < defs_.size(); ++i) {
    PF_Handle temp = nullptr;
    PF_Err err = Deliver(static_cast<int>(i), time, &array->defs[i], &temp);
    // A failed INTERP is reported, but the array is still completed and the command goes ahead.
    if (err)
      effect_.Report(Message::Kind::kWarning, PF_Cmd_ARBITRARY_CALLBACK, err,
                     "INTERP of \"" + defs_[i].Name() + "\" failed (" + FormatError(err) + ")");
    if (temp) array->temporaries.emplace_back(static_cast<int>(i), temp);
    array->ptrs[i] = &array->defs[i];
  }
  array->ptrs[defs_.size()] = nullptr;
}

// Disposes the INTERP handles still listed. It must run after the command and after
// TakeChangedValues, which strikes off handles that have become stored values.
void Instance::ReleaseParams(ParamArray* array) {
  for (auto& [index, h] : array->temporaries) effect_.ArbDispose(index, h, this);
  array->temporaries.clear();
}

// When *arb_is_temporary comes back true, the caller owes the handle a ReleaseArb. When it is
// false, the handle belongs to the track and must not be released.
PF_Err Instance::ValueAt(int index, A_long time, PF_ParamDef* out, bool* arb_is_temporary) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (index < 0 || index >= ParamCount() || !out) return PF_Err_BAD_CALLBACK_PARAM;
  PF_Handle temp = nullptr;
  PF_Err err = Deliver(index, time, out, &temp);
  if (arb_is_temporary) *arb_is_temporary = temp != nullptr;
  return err;
}

void Instance::ReleaseArb(int index, PF_Handle h) { effect_.ArbDispose(index, h, this); }

// Gives the module a parameter at a time of its choice. Success raises the instance's count and
// the process-wide one, and Checkin lowers both. The failures below clear out and count nothing,
// so they need no checkin.
PF_Err Instance::Checkout(Call&, PF_ParamIndex index, A_long what_time, A_long time_step, A_u_long time_scale,
                          PF_ParamDef* out) {
  (void)time_step;
  if (!out) return PF_Err_BAD_CALLBACK_PARAM;
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (CountdownFires(State().switches.fail_checkout_at)) {
    std::memset(out, 0, sizeof *out);
    return PF_Err_OUT_OF_MEMORY;
  }
  if (index < 0 || index >= ParamCount()) {
    std::memset(out, 0, sizeof *out);
    return PF_Err_BAD_CALLBACK_PARAM;
  }
  // Times in another scale are converted to the comp's ticks.
  A_long t = what_time;
  // A what_time of 30 in a scale of 30 is one second, which becomes 600 in a comp of 600 ticks per
  // second. A time_scale of 0 is taken as the comp's own ticks.
  if (time_scale && time_scale != time_base_.time_scale)
    t = SaturateLong(double(what_time) * time_base_.time_scale / time_scale);
  PF_Handle temp = nullptr;
  PF_Err err = Deliver(index, t, out, &temp);
  if (err) {
    std::memset(out, 0, sizeof *out);
    return err;
  }
  // Kept until Checkin finds it by its handle, or until Teardown.
  if (temp) checked_out_arb_.emplace_back(index, temp);
  ++open_checkouts_;
  ++State().accounting.param_checkouts;
  return PF_Err_NONE;
}

PF_Err Instance::Checkin(Call&, PF_ParamDef* def) {
  if (!def) return PF_Err_BAD_CALLBACK_PARAM;
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  // A checkin without an open checkout is refused; counting it would lower the process-wide number
  // that other instances share.
  if (open_checkouts_ <= 0) return PF_Err_BAD_CALLBACK_PARAM;
  if (def->param_type == PF_Param_ARBITRARY_DATA) {
    // The list holds INTERP results alone. A stored handle is not found in it and so not disposed,
    // as the track still owns it.
    auto it = std::find_if(checked_out_arb_.begin(), checked_out_arb_.end(),
                           [&](const auto& p) { return p.second == def->u.arb_d.value; });
    if (it != checked_out_arb_.end()) {
      auto [index, h] = *it;
      checked_out_arb_.erase(it);
      effect_.ArbDispose(index, h, this);
    }
  }
  --open_checkouts_;
  --State().accounting.param_checkouts;
  return PF_Err_NONE;
}

// ---- sequence data ----

bool Instance::WantsUpdateParamsUi() const {
  return (effect_.OutFlags() & PF_OutFlag_SEND_UPDATE_PARAMS_UI) != 0;
}

// Runs SEQUENCE_SETUP, then the dialog if the module asks for one and run_dialog_on_setup is set,
// then UPDATE_PARAMS_UI if wanted. The result is the error of SEQUENCE_SETUP; a failed dialog does
// not change it.
PF_Err Instance::Setup() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  // SEQUENCE_SETUP opens the default fonts; what it says about them is moot when the dialog
  // answers then choose fonts that open. Its messages wait for the dialog's outcome.
  bool answers_choose_fonts =
      run_dialog_on_setup && dialog_answers.is_object() && dialog_answers.contains("fonts");
  std::vector<Message> held;
  if (answers_choose_fonts) effect_.HoldMessages(&held);
  CommandResult r = Send(PF_Cmd_SEQUENCE_SETUP);
  // Ended before the dialog starts, so messages from DO_DIALOG are not held back with the others.
  effect_.HoldMessages(nullptr);
  // Set even when the command failed, so that Setdown still sends SEQUENCE_SETDOWN.
  live_ = true;
  bool fonts_chosen = false;  // the answers settled the fonts
  if (!r.err && (r.out_flags & PF_OutFlag_SEND_DO_DIALOG) && run_dialog_on_setup) {
    // As in a real host, a dialog that fails or is cancelled leaves the instance as it is.
    CommandResult d = DoDialog();
    if (d.err && !d.display && dialog_problems_.empty())
      effect_.Report(Message::Kind::kWarning, PF_Cmd_DO_DIALOG, d.err,
                     "DO_DIALOG after SEQUENCE_SETUP returned " + FormatError(d.err));
    // Answers that cannot be applied are reported by whoever plays them; the default fonts
    // are not what the user asked for either way.
    fonts_chosen = (!d.err && !d.display) || !dialog_problems_.empty();
  }
  // If nothing was held, the list is empty and this does nothing.
  if (!fonts_chosen)
    for (const Message& m : held) effect_.Report(m);
  if (r.err) return r.err;
  if (WantsUpdateParamsUi()) UpdateParamsUI();
  return PF_Err_NONE;
}

// Brings the instance up from bytes written by StoreSequenceData. Null means that nothing was
// stored and leads to Setup, while an empty string still gets a handle of size 0 and goes through
// SEQUENCE_RESETUP.
PF_Err Instance::Restore(const std::string* stored) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (!stored) return Setup();
  PF_Handle h = NewHandle(stored->size());
  if (!h) return PF_Err_OUT_OF_MEMORY;
  if (!stored->empty()) std::memcpy(*h, stored->data(), stored->size());
  sequence_data_ = h;
  // As in Setup, marked live before the outcome is known, so a failed RESETUP is still followed by
  // a setdown.
  live_ = true;
  CommandResult r = Resetup();
  // A module that keeps sequence data makes its own record from the stored bytes (or marks
  // them for flattening). One that leaves the host's handle untouched keeps none: the
  // bytes mean nothing to it, and the handle is the host's to free.
  bool keeps_none = (effect_.OutFlags() & PF_OutFlag_SEQUENCE_DATA_NEEDS_FLATTENING) == 0;
  // IsHandle covers a module that disposed the handle but left the old pointer in out_data.
  if (!r.err && sequence_data_ == h && keeps_none && IsHandle(h)) {
    effect_.Report(Message::Kind::kWarning, PF_Cmd_SEQUENCE_RESETUP, 0,
                   "sequence_data: " + effect_.Desc().name + " keeps no sequence data; the stored bytes are ignored");
    DisposeHandle(h);
    sequence_data_ = nullptr;
  }
  if (r.err) return r.err;
  if (WantsUpdateParamsUi()) UpdateParamsUI();
  return PF_Err_NONE;
}

CommandResult Instance::Flatten() { return Send(PF_Cmd_SEQUENCE_FLATTEN); }

CommandResult Instance::Resetup() { return Send(PF_Cmd_SEQUENCE_RESETUP); }

// Copies the sequence data out as bytes. With the flattening flag the module flattens it, the
// bytes are copied, and RESETUP makes it usable again; without the flag the handle is copied as it
// stands. *has_data stays false when there is no handle, which callers pass to Restore as a null
// pointer.
PF_Err Instance::StoreSequenceData(std::string* bytes, bool* has_data) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  bytes->clear();
  *has_data = false;
  if (!sequence_data_) return PF_Err_NONE;
  bool flatten = (effect_.OutFlags() & PF_OutFlag_SEQUENCE_DATA_NEEDS_FLATTENING) != 0;
  if (flatten) {
    CommandResult r = Flatten();
    if (r.err) return r.err;
    // Flattening left no handle, so there is nothing to copy and no RESETUP is sent.
    if (!sequence_data_) return PF_Err_NONE;
  }
  PF_Err err = PF_Err_NONE;
  if (!IsHandle(sequence_data_)) {
    effect_.Report(Message::Kind::kError, PF_Cmd_SEQUENCE_FLATTEN, PF_Err_INTERNAL_STRUCT_DAMAGED,
                   "the sequence data is not a handle of this host");
    err = PF_Err_INTERNAL_STRUCT_DAMAGED;
  } else {
    A_u_longlong size = HandleSize(sequence_data_);
    if (flatten) {
      // Has to be read before Resetup, which replaces last_out_. For a handle of 100 bytes, a size
      // of 40 stores the first 40, while 0 or 101 stores all 100 with a warning.
      A_u_longlong flat = last_out_.flat_sdata_size;
      if (flat == 0 || flat > size)
        effect_.Report(Message::Kind::kWarning, PF_Cmd_SEQUENCE_FLATTEN, 0,
                       "SEQUENCE_FLATTEN set flat_sdata_size " + std::to_string(flat) + " for a handle of " +
                           std::to_string(size) + " bytes; storing the whole handle");
      else
        size = flat;
    }
    bytes->assign(static_cast<const char*>(*sequence_data_), static_cast<std::size_t>(size));
    *has_data = true;
  }
  // A flattened instance is made live again before it is used.
  if (flatten) {
    CommandResult r = Resetup();
    // An error found before RESETUP takes precedence over the one it returns.
    if (!err) err = r.err;
  }
  return err;
}

PF_Err Instance::Setdown() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  // Makes a repeated call harmless: the command goes out once for each Setup or Restore.
  if (!live_) return PF_Err_NONE;
  CommandResult r = Send(PF_Cmd_SEQUENCE_SETDOWN);
  // Whatever is left is the module's to have freed; the accounting shows it when it did not.
  sequence_data_ = nullptr;
  live_ = false;
  return r.err;
}

// Makes a second instance by storing this one's sequence data and restoring it in the copy.
// Without sequence data the copy goes through Setup instead, including the dialog if
// run_dialog_on_setup is set.
std::unique_ptr<Instance> Instance::Duplicate(std::string* error) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  std::string bytes;
  bool has = false;
  PF_Err err = StoreSequenceData(&bytes, &has);
  if (err) {
    *error = "flattening the sequence data failed (" + FormatError(err) + ")";
    return nullptr;
  }
  std::unique_ptr<Instance> copy(new Instance(effect_, comp_));
  copy->time_base_ = time_base_;
  // Asks for the depth the layer already has, to get a separate world that the copy can own.
  std::unique_ptr<World> layer = ConvertWorld(*layer_, layer_->Deep());
  if (!layer || !copy->InitLayer(std::move(layer), error)) return nullptr;
  copy->masks_ = masks_;
  copy->defs_ = defs_;
  // From here until the loop below has finished, the copy's tracks hold this instance's handles. A
  // return in between would let the copy's destructor dispose handles that are still in use here.
  copy->tracks_ = tracks_;
  copy->current_time = current_time;
  copy->dialog_answers = dialog_answers;
  copy->run_dialog_on_setup = run_dialog_on_setup;
  effect_.Attach(copy.get());
  // Arbitrary values are the module's to copy.
  for (std::size_t i = 1; i < copy->tracks_.size(); ++i) {
    auto copy_value = [&](ParamValue& v) {
      if (!v.arb) return;
      PF_Handle h = nullptr;
      PF_Err e = effect_.ArbCopy(static_cast<int>(i), v.arb, &h, copy.get());
      // A failed copy becomes null. Keeping the original handle would have both instances dispose
      // it.
      v.arb = e ? nullptr : h;
    };
    copy_value(copy->tracks_[i].value);
    for (ParamKey& k : copy->tracks_[i].keys) copy_value(k.value);
  }
  // Comes after the values are copied, because the commands it sends already deliver them in
  // params.
  err = copy->Restore(has ? &bytes : nullptr);
  if (err) {
    *error = "SEQUENCE_RESETUP of the copy failed (" + FormatError(err) + ")";
    return nullptr;
  }
  return copy;
}

// ---- parameters ----

int Instance::FindParam(const std::string& key, std::string* error) const {
  // Searches the effect's own definitions and not defs_, so a parameter renamed through
  // ApplyUpdateParamUI is still found under its earlier name.
  return FindParamByKey(effect_.Params(), key, error);
}

// Replaces the whole track with one constant value and drops its keys, taking ownership of v.arb.
// Without a handle, arbitrary data is first made from v.flat; that comes before any change, so a
// failure leaves the old value and keys in place.
bool Instance::SetParamValue(int index, ParamValue v, std::string* error) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (index < 1 || index >= ParamCount() || !KindHasValue(Param(index).Type())) {
    *error = "parameter " + std::to_string(index) + " holds no value";
    return false;
  }
  if (Param(index).Type() == PF_Param_ARBITRARY_DATA && !v.arb) {
    PF_Err err = effect_.ArbUnflatten(index, v.flat, &v.arb, this);
    if (err || !v.arb) {
      *error = "UNFLATTEN of \"" + Param(index).Name() + "\" failed (" + FormatError(err) + ")";
      return false;
    }
  }
  ParamTrack& t = tracks_[static_cast<std::size_t>(index)];
  for (ParamKey& k : t.keys) DisposeValue(index, k.value);
  t.keys.clear();
  // Setting the handle that is already stored must not dispose it.
  if (t.value.arb != v.arb) DisposeValue(index, t.value);
  t.value = std::move(v);
  return true;
}

bool Instance::SetValue(int index, const nlohmann::json& value, std::string* error) {
  if (index < 1 || index >= ParamCount()) {
    *error = "no parameter at position " + std::to_string(index);
    return false;
  }
  ParamValue v;
  if (!ParseValue(Param(index), value, &v, error)) return false;
  return SetParamValue(index, std::move(v), error);
}

bool Instance::SetValue(const std::string& name, const nlohmann::json& value, std::string* error) {
  int index = FindParam(name, error);
  if (index < 0) return false;
  if (!SetValue(index, value, error)) {
    *error = name + ": " + *error;
    return false;
  }
  return true;
}

// Replaces the keys in one go. They are parsed, sorted and unflattened in a separate list first,
// so a failure leaves the existing track unchanged. The track's constant value is kept.
bool Instance::SetKeys(int index, const std::vector<std::pair<double, nlohmann::json>>& keys, std::string* error) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (index < 1 || index >= ParamCount() || !KindHasValue(Param(index).Type())) {
    *error = "parameter " + std::to_string(index) + " holds no value";
    return false;
  }
  const ParamDefinition& pd = Param(index);
  if (pd.Flags() & PF_ParamFlag_CANNOT_TIME_VARY) {
    *error = "\"" + pd.Name() + "\" cannot vary in time (no keyframes)";
    return false;
  }
  if (keys.empty()) {
    *error = "keys: at least one key is needed";
    return false;
  }
  std::vector<ParamKey> parsed;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    // The negated comparison also refuses NaN, which fails every comparison; infinity passes it
    // and is caught by isfinite.
    if (!(keys[k].first >= 0) || !std::isfinite(keys[k].first)) {
      *error = "keys[" + std::to_string(k) + "].time: must be >= 0";
      return false;
    }
    ParamKey key;
    key.time = TicksFromSeconds(keys[k].first, time_base_);
    if (!ParseValue(pd, keys[k].second, &key.value, error)) {
      *error = "keys[" + std::to_string(k) + "].value: " + *error;
      return false;
    }
    parsed.push_back(std::move(key));
  }
  std::stable_sort(parsed.begin(), parsed.end(), [](const ParamKey& a, const ParamKey& b) { return a.time < b.time; });
  // Compared in ticks, so two different times in seconds that land on the same tick are refused as
  // well. Sorting has put equal times next to each other.
  for (std::size_t k = 1; k < parsed.size(); ++k) {
    if (parsed[k].time == parsed[k - 1].time) {
      *error = "keys: two keys at the same time";
      return false;
    }
  }
  if (pd.Type() == PF_Param_ARBITRARY_DATA) {
    for (std::size_t k = 0; k < parsed.size(); ++k) {
      PF_Err err = effect_.ArbUnflatten(index, parsed[k].value.flat, &parsed[k].value.arb, this);
      if (err || !parsed[k].value.arb) {
        // The handles made for earlier keys are not in the track yet, so nothing else would
        // dispose them.
        for (std::size_t j = 0; j < k; ++j) DisposeValue(index, parsed[j].value);
        *error = "keys[" + std::to_string(k) + "]: UNFLATTEN failed (" + FormatError(err) + ")";
        return false;
      }
    }
  }
  ParamTrack& t = tracks_[static_cast<std::size_t>(index)];
  for (ParamKey& k : t.keys) DisposeValue(index, k.value);
  t.keys = std::move(parsed);
  return true;
}

// Writes a value at a time and takes ownership of v.arb. Without keys, or when the parameter
// cannot vary in time, the constant is replaced. Otherwise the key at exactly that time is
// replaced or a new one is added: keys at 0 and 100 with a write at 50 become 0, 50 and 100.
bool Instance::StoreAt(int index, A_long time, ParamValue v) {
  ParamTrack& t = tracks_[static_cast<std::size_t>(index)];
  const ParamDefinition& pd = Param(index);
  if (t.keys.empty() || (pd.Flags() & PF_ParamFlag_CANNOT_TIME_VARY)) {
    // The module may hand back the stored handle with its contents edited. Disposing it then would
    // leave the track with a dead handle.
    if (t.value.arb != v.arb) DisposeValue(index, t.value);
    t.value = std::move(v);
    return true;
  }
  // Finds the first key that is not earlier than time: either the match itself or the place where
  // an insertion keeps the keys sorted.
  auto it = std::lower_bound(t.keys.begin(), t.keys.end(), time,
                             [](const ParamKey& k, A_long tm) { return k.time < tm; });
  if (it != t.keys.end() && it->time == time) {
    if (it->value.arb != v.arb) DisposeValue(index, it->value);
    it->value = std::move(v);
  } else {
    t.keys.insert(it, ParamKey{time, std::move(v)});
  }
  return true;
}

// Stores the values that the module flagged as changed in its params array. Layer choices are left
// alone.
void Instance::TakeChangedValues(ParamArray& array, A_long time) {
  PointDelivery points = Points();
  for (std::size_t i = 1; i < array.defs.size(); ++i) {
    const PF_ParamDef& d = array.defs[i];
    if (!(d.uu.change_flags & PF_ChangeFlag_CHANGED_VALUE) || !KindHasValue(d.param_type)) continue;
    if (d.param_type == PF_Param_LAYER) continue;
    ParamValue v = ReadFromDef(d, points);
    if (d.param_type == PF_Param_ARBITRARY_DATA) {
      // An INTERP handle handed in params[] becomes the stored value.
      auto it = std::find_if(array.temporaries.begin(), array.temporaries.end(),
                             [&](const auto& p) { return p.second == v.arb; });
      // The track owns the handle from now on, so ReleaseParams must no longer find it in the
      // list.
      if (it != array.temporaries.end()) array.temporaries.erase(it);
    }
    StoreAt(static_cast<int>(i), time, std::move(v));
  }
}

// Applies the call to this instance's own definition and then stores the value in def if it
// differs from the current one. The types must match, because the type decides how def is read.
PF_Err Instance::ApplyUpdateParamUI(Call& call, PF_ParamIndex index, const PF_ParamDef* def) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (!def || index < 1 || index >= ParamCount()) return PF_Err_BAD_CALLBACK_PARAM;
  ParamDefinition& pd = defs_[static_cast<std::size_t>(index)];
  if (def->param_type != pd.Type()) return PF_Err_BAD_CALLBACK_PARAM;
  UiUpdate u;
  u.index = index;
  u.during = call.cmd;
  u.def = *def;
  u.name.assign(def->name, strnlen(def->name, PF_MAX_EFFECT_PARAM_NAME_LEN));
  ui_updates_.push_back(u);
  pd.SetUiFlags(def->ui_flags);
  pd.SetName(def->name);
  pd.SetSliderMax(*def);
  PF_ParamType type = pd.Type();
  if (KindHasValue(type) && type != PF_Param_LAYER && type != PF_Param_ARBITRARY_DATA) {
    A_long time = call.in.current_time;
    PF_ParamDef now;
    // Passing no place for a temporary handle is allowed here, as arbitrary data was ruled out
    // above.
    Deliver(index, time, &now, nullptr);
    PointDelivery points = Points();
    // Both values are read from the delivered form, so they have been through the same conversion.
    // A call that changes just the name or flags then adds no key and leaves the stored value at
    // its full precision.
    ParamValue current = ReadFromDef(now, points);
    ParamValue asked = ReadFromDef(*def, points);
    if (!SameValue(type, current, asked)) StoreAt(index, time, std::move(asked));
  }
  return PF_Err_NONE;
}

// ---- commands ----

RenderResult Instance::Render(A_long time) {
  // Held for the whole frame, so that no other command on this instance comes between FRAME_SETUP,
  // RENDER and FRAME_SETDOWN.
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  RenderResult res;
  if (time < 0) {
    res.err = PF_Err_BAD_CALLBACK_PARAM;
    res.message = "the render time must be >= 0";
    return res;
  }
  ParamArray params;
  BuildParams(time, &params);
  A_long width = input_->Width(), height = input_->Height();
  // Modules without this flag get neither FRAME_SETUP nor FRAME_SETDOWN, and their output has the
  // size of input_.
  bool expand = (effect_.OutFlags() & PF_OutFlag_I_EXPAND_BUFFER) != 0;
  if (expand) {
    // The module may grow the output and move its origin; it starts at the input's frame.
    PF_OutData preset{};
    preset.width = width;
    preset.height = height;
    preset.origin = {0, 0};
    CommandResult fs = Dispatch(PF_Cmd_FRAME_SETUP, time, &params, nullptr, nullptr, &preset);
    if (fs.err) {
      res.err = fs.err;
      // A message flagged for display is passed on even when empty; without the flag, an empty one
      // is replaced by the error text.
      res.message = fs.display || !fs.message.empty() ? fs.message
                                                      : "FRAME_SETUP failed with " + FormatError(fs.err);
      // Sent on the failing paths too, so that the module can free what it made for the frame.
      Dispatch(PF_Cmd_FRAME_SETDOWN, time, &params, nullptr, nullptr);
      ReleaseParams(&params);
      return res;
    }
    // Copied now, because the next command overwrites last_out_.
    A_long w = last_out_.width, h = last_out_.height;
    if (w <= 0 || h <= 0 || w > kMaxExpandedSide || h > kMaxExpandedSide) {
      res.err = PF_Err_INTERNAL_STRUCT_DAMAGED;
      res.message = "FRAME_SETUP asked for an output of " + std::to_string(w) + " x " + std::to_string(h) +
                    " pixels; each side must be 1 to " + std::to_string(kMaxExpandedSide);
      effect_.Report(Message::Kind::kError, PF_Cmd_FRAME_SETUP, res.err, res.message);
      Dispatch(PF_Cmd_FRAME_SETDOWN, time, &params, nullptr, nullptr);
      ReleaseParams(&params);
      return res;
    }
    width = w;
    height = h;
    res.origin = last_out_.origin;
  }
  auto output = std::make_unique<World>();
  // Allocated at the module's depth rather than the comp's; the conversion at the end makes up the
  // difference.
  PF_Err err = output->Allocate(width, height, ModuleDeep(), true);
  if (err) {
    res.err = err;
    res.message = "cannot allocate the output world";
    if (expand) Dispatch(PF_Cmd_FRAME_SETDOWN, time, &params, nullptr, nullptr);
    ReleaseParams(&params);
    return res;
  }
  CommandResult r = Dispatch(PF_Cmd_RENDER, time, &params, &output->Def(), nullptr);
  if (expand) Dispatch(PF_Cmd_FRAME_SETDOWN, time, &params, nullptr, nullptr);
  ReleaseParams(&params);
  res.err = r.err;
  res.out_flags = r.out_flags;
  // A failed render's message is shown even without the display flag: the image tools
  // return their decorated message with the error code alone.
  if (r.display || (r.err && !r.message.empty())) res.message = r.message;
  // On failure the output stays empty, so callers get a world only together with a zero err.
  if (r.err) return res;
  // An 8-bit module's frame is widened to the comp's depth.
  if (output->Deep() != comp_.deep) {
    output = ConvertWorld(*output, comp_.deep);
    if (!output) {
      res.err = PF_Err_OUT_OF_MEMORY;
      res.message = "cannot allocate the widened output world";
      return res;
    }
  }
  res.output = std::move(output);
  return res;
}

// Tells the module that a parameter was changed, then stores the values it changed in response,
// even if the command returned an error.
CommandResult Instance::UserChangedParam(int index) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  CommandResult r;
  if (index < 1 || index >= ParamCount()) {
    r.err = PF_Err_BAD_CALLBACK_PARAM;
    return r;
  }
  ParamArray params;
  BuildParams(current_time, &params);
  PF_UserChangedParamExtra extra{index};
  r = Dispatch(PF_Cmd_USER_CHANGED_PARAM, current_time, &params, nullptr, &extra);
  TakeChangedValues(params, current_time);
  ReleaseParams(&params);
  // Sent after the values are stored, so the module sees its own changes when it updates the
  // controls.
  if (WantsUpdateParamsUi()) UpdateParamsUI();
  return r;
}

// Plays a user's edit at current_time. Unlike SetValue it keeps existing keys, and a supervised
// parameter also gets USER_CHANGED_PARAM. The result of that command is dropped: true means that
// the value was stored.
bool Instance::UserSetsValue(int index, const nlohmann::json& value, std::string* error) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (index < 1 || index >= ParamCount()) {
    *error = "no parameter at position " + std::to_string(index);
    return false;
  }
  ParamValue v;
  if (!ParseValue(Param(index), value, &v, error)) return false;
  if (Param(index).Type() == PF_Param_ARBITRARY_DATA) {
    PF_Err err = effect_.ArbUnflatten(index, v.flat, &v.arb, this);
    if (err || !v.arb) {
      *error = "UNFLATTEN failed (" + FormatError(err) + ")";
      return false;
    }
  }
  StoreAt(index, current_time, std::move(v));
  if (Param(index).Flags() & PF_ParamFlag_SUPERVISE) UserChangedParam(index);
  return true;
}

CommandResult Instance::UpdateParamsUI() { return Send(PF_Cmd_UPDATE_PARAMS_UI); }

CommandResult Instance::DoDialog() {
  CommandResult r;
  {
    // Plays the user of the dialog.
    ScopedDialogAnswers answers(dialog_answers, &dialog_problems_, &dialog_missing_fonts_);
    // The answers object ends with this block, so it covers this command and no later one. Setup
    // reads the problems it records in dialog_problems_.
    r = Send(PF_Cmd_DO_DIALOG);
  }
  return r;
}

CommandResult Instance::Event(PF_EventExtra* extra) { return Send(PF_Cmd_EVENT, extra); }

CommandResult Instance::GetExternalDependencies(PF_DepCheckType type, std::string* text) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  PF_ExtDependenciesExtra extra{};
  extra.check_type = type;
  CommandResult r = Send(PF_Cmd_GET_EXTERNAL_DEPENDENCIES, &extra);
  if (text) text->clear();
  PF_Handle h = extra.dependencies_strH;
  if (h) {
    // The handle is the host's now.
    if (IsHandle(h)) {
      A_u_longlong size = HandleSize(h);
      const char* s = static_cast<const char*>(*h);
      // Bounded by the handle's size, so text without a terminator ends where the handle does.
      if (text && s) text->assign(s, strnlen(s, static_cast<std::size_t>(size)));
      DisposeHandle(h);
    } else {
      // A foreign pointer is reported, but neither read nor disposed.
      effect_.Report(Message::Kind::kError, PF_Cmd_GET_EXTERNAL_DEPENDENCIES, 0,
                     "GET_EXTERNAL_DEPENDENCIES returned something that is not a handle of this host");
    }
  }
  return r;
}

// The common path for commands that work at current_time. Values the module changes in params are
// not stored; UserChangedParam builds its own array because it has to take them over before the
// release.
CommandResult Instance::Send(PF_Cmd cmd, void* extra, PF_LayerDef* output) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  ParamArray params;
  BuildParams(current_time, &params);
  CommandResult r = Dispatch(cmd, current_time, &params, output, extra);
  ReleaseParams(&params);
  return r;
}

}  // namespace host
