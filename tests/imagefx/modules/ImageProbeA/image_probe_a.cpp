// A test module on the image-tool framework: its render copies the input into the output,
// blits a filled 4 × 4 box to (1, 1), and on the way allocates through standard containers
// and a growing string (the C++ runtime's own growth code) on the module heap; it reports
// how many heap blocks it held as a displayed message.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "hostapi/pf_effect.h"
#include "imagefx/common/worlds/ae_world.h"
#include "imagefx/common/worlds/blit_worlds.h"
#include "imagefx/common/errors/error_mapping.h"
#include "imagefx/common/memory/array2d.h"
#include "imagefx/common/memory/host_handle_heap.h"

PF_DEFINE_PIPL("Image Probe A", "Korvath", "KRV_IMAGE_PROBE_A", PF_Version(1, 0, 0, PF_Stage_RELEASE, 0),
               PF_OutFlag_DEEP_COLOR_AWARE);

namespace {

PF_Err Render(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef* params[], PF_LayerDef* output) {
  return CatchRenderErrors(out_data, [&]() -> PF_Err {
    std::vector<int> numbers(1000, 1);
    std::string text;
    for (int i = 0; i < 200; ++i) text += "grow ";
    std::map<int, std::string> table{{1, text}, {2, "two"}};
    Array2D<PF_Pixel> grid(output->width, output->height, PF_Pixel{});
    std::size_t blocks = HostHandleHeap::LiveBlocks();

    AEWorld box(in_data, 4, 4, PF_WorldIsDeep(output));
    box.Fill(AEColor(PF_Pixel{255, 255, 0, 0}));
    BlitWorlds(&params[0]->u.ld, output, nullptr, 0, 0);
    BlitWorlds(box.World(), output, nullptr, 1, 1);

    char message[64];
    std::snprintf(message, sizeof message, "blocks %zu", blocks);
    ShowReturnMessage(out_data, message);
    return PF_Err_NONE;
  });
}

}  // namespace

PF_ENTRY_DECL {
  (void)extra;
  return RunImageToolEntry(in_data, out_data, "Image Probe A", [&]() -> PF_Err {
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
