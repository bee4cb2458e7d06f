// Frames: the output world, depth, padding, buffer expansion, failures, warnings, abort,
// and the callbacks the module uses while it renders.
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "tests/host/test_module/test_module_layout.h"
#include "tests/support/host_fixture.h"

namespace host_test {
namespace {

using namespace test_module;

// Renders single frames with the test module and checks the returned world, its message and its
// error code. Make starts the module and builds a 100 x 60 instance in the wanted depth and mode;
// RenderFrame then drives the module, and SamePixel compares output and layer pixels byte for
// byte. Modes and environment quirks choose what the module does, and the host's switches choose
// which services it finds. An instance has to be gone before its effect is reset or replaced.
template <typename P>
bool SamePixel(const host::World& a, A_long ax, A_long ay, const host::World& b, A_long bx, A_long by) {
  return std::memcmp(&a.At<P>(ax, ay), &b.At<P>(bx, by), sizeof(P)) == 0;
}

class Render : public HostTest {
 protected:
  // Replaces effect_, so a test that calls this in a loop resets its instance and then effect_ at
  // the end of each pass. A mode the popup does not know is reported as a test failure here.
  std::unique_ptr<host::Instance> Make(bool deep, const char* mode = "Copy") {
    effect_ = StartTestModule();
    host::CompSettings comp;
    comp.deep = deep;
    comp.width = 100;
    comp.height = 60;
    auto inst = NewInstance(*effect_, comp);
    std::string error;
    EXPECT_TRUE(inst->SetValue("Mode", mode, &error)) << error;
    return inst;
  }
  void TearDown() override {
    effect_.reset();
    HostTest::TearDown();
  }
  std::unique_ptr<host::Effect> effect_;
};

TEST_F(Render, CopiesTheInputAtBothDepthsWithPaddedRows) {
  for (bool deep : {false, true}) {
    SCOPED_TRACE(deep ? "16 bits" : "8 bits");
    auto inst = Make(deep);
    host::RenderResult r = inst->RenderFrame(0);
    ASSERT_EQ(r.err, PF_Err_NONE);
    ASSERT_TRUE(r.output);
    const host::World& out = *r.output;
    const host::World& in = inst->InputWorld();
    EXPECT_EQ(out.Deep(), deep);
    EXPECT_EQ(out.Width(), 100);
    EXPECT_EQ(out.Height(), 60);
    // Rows are longer than their pixels, at 8 bits more than 100 x 4 = 400 bytes, so a module that
    // steps by width instead of rowbytes gives a skewed picture.
    EXPECT_GT(out.RowBytes(), static_cast<A_long>(out.Width() * out.PixelSize()));
    EXPECT_EQ(out.RowBytes() % static_cast<A_long>(out.PixelSize()), 0);
    EXPECT_TRUE(out.Def().world_flags & PF_WorldFlag_WRITEABLE);
    EXPECT_EQ(PF_WorldIsDeep(&in.Def()), deep);
    PF_ParamDef layer;
    ASSERT_EQ(inst->ValueAt(0, 0, &layer), PF_Err_NONE);
    // The checked-out layer shares its pixels with the input world; it is not a copy.
    EXPECT_EQ(layer.u.ld.data, in.Def().data);
    EXPECT_FALSE(layer.u.ld.world_flags & PF_WorldFlag_WRITEABLE) << "the layer is the host's";
    // First, last and inner rows and columns. The module draws its marker around the default
    // centre (50, 30), covering 49..51 by 29..31, and these points stay clear of it.
    for (A_long y : {0, 10, 59})
      for (A_long x : {0, 17, 99})
        EXPECT_TRUE(deep ? SamePixel<PF_Pixel16>(out, x, y, in, x, y) : SamePixel<PF_Pixel>(out, x, y, in, x, y));
    inst.reset();
    effect_.reset();
  }
}

// A module without PF_OutFlag_DEEP_COLOR_AWARE in a 16-bit comp: every world it sees is
// 8 bits (input, output, layers checked out at other times) and the frame comes back widened.
TEST_F(Render, AnEightBitModuleInADeepCompGetsNarrowedWorldsAndAWidenedFrame) {
  // Set before Make because the module reads it in its global setup, and kept through the renders
  // because the module reads it again there.
  setenv(kQuirksVariable, "shallow", 1);
  for (const char* mode : {"Copy", "History"}) {
    SCOPED_TRACE(mode);
    auto inst = Make(true, mode);
    EXPECT_FALSE(inst->ModuleDeep());
    // Frame 2 makes the History mode check out frames 0, 1 and 2, so layers at earlier times are
    // tested for depth too.
    host::RenderResult r = inst->RenderFrame(2);
    ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
    const host::World& in = inst->InputWorld();
    EXPECT_FALSE(in.Deep());
    EXPECT_TRUE(inst->Layer().Deep());
    ASSERT_TRUE(r.output->Deep()) << "the frame is widened to the comp's depth";
    if (std::string(mode) == "Copy") {
      for (A_long y : {0, 10, 59}) {
        for (A_long x : {0, 17, 99}) {
          const PF_Pixel& p8 = in.At<PF_Pixel>(x, y);
          const PF_Pixel16& deep = inst->Layer().At<PF_Pixel16>(x, y);
          const PF_Pixel16& out = r.output->At<PF_Pixel16>(x, y);
          // Follows one pixel along its path: the 16-bit layer is narrowed for the module, copied,
          // then widened. The output matches the widened 8-bit value, so it may differ from the
          // original 16-bit one.
          EXPECT_EQ(p8.red, host::Narrow16To8(deep.red));
          EXPECT_EQ(out.red, host::Widen8To16(p8.red));
          EXPECT_EQ(out.alpha, host::Widen8To16(p8.alpha));
        }
      }
    }
    inst.reset();
    effect_.reset();
  }
  unsetenv(kQuirksVariable);
}

TEST_F(Render, FrameSetupExpandsTheBuffer) {
  auto inst = Make(false);
  std::string error;
  // Expand adds the amount on both sides: 100 + 2 x 10 = 120 wide and 60 + 2 x 10 = 80 high, with
  // the layer's origin at (10, 10).
  ASSERT_TRUE(inst->SetValue("Expand", 10, &error));
  host::RenderResult r = inst->RenderFrame(0);
  ASSERT_EQ(r.err, PF_Err_NONE);
  EXPECT_EQ(r.output->Width(), 120);
  EXPECT_EQ(r.output->Height(), 80);
  EXPECT_EQ(r.origin.h, 10);
  EXPECT_EQ(r.origin.v, 10);
  // Output (x, y) shows layer point (x - 10, y - 10).
  EXPECT_TRUE(SamePixel<PF_Pixel>(*r.output, 10, 10, inst->InputWorld(), 0, 0));
  // Row 80 - 11 = 69 less the 10 of the origin is 59, the last row of the layer.
  EXPECT_TRUE(SamePixel<PF_Pixel>(*r.output, 15, 80 - 11, inst->InputWorld(), 5, 59));
  EXPECT_EQ(r.output->At<PF_Pixel>(0, 0).alpha, 0) << "new output worlds start cleared";
}

TEST_F(Render, AFailedRenderGivesItsMessageAndNoFrame) {
  auto inst = Make(false, "Fail");
  host::RenderResult r = inst->RenderFrame(0);
  EXPECT_EQ(r.err, PF_Err_INTERNAL_STRUCT_DAMAGED);
  EXPECT_EQ(r.message, "Render failed on purpose.");
  EXPECT_FALSE(r.output);
  EXPECT_EQ(effect_->Messages().back().kind, host::Message::Kind::kError);
}

TEST_F(Render, AbortAnswersCancelAfterNCalls) {
  auto inst = Make(false, "Abort");
  // The module asks about abort once per output row, 60 times here, so a limit of 5 is reached
  // inside the first render.
  host::State().switches.abort_after = 5;
  EXPECT_EQ(inst->RenderFrame(0).err, PF_Interrupt_CANCEL);
  EXPECT_EQ(inst->RenderFrame(0).err, PF_Interrupt_CANCEL) << "it stays aborting";
  // Zero turns the switch off, and the same instance renders again.
  host::State().switches.abort_after = 0;
  EXPECT_EQ(inst->RenderFrame(0).err, PF_Err_NONE);
}

TEST_F(Render, NegativeTimesAreRefused) {
  auto inst = Make(false);
  EXPECT_NE(inst->Render(-1).err, PF_Err_NONE);
}

TEST_F(Render, TheModuleFindsItsCallbacks) {
  for (const char* mode : {"Handles", "Platform data"}) {
    SCOPED_TRACE(mode);
    auto inst = Make(false, mode);
    host::RenderResult r = inst->RenderFrame(0);
    EXPECT_EQ(r.err, PF_Err_NONE) << r.message;
    inst.reset();
    effect_.reset();
  }
  // Without the resize callback the module skips that part of its handle check and still has to
  // pass the rest.
  host::State().switches.has_resize_handle = false;
  auto inst = Make(false, "Handles");
  EXPECT_EQ(inst->RenderFrame(0).err, PF_Err_NONE);
}

TEST_F(Render, HostWorldsWhenTheWorldServiceIsThere) {
  auto inst = Make(true, "Host worlds");
  host::RenderResult r = inst->RenderFrame(0);
  // A host without the world callbacks is a valid outcome too, as long as the module reports them
  // as missing.
  if (!effect_->Utils()->new_world) {
    EXPECT_EQ(r.err, PF_Err_INVALID_CALLBACK);
    return;
  }
  ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
  // This mode copies the input through a scratch world and draws no marker, so the pixel must
  // arrive unchanged.
  EXPECT_TRUE(SamePixel<PF_Pixel16>(*r.output, 33, 22, inst->InputWorld(), 33, 22));
}

}  // namespace
}  // namespace host_test
