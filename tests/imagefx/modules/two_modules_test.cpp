// Two image-tool modules in one host, with host allocations between their calls: each
// module's operator new stays inside it (only PluginEntry and the descriptor are exported),
// its memory comes from host handles, and no handle is left after a render, failed or not.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/world.h"
#include "tests/support/host_fixture.h"
#include "tests/support/test_paths.h"

namespace {

std::string ModulePath(const char* name) { return host_test::TestPluginsFolder() + "/" + name + ".aex"; }

class TwoImageModules : public host_test::HostTest {};

// Where the symbol a lookup through the module finds is defined ("" when none is found).
std::string DefinedIn(void* module, const char* symbol) {
  void* address = dlsym(module, symbol);
  Dl_info info{};
  if (address == nullptr || dladdr(address, &info) == 0 || info.dli_fname == nullptr) return "";
  return info.dli_fname;
}

TEST_F(TwoImageModules, OnlyTheEntryAndTheDescriptorAreExported) {
  for (const char* name : {"ImageProbeA", "ImageProbeB"}) {
    std::string path = ModulePath(name);
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    EXPECT_NE(dlsym(module, "PluginEntry"), nullptr) << name;
    EXPECT_NE(dlsym(module, "PF_PiPL"), nullptr) << name;
    EXPECT_EQ(dlsym(module, "_ZN14HostHandleHeap8AllocateEmm"), nullptr) << name;
    // A lookup of operator new or delete through the module never lands in it.
    for (const char* symbol : {"_Znwm", "_ZdlPv", "_Znam", "_ZdlPvm", "_ZnwmSt11align_val_t"}) {
      std::string where = DefinedIn(module, symbol);
      EXPECT_EQ(where.find(".aex"), std::string::npos) << name << " exports " << symbol;
    }
    dlclose(module);
  }
}

TEST_F(TwoImageModules, RendersInTurnWithHostAllocationsBetweenAndLeaveNoHandle) {
  auto a = StartEffect(ModulePath("ImageProbeA"));
  auto b = StartEffect(ModulePath("ImageProbeB"));
  ASSERT_TRUE(a && b);
  host::CompSettings comp;
  comp.width = 16;
  comp.height = 12;
  auto ia = NewInstance(*a, comp);
  auto ib = NewInstance(*b, comp);
  comp.deep = true;
  auto ia16 = NewInstance(*a, comp);
  ASSERT_TRUE(ia && ib && ia16);
  const long handles = host::State().accounting.handles.load();

  host::RenderResult first = ia->Render(0);
  ASSERT_EQ(first.err, PF_Err_NONE) << first.message;
  // The containers, the string and the world's record all lived in host handles.
  EXPECT_EQ(first.message.rfind("blocks ", 0), 0u);
  EXPECT_GT(std::stoi(first.message.substr(7)), 3);
  EXPECT_EQ(host::State().accounting.handles.load(), handles);
  const PF_Pixel& box = first.output->At<PF_Pixel>(2, 2);
  EXPECT_EQ(box.alpha, 255);
  EXPECT_EQ(box.red, 255);
  EXPECT_EQ(box.green, 0);

  // The host allocates between the modules' calls; nothing of it may reach a module heap.
  auto host_memory = std::make_unique<std::vector<std::string>>(500, std::string(200, 'h'));

  host::RenderResult second = ib->Render(0);
  ASSERT_EQ(second.err, PF_Err_NONE) << second.message;
  EXPECT_EQ(host::State().accounting.handles.load(), handles);

  // A failed render gives back every block too, and shows the decorated message.
  host::World output;
  ASSERT_EQ(output.Allocate(16, 12, false, true), PF_Err_NONE);
  ib->current_time = ib->TimeOfFrame(1);
  host::CommandResult failed = ib->Send(PF_Cmd_RENDER, nullptr, &output.Def());
  EXPECT_EQ(failed.err, 1);
  EXPECT_EQ(failed.message, "\nImage Probe B [ Probe B refuses this frame ]");
  EXPECT_EQ(host::State().accounting.handles.load(), handles);

  host_memory.reset();
  host::RenderResult deep = ia16->Render(0);
  ASSERT_EQ(deep.err, PF_Err_NONE) << deep.message;
  EXPECT_EQ(deep.output->At<PF_Pixel16>(4, 4).red, 32768);
  host::RenderResult again = ia->Render(ia->TimeOfFrame(1));
  ASSERT_EQ(again.err, PF_Err_NONE);
  EXPECT_EQ(host::State().accounting.handles.load(), handles);

  ia.reset();
  ib.reset();
  ia16.reset();
  EXPECT_EQ(a->Shutdown(), PF_Err_NONE);
  EXPECT_EQ(b->Shutdown(), PF_Err_NONE);
}

}  // namespace
