// The command handlers that PluginEntry dispatches to outside the effect's own parameter setup
// and render: global setup and external dependencies, sequence data and font loading, the text
// dialog, and the kerning-pair user interface. Positions passed here are host positions
// (already mapped with RemapParamIndex).
#pragma once

#include "hostapi/pf_effect.h"
#include "textfx/common/dialog/text_dialog_resource.h"

namespace Qor {

// ---- global setup, setdown and external dependencies ----

// PF_Cmd_GLOBAL_SETUP, after the entry set my_version and ORed in the effect's out-flags.
PF_Err GlobalSetup(PF_InData* in_data, PF_OutData* out_data);
PF_Err GlobalSetdown(PF_InData* in_data, PF_OutData* out_data);
// PF_Cmd_GET_EXTERNAL_DEPENDENCIES; the answer handle goes into extra->dependencies_strH.
PF_Err ExternalDependencies(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                            PF_LayerDef* output, PF_ExtDependenciesExtra* extra);

// ---- sequence data and fonts ----

// font_slots (1, 2 or 5) and option_flag (0 or 1) are the effect's row constants.
PF_Err SequenceSetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output,
                     int font_slots, int option_flag);
PF_Err SequenceResetup(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                       PF_LayerDef* output, int font_slots, int option_flag);
PF_Err SequenceFlatten(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                       PF_LayerDef* output, int font_slots, int option_flag);
PF_Err SequenceSetdown(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                       PF_LayerDef* output);
// Opens the faces of the five font slots of the live sequence record.
PF_Err LoadFonts(PF_InData* in_data, PF_OutData* out_data);
// Characters of the live sequence record's text (SequenceData::TextCharCount); 0 without one.
A_long SequenceTextCharCount(const PF_InData* in_data);

// ---- the text and font dialog ----

// PF_Cmd_DO_DIALOG after a successful resetup: 0 when confirmed (out-flags get FORCE_RERENDER),
// PF_Interrupt_CANCEL when cancelled outside 'PrMr'.
PF_Err RunTextDialog(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output,
                     const TextDialogResource& dialog);

// ---- kerning pairs (effects whose parameter list holds the kerning block) ----

// PF_Cmd_USER_CHANGED_PARAM; show_pair is the value of "Show Kerning Pair".
PF_Err KerningUserChanged(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                          PF_LayerDef* output, PF_UserChangedParamExtra* extra, A_long pair_pos,
                          A_long amount_pos, A_long data_pos, bool show_pair);
// PF_Cmd_UPDATE_PARAMS_UI; char_count is the number of characters of the sequence text.
PF_Err KerningUpdateUI(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output,
                       A_long char_count, A_long pair_pos, A_long amount_pos, A_long data_pos);
// PF_Cmd_ARBITRARY_CALLBACK for "Kerning Data".
PF_Err KerningArbCallback(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                          PF_LayerDef* output, PF_ArbParamsExtra* extra);

}  // namespace Qor
