// The eight text effects alike when no font can be opened: the frame is the output as it was
// prepared, Composite On Original or not: cleared, or (on Premiere with Composite On Original)
// the input copied.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/host_state.h"
#include "tests/support/host_fixture.h"
#include "tests/textfx/common/text_render_scene.h"

namespace {

class MissingFontRender : public host_test::HostTest {};

TEST_F(MissingFontRender, EveryEffectReturnsThePreparedOutput) {
  struct HostCase {
    const char* id;
    bool shows_input;  // Premiere copies the input into the output before drawing
  };
  for (const HostCase h : {HostCase{"KRVH", false}, HostCase{"PrMr", true}}) {
    host::State().identity.appl_id = PF_FourCC(*reinterpret_cast<const char(*)[5]>(h.id));
    for (const char* module : {"Glintara", "Dravix", "Quillon", "Phosvel", "Torvane", "Morphel", "Latticor", "Wranglet"}) {
      SCOPED_TRACE(std::string(module) + " on " + h.id);
      text_render::Scene s;
      s.family = "";  // the new instance's "Times New Roman" is not installed
      auto effect = text_render::StartModule(module);
      ASSERT_NE(effect, nullptr);
      auto inst = text_render::MakeInstance(*effect, s);
      ASSERT_NE(inst, nullptr);
      // Check boxes go by their label.
      int composite = -1;
      for (int i = 0; i < inst->ParamCount(); ++i)
        if (inst->Param(i).Label() == "Composite On Original") composite = i;
      std::string error;
      ASSERT_TRUE(inst->SetValue(composite, true, &error)) << error;
      host::RenderResult r = inst->RenderFrame(3);
      ASSERT_EQ(r.err, PF_Err_NONE) << r.message;
      ASSERT_NE(r.output, nullptr);
      EXPECT_EQ(text_render::InkedCount(*r.output), h.shows_input ? long{s.width} * s.height : 0);
      EXPECT_EQ(inst->Setdown(), PF_Err_NONE);
    }
  }
}

}  // namespace
