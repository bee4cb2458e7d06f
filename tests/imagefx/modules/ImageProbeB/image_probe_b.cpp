// A second test module on the image-tool framework: its render pushes many entries onto a
// chunked stack (blocks of 50000 chunks from the module heap) and composites the input
// over a transparent output; at any time after 0 it fails with its own message, so the
// error path must give every block back too.
#include <memory>
#include <string>

#include "hostapi/pf_effect.h"
#include "imagefx/common/errors/ae_exception.h"
#include "imagefx/common/worlds/ae_world.h"
#include "imagefx/common/worlds/blit_worlds.h"
#include "imagefx/common/errors/error_mapping.h"
#include "imagefx/common/memory/chunky_link_list_stack.h"

PF_DEFINE_PIPL("Image Probe B", "Korvath", "KRV_IMAGE_PROBE_B", PF_Version(1, 0, 0, PF_Stage_RELEASE, 0),
               PF_OutFlag_DEEP_COLOR_AWARE);

namespace {

using Stack = ChunkyLinkListStack<int*>;

PF_Err Render(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output) {
  return CatchRenderErrors(out_data, [&]() -> PF_Err {
    auto allocator = std::make_unique<Stack::Allocator>();
    Stack* stack = allocator->Get();
    int value = 0;
    for (int i = 0; i < 300000; ++i) stack->Push(&value);
    if (stack->Size() != 300000) throw AEException(1, "Probe B lost entries");
    std::string note(500, 'n');
    if (in_data->current_time > 0) throw AEException(1, "Probe B refuses this frame");

    AEWorld out(in_data, output, false);
    out.Fill(AEColor(PF_Pixel{0, 0, 0, 0}));
    CompositeWorlds(&params[0]->u.ld, output, nullptr, 0, 0);
    return PF_Err_NONE;
  });
}

}  // namespace

PF_ENTRY_DECL {
  (void)extra;
  return RunImageToolEntry(in_data, out_data, "Image Probe B", [&]() -> PF_Err {
    switch (cmd) {
      case PF_Cmd_GLOBAL_SETUP:
        out_data->my_version = PF_PiPL.version;
        out_data->out_flags |= PF_OutFlag_DEEP_COLOR_AWARE;
        return PF_Err_NONE;
      case PF_Cmd_PARAMS_SETUP:
        out_data->num_params = 1;
        return PF_Err_NONE;
      case PF_Cmd_RENDER:
        return Render(in_data, out_data, params, output);
      default:
        return PF_Err_NONE;
    }
  });
}
