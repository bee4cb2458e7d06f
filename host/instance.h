// One effect instance on a layer in a comp: its sequence data, its parameter values and
// keyframes, its layer and masks, and the commands a host sends an instance (sequence
// setup and its protocol, frame setup, render, user changes, UI updates, dialog, events,
// external dependencies). It is also the CallContext that callbacks reach.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/effect.h"
#include "host/layer_source.h"
#include "host/param_value.h"
#include "host/time_base.h"
#include "host/world.h"

namespace host {

struct CompSettings {
  A_long width = 320, height = 240;  // size of a generated layer, pixels
  double frame_rate = 30;            // frames a second
  double duration = 2;               // seconds
  bool deep = false;                 // 16 bits a channel
  PF_RationalScale downsample_x = {1, 1}, downsample_y = {1, 1};
  PF_Quality quality = PF_Quality_HI;
};

// A frame as RENDER left it.
struct RenderResult {
  PF_Err err = PF_Err_NONE;
  std::string message;          // the module's message when it set DISPLAY_ERROR_MESSAGE
  A_long out_flags = 0;
  std::unique_ptr<World> output;  // null when the render failed
  PF_Point origin = {0, 0};     // output pixel (x, y) shows layer point (x - h, y - v)
};

// A PF_UpdateParamUI call as the host received it.
struct UiUpdate {
  PF_ParamIndex index = 0;
  PF_Cmd during = 0;
  PF_ParamDef def;  // the definition passed (string pointers not to be followed)
  std::string name;
};

class Instance {
 public:
  // A new instance at its defaults (arbitrary values COPYed from the defaults). The effect
  // must have run PARAMS_SETUP. Call Setup() (a new instance) or Restore() (a loaded one).
  static std::unique_ptr<Instance> Create(Effect& effect, const CompSettings& comp, const LayerSource& layer,
                                          std::vector<Mask> masks, std::string* error);
  ~Instance();
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  Effect& Fx() { return effect_; }
  const CompSettings& Comp() const { return comp_; }
  const TimeBase& Time() const { return time_base_; }
  A_long FrameCount() const;  // frames in the comp's duration (at least 1)
  // frame × time_step, saturated to the 32-bit time range.
  A_long TimeOfFrame(A_long frame) const;
  const World& Layer() const { return *layer_; }        // full resolution, the comp's depth
  const World& InputWorld() const { return *input_; }  // as delivered (downsampled, the module's depth)
  // 16 bits a channel for the module: a deep comp and a module that declares
  // PF_OutFlag_DEEP_COLOR_AWARE. Otherwise the module sees 8-bit worlds and its output is
  // widened to the comp's depth.
  bool ModuleDeep() const;
  const std::vector<Mask>& Masks() const { return masks_; }
  // The time used for commands other than Render (comp ticks).
  A_long current_time = 0;
  // The project's answers for the dialog (the dialog driver reads them).
  nlohmann::json dialog_answers;
  // When false, SEND_DO_DIALOG after SEQUENCE_SETUP is not acted on.
  bool run_dialog_on_setup = true;
  // What of dialog_answers did not fit the last dialog (the dialog was then cancelled), and
  // the fonts the answers asked for that are not installed.
  const std::vector<std::string>& DialogProblems() const { return dialog_problems_; }
  const std::vector<std::string>& DialogMissingFonts() const { return dialog_missing_fonts_; }

  // ---- sequence data (the host's side of the protocol) ----
  // SEQUENCE_SETUP; then DO_DIALOG when the module asks, and UPDATE_PARAMS_UI when its flags ask.
  PF_Err Setup();
  // A loaded instance: the stored bytes (or none) in a new handle, then SEQUENCE_RESETUP.
  PF_Err Restore(const std::string* stored_sequence_data);
  // The bytes to store: FLATTEN first when the module's flags ask for it, then RESETUP.
  PF_Err StoreSequenceData(std::string* bytes, bool* has_data);
  // One command of the protocol, sent as is.
  CommandResult Flatten();
  CommandResult Resetup();
  // SEQUENCE_SETDOWN; the instance forgets its handle.
  PF_Err Setdown();
  bool Live() const { return live_; }
  PF_Handle SequenceData() const { return sequence_data_; }
  // A second instance from this one as a host duplicates: flatten, copy the bytes, resetup
  // both; arbitrary values are COPYed.
  std::unique_ptr<Instance> Duplicate(std::string* error);

