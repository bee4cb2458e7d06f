// An effect's row of constants for the shared entry: out-flags, sequence constants, dialog
// resource, kerning block, and its own parameter setup, render, index table and about text.
#pragma once

#include "hostapi/pf_effect.h"
#include "textfx/common/host/host_adaptation.h"
#include "textfx/common/dialog/text_dialog_resource.h"

namespace Qor {

// my_version of every text effect: 2.3.4, release.
inline constexpr A_u_long kTextEffectVersion = PF_Version(2, 3, 4, PF_Stage_RELEASE, 0);
static_assert(kTextEffectVersion == 0x11A600);

// Global out-flags: keep resource open, wide time input, non-param vary, sequence data needs
// flattening, I do dialog, use output extent, pix independent, I shrink buffer, custom UI,
// external dependencies, deep colour aware ...
inline constexpr A_long kTextEffectOutFlags =
    PF_OutFlag_KEEP_RESOURCE_OPEN | PF_OutFlag_WIDE_TIME_INPUT | PF_OutFlag_NON_PARAM_VARY |
    PF_OutFlag_SEQUENCE_DATA_NEEDS_FLATTENING | PF_OutFlag_I_DO_DIALOG | PF_OutFlag_USE_OUTPUT_EXTENT |
    PF_OutFlag_PIX_INDEPENDENT | PF_OutFlag_I_SHRINK_BUFFER | PF_OutFlag_CUSTOM_UI |
    PF_OutFlag_I_HAVE_EXTERNAL_DEPENDENCIES | PF_OutFlag_DEEP_COLOR_AWARE;
static_assert(kTextEffectOutFlags == 0x3009477);
// ... and, for the effects with a kerning block, send update params UI.
inline constexpr A_long kKerningEffectOutFlags = kTextEffectOutFlags | PF_OutFlag_SEND_UPDATE_PARAMS_UI;
static_assert(kKerningEffectOutFlags == 0x7009477);

using EffectFunction = PF_Err (*)(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[],
                                  PF_LayerDef* output);

// Full-list positions of the kerning block's four parameters (Part of the effect's own
// parameter table). All 0 while the effect's parameter list does not hold the block yet.
struct KerningPositions {
  A_long show_pair = 0;  // "Show Kerning Pair" check box
  A_long data = 0;       // "Kerning Data" arbitrary data
  A_long pair = 0;       // "Kerning Pair" slider
  A_long amount = 0;     // "Kerning Amount" slider
  constexpr bool Declared() const { return show_pair > 0 && data > 0 && pair > 0 && amount > 0; }
};

struct EffectDescriptor {
  const char* name = nullptr;       // "Glintara"
  A_long out_flags = 0;             // ORed in at global setup; equals the module's PiPL flags
  int font_slots = 1;               // sequence calls: 1, 2 or 5 font slots
  int option_flag = 0;              // sequence calls: "Whole Lines" and "Sequential Lines" start checked
  TextDialogResource dialog;
  // The effect handles USER_CHANGED_PARAM, UPDATE_PARAMS_UI and ARBITRARY_CALLBACK (on hosts
  // with param utilities) once its parameter list holds the kerning block at these positions.
  bool kerning_commands = false;
  KerningPositions kerning;
  EffectFunction params_setup = nullptr;
  EffectFunction render = nullptr;
  ParamIndexTable index_table = nullptr;
  const char* about = nullptr;      // ANSI; on 'KeyG' the bytes 0xA9 and 0xAA become "(C)", "(R)"
};

}  // namespace Qor
