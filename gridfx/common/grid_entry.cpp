// The grid generators' command dispatch.
#include "gridfx/common/grid_entry.h"

#include <new>

#include "fxbase/return_msg.h"

namespace gridfx {

namespace {

// Routes each host command to the generator's table of functions, or answers it here. grid_entry
// is the outer layer: it wraps the whole dispatch, so exceptions from any of those functions
// become error codes. Commands without a case succeed without doing anything.
PF_Err Dispatch(const grid_generator& g, PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
  switch (cmd) {
    case PF_Cmd_GLOBAL_SETUP:
      out_data->my_version = kGridVersion;
      // The flags are OR-ed in, so bits already set in out_flags survive.
      out_data->out_flags |= g.out_flags;
      return PF_Err_NONE;
    case PF_Cmd_PARAMS_SETUP:
      return g.params_setup(in_data, out_data, params, output);
    case PF_Cmd_RENDER:
      // The estimate is taken from this call's parameters before render_entry starts, since it is
      // one of its arguments.
      return render_entry(in_data, out_data, params, output, g.arena_estimate(in_data, params), g.make_grid);
    case PF_Cmd_USER_CHANGED_PARAM:
    case PF_Cmd_UPDATE_PARAMS_UI:
    case PF_Cmd_EVENT:
      return g.ui_command != nullptr ? g.ui_command(cmd, in_data, out_data, params, output, extra) : PF_Err_NONE;
    default:
      // No about text, no sequence data, no frame setup: every render starts from the parameters.
      return PF_Err_NONE;
  }
}

}  // namespace

PF_Err grid_entry(const grid_generator& generator, PF_Cmd cmd, PF_InData* in_data, PF_OutData* out_data,
                  PF_ParamDef* params[], PF_LayerDef* output, void* extra) {
  try {
    return Dispatch(generator, cmd, in_data, out_data, params, output, extra);
  } catch (const std::bad_alloc&) {
    return PF_Err_OUT_OF_MEMORY;
  } catch (...) {
    Qor::ReportMessage(out_data, "Unknown internal error");
    return PF_Err_INTERNAL_STRUCT_DAMAGED;
  }
}

}  // namespace gridfx