  // ---- parameters ----
  int ParamCount() const { return static_cast<int>(defs_.size()); }
  // The definition with this instance's UI state (PF_UpdateParamUI applied).
  const ParamDefinition& Param(int index) const { return defs_[static_cast<std::size_t>(index)]; }
  // A parameter by name, or by disk id as "#id". -1 with *error when none or several match.
  int FindParam(const std::string& name_or_id, std::string* error) const;
  const ParamTrack& Track(int index) const { return tracks_[static_cast<std::size_t>(index)]; }
  // A static value (drops keyframes), in project-file form.
  bool SetValue(int index, const nlohmann::json& value, std::string* error);
  bool SetValue(const std::string& name, const nlohmann::json& value, std::string* error);
  // Keyframes at times in seconds, in project-file form (replaces all keys).
  bool SetKeys(int index, const std::vector<std::pair<double, nlohmann::json>>& keys, std::string* error);
  bool SetParamValue(int index, ParamValue value, std::string* error);  // a stored value (takes an arb handle)
  // The value at time as checkout_param delivers it. Arbitrary data: the stored handle, or a
  // new INTERP handle that the caller releases with ReleaseArb.
  PF_Err ValueAt(int index, A_long time, PF_ParamDef* out, bool* arb_is_temporary = nullptr);
  void ReleaseArb(int index, PF_Handle h);
  // How points are delivered on this host.
  PointDelivery Points() const;

  // ---- commands ----
  RenderResult Render(A_long time);
  RenderResult RenderFrame(A_long frame) { return Render(TimeOfFrame(frame)); }
  // USER_CHANGED_PARAM for the parameter at index (params at current_time); takes back the
  // values marked CHANGED_VALUE, then UPDATE_PARAMS_UI when the flags ask.
  CommandResult UserChangedParam(int index);
  // The user changes a value: stores it, then USER_CHANGED_PARAM when the parameter is
  // supervised.
  bool UserSetsValue(int index, const nlohmann::json& value, std::string* error);
  CommandResult UpdateParamsUI();
  CommandResult DoDialog();
  CommandResult Event(PF_EventExtra* extra);
  // GET_EXTERNAL_DEPENDENCIES; the host disposes the returned handle.
  CommandResult GetExternalDependencies(PF_DepCheckType type, std::string* text);
  // Any command, with params at current_time; output and extra as given.
  CommandResult Send(PF_Cmd cmd, void* extra = nullptr, PF_LayerDef* output = nullptr);

  // Every PF_UpdateParamUI call received.
  const std::vector<UiUpdate>& UiUpdates() const { return ui_updates_; }
  // Checkouts not checked in (this instance).
  long OpenCheckouts() const { return open_checkouts_; }

  // ---- used by the callbacks ----
  PF_Err Checkout(Call& call, PF_ParamIndex index, A_long what_time, A_long time_step, A_u_long time_scale,
                  PF_ParamDef* out);
  PF_Err Checkin(Call& call, PF_ParamDef* def);
  PF_Err ApplyUpdateParamUI(Call& call, PF_ParamIndex index, const PF_ParamDef* def);
  // Effect::Shutdown: setdown and dispose of everything this instance holds.
  void Teardown();
  // Fills a call's in_data at time.
  void FillInData(Call& call, A_long time);

 private:
  Instance(Effect& effect, const CompSettings& comp);
  struct ParamArray {
    std::vector<PF_ParamDef> defs;
    std::vector<PF_ParamDef*> ptrs;
    std::vector<std::pair<int, PF_Handle>> temporaries;  // INTERP handles to release
  };
  void BuildParams(A_long time, ParamArray* array);
  void ReleaseParams(ParamArray* array);
  CommandResult Dispatch(PF_Cmd cmd, A_long time, ParamArray* params, PF_LayerDef* output, void* extra,
                         const PF_OutData* preset = nullptr);
  PF_Err Deliver(int index, A_long time, PF_ParamDef* out, PF_Handle* temporary);
  PF_LayerDef InputLayerDef() const;
  bool InitLayer(std::unique_ptr<World> layer, std::string* error);
  void InitValues();
  void TakeChangedValues(ParamArray& array, A_long time);
  bool StoreAt(int index, A_long time, ParamValue v);
  void DisposeValue(int index, ParamValue& v);
  void DisposeAllValues();
  bool WantsUpdateParamsUi() const;

  Effect& effect_;
  CompSettings comp_;
  TimeBase time_base_;
  std::unique_ptr<World> layer_;
  std::unique_ptr<World> layer_8_;   // only when an 8-bit module works in a deep comp
  std::unique_ptr<World> layer_ds_;  // only when downsampled
  World* input_ = nullptr;            // layer_ds_, layer_8_ or layer_
  std::vector<Mask> masks_;
  std::vector<ParamDefinition> defs_;
  std::vector<ParamTrack> tracks_;
  PF_Handle sequence_data_ = nullptr;
  bool live_ = false;
  bool torn_down_ = false;
  std::vector<UiUpdate> ui_updates_;
  std::vector<std::string> dialog_problems_;
  std::vector<std::string> dialog_missing_fonts_;
  long open_checkouts_ = 0;
  PF_OutData last_out_{};  // the out record of the last command
  std::vector<std::pair<int, PF_Handle>> checked_out_arb_;  // temporary handles given by checkout
  std::recursive_mutex mutex_;
};

}  // namespace host
