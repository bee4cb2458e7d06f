/*
 * Runs one host command for an effect. The entry refuses null records, keeps both in the thread's
 * slots for the length of the call, and lets Dispatch pick the handler from the descriptor.
 * Handlers return a host code, which Dispatch writes to a result owned by the entry, so it
 * outlives an exception. Exceptions end in the entry: a thrown string becomes a user message, and
 * the others become an error code.
 */
#include "textfx/common/entry/plugin_entry.h"

#include <new>
#include <string>

#include "textfx/common/entry/about_text.h"
#include "textfx/common/entry/current_call.h"
#include "textfx/common/entry/handlers.h"
#include "textfx/common/host/host_adaptation.h"
#include "fxbase/return_msg.h"

namespace Qor {
namespace {

// The kerning commands run for effects whose parameter list holds the kerning block, on hosts
// that gave them the block and the param-utilities suite.
bool HandlesKerning(const EffectDescriptor& effect, const PF_InData* in_data) {
  // If one of the three conditions fails, the kerning commands do nothing and return PF_Err_NONE.
  // Declared() wants all four positions above 0, as position 0 is the input layer.
  return effect.kerning_commands && effect.kerning.Declared() && HostSupportsParamUtils(in_data);
}

// Runs the command; result holds what the command has stored so far when an exception leaves.
void Dispatch(const EffectDescriptor& effect, PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
              PF_ParamDef* params[], PF_LayerDef* output, void* extra, PF_Err& result) {
  switch (cmd) {
    case PF_Cmd_ABOUT:
      CopyAboutText(in_data, out_data, effect.about);
      break;
    case PF_Cmd_GLOBAL_SETUP:
      // Version and flags are in place before GlobalSetup runs; the flags are ORed in so that bits
      // already set stay.
      out_data->my_version = kTextEffectVersion;
      out_data->out_flags |= effect.out_flags;
      result = GlobalSetup(in_data, out_data);
      break;
    case PF_Cmd_GLOBAL_SETDOWN:
      result = GlobalSetdown(in_data, out_data);
      break;
    case PF_Cmd_PARAMS_SETUP:
      if (effect.params_setup != nullptr) result = effect.params_setup(in_data, out_data, params, output);
      break;
    case PF_Cmd_SEQUENCE_SETUP:
      result = SequenceSetup(in_data, out_data, params, output, effect.font_slots, effect.option_flag);
      // The host opens the dialog when the effect is applied.
      out_data->out_flags |= PF_OutFlag_SEND_DO_DIALOG;
      break;
    case PF_Cmd_SEQUENCE_RESETUP:
      result = SequenceResetup(in_data, out_data, params, output, effect.font_slots, effect.option_flag);
      break;
    case PF_Cmd_SEQUENCE_FLATTEN:
      result = SequenceFlatten(in_data, out_data, params, output, effect.font_slots, effect.option_flag);
      break;
    case PF_Cmd_SEQUENCE_SETDOWN:
      result = SequenceSetdown(in_data, out_data, params, output);
      break;
    case PF_Cmd_DO_DIALOG:
      // A failed resetup keeps the dialog from opening. A dialog that returns something other than
      // PF_Err_NONE, as a cancel may, keeps that code and skips LoadFonts, so fonts are loaded
      // only after the dialog has succeeded.
      result = SequenceResetup(in_data, out_data, params, output, effect.font_slots, effect.option_flag);
      if (result != PF_Err_NONE) break;
      result = RunTextDialog(in_data, out_data, params, output, effect.dialog);
      if (result == PF_Err_NONE) result = LoadFonts(in_data, out_data);
      break;
    case PF_Cmd_RENDER:
      if (effect.render != nullptr) result = effect.render(in_data, out_data, params, output);
      break;
    case PF_Cmd_USER_CHANGED_PARAM:
      if (HandlesKerning(effect, in_data)) {
        const ParamIndexTable table = effect.index_table;
        // The check box is looked up by its full-list position together with the table, while the
        // handler gets the other three positions already mapped.
        const bool show_pair = CheckboxValue(in_data, table, params, effect.kerning.show_pair);
        result = KerningUserChanged(in_data, out_data, params, output, static_cast<PF_UserChangedParamExtra*>(extra),
                                    RemapParamIndex(in_data, effect.kerning.pair, table),
                                    RemapParamIndex(in_data, effect.kerning.amount, table),
                                    RemapParamIndex(in_data, effect.kerning.data, table), show_pair);
      }
      break;
    case PF_Cmd_UPDATE_PARAMS_UI:
      if (HandlesKerning(effect, in_data)) {
        const ParamIndexTable table = effect.index_table;
        result = KerningUpdateUI(in_data, out_data, params, output, SequenceTextCharCount(in_data),
                                 RemapParamIndex(in_data, effect.kerning.pair, table),
                                 RemapParamIndex(in_data, effect.kerning.amount, table),
                                 RemapParamIndex(in_data, effect.kerning.data, table));
      }
      break;
    case PF_Cmd_GET_EXTERNAL_DEPENDENCIES:
      result = ExternalDependencies(in_data, out_data, params, output, static_cast<PF_ExtDependenciesExtra*>(extra));
      break;
    case PF_Cmd_ARBITRARY_CALLBACK:
      if (HandlesKerning(effect, in_data))
        result = KerningArbCallback(in_data, out_data, params, output, static_cast<PF_ArbParamsExtra*>(extra));
      break;
    default:  // the event command included: no text effect draws its own controls
      break;
  }
}

}  // namespace

PF_Err TextEffectEntry(const EffectDescriptor& effect, PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                       PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
  if (in_data == nullptr || out_data == nullptr) return PF_Err_BAD_CALLBACK_PARAM;
  // Declared outside the try block, so the slots stay filled while the catch blocks report their
  // message and are cleared only on return.
  CurrentCallScope scope(in_data, out_data);
  PF_Err result = PF_Err_NONE;
  try {
    // result goes in by reference: if the dialog throws a string after a successful resetup,
    // result still holds the resetup's 0, and the host gets 0 with the message.
    Dispatch(effect, cmd, in_data, out_data, params, output, extra, result);
  } catch (const std::bad_alloc&) {
    return PF_Err_OUT_OF_MEMORY;
  } catch (const std::string& message) {
    // A message for the user; the command's own result stands (normally 0).
    ReportMessage(out_data, message);
    return result;
  } catch (...) {
    // Qor::Exception, Interrupted and ErrAE land here too, so their own text and code do not reach
    // the host.
    ReportMessage(out_data, "Unknown internal error");
    return PF_Err_INTERNAL_STRUCT_DAMAGED;
  }
  return result;
}

}  // namespace Qor
