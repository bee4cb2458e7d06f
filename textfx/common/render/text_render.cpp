/*
 * Runs a text render in a fixed order around the effect's own draw callback, and stops at the
 * first error.
 */
#include "textfx/common/render/text_render.h"

#include <new>

#include "textfx/common/entry/handlers.h"
#include "textfx/common/render/text_output.h"

namespace Qor {

PF_Err RenderTextOverOutput(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output,
                            int font_slots, int option_flag, ParamIndexTable table, A_long composite_position,
                            TextDrawing draw) {
  try {
    if (PF_Err err = SequenceResetup(in_data, out_data, params, output, font_slots, option_flag)) return err;
    // Read once and given to both the prepare and finish steps, which must agree on it.
    const bool composite = CheckboxValue(in_data, table, params, composite_position);
    if (PF_Err err = PrepareTextOutput(in_data, params, output, composite)) return err;
    // Fetched only after SequenceResetup has refreshed the sequence.
    SequenceData* sequence = LiveSequenceData(in_data);
    // Without a font the output stays as prepared, as in every text effect.
    if (sequence == nullptr || sequence->fonts[0].face == nullptr) return PF_Err_NONE;
    // An error here skips the finishing step, so the output keeps whatever was drawn.
    if (PF_Err err = draw(in_data, params, output, *sequence)) return err;
    FinishTextOutput(in_data, params, output, composite);
    return PF_Err_NONE;
  } catch (const std::bad_alloc&) {
    return PF_Err_OUT_OF_MEMORY;
  }
}

}  // namespace Qor
