// The shared entry of the image tools: a call without in_data or out_data is refused before
// the first-call set-up (so the next, real call still detects the host), the plain global
// set-up and About, the tool's handlers, and the decoration of a failed command.
#include "imagefx/common/entry/image_tool_entry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "fake_basic_suite.h"
#include "imagefx/common/errors/return_message.h"
#include "imagefx/common/host/host_info.h"

namespace {

const ImageToolDescriptor kProbe = {
    .display_name = "Probe",
    .version = PF_Version(1, 2, 1, PF_Stage_RELEASE, 0),
    .out_flags = PF_OutFlag_DEEP_COLOR_AWARE | PF_OutFlag_USE_OUTPUT_EXTENT,
    .about = "Probe v1\nCopyright \xA9 Korvath.",
    .call_adjustments = std::nullopt,
    .global_setup = nullptr,
    .params_setup = nullptr,
    .frame_setup = nullptr,
    .render =
        [](const ImageToolCall& c) -> PF_Err {
          SetReturnMessage(c.out_data, "render failed");
          return PF_Err_OUT_OF_MEMORY;
        },
    .user_changed_param = [](const ImageToolCall& c) -> PF_Err { return static_cast<PF_Err>(ChangedParamIndex(c)); },
    .update_params_ui = nullptr,
};

PF_Err Call(PF_Cmd cmd, PF_InData* in, PF_OutData* out, void* extra = nullptr) {
  return ImageToolEntry(kProbe, cmd, in, out, nullptr, nullptr, extra);
}

// One test, as the first-call set-up runs once per process.
TEST(ImageToolEntry, RefusesANullCallThenServesTheHost) {
  PF_OutData out{};
  std::strcpy(out.return_msg, "kept");
  EXPECT_EQ(Call(PF_Cmd_ABOUT, nullptr, &out), PF_Err_BAD_CALLBACK_PARAM);
  EXPECT_STREQ(out.return_msg, "kept");
  EXPECT_FALSE(CurrentHostInfo().setUpDone);

  FakeBasicSuite basic;
  PF_InData in{};
  in.appl_id = PF_FourCC("KeyG");
  in.version = {13, 2};
  in.pica_basicP = &basic.suite;
  out = PF_OutData{};
  EXPECT_EQ(Call(PF_Cmd_ABOUT, &in, &out), PF_Err_NONE);
  EXPECT_TRUE(CurrentHostInfo().setUpDone);
  EXPECT_EQ(HostApplicationId(), PF_FourCC("KeyG"));
  EXPECT_STREQ(out.return_msg, "Probe v1\nCopyright (C) Korvath.");

  out = PF_OutData{};
  EXPECT_EQ(Call(PF_Cmd_GLOBAL_SETUP, &in, &out), PF_Err_NONE);
  EXPECT_EQ(out.my_version, kProbe.version);
  EXPECT_EQ(out.out_flags, kProbe.out_flags);

  out = PF_OutData{};
  EXPECT_EQ(Call(PF_Cmd_PARAMS_SETUP, &in, &out), PF_Err_NONE);  // no handler: nothing to do
  EXPECT_EQ(Call(PF_Cmd_RENDER, &in, &out), PF_Err_OUT_OF_MEMORY);
  EXPECT_STREQ(out.return_msg, "\nProbe [ render failed ]");

  PF_UserChangedParamExtra changed{};
  changed.param_index = 3;
  EXPECT_EQ(Call(PF_Cmd_USER_CHANGED_PARAM, &in, &out, &changed), 3);
  EXPECT_EQ(Call(PF_Cmd_USER_CHANGED_PARAM, &in, &out, nullptr), -1);

  // A tool with plain errors: nothing decorated, bad_alloc 4 with the message untouched, and a
  // thrown message string is just another error.
  ImageToolDescriptor plain = kProbe;
  plain.plain_errors = true;
  out = PF_OutData{};
  EXPECT_EQ(ImageToolEntry(plain, PF_Cmd_RENDER, &in, &out, nullptr, nullptr, nullptr), PF_Err_OUT_OF_MEMORY);
  EXPECT_STREQ(out.return_msg, "render failed");
  struct Throwing {
    static PF_Err BadAlloc(const ImageToolCall&) { throw std::bad_alloc(); }
    static PF_Err Text(const ImageToolCall&) { throw std::string("a message"); }
  };
  plain.render = Throwing::BadAlloc;
  out = PF_OutData{};
  EXPECT_EQ(ImageToolEntry(plain, PF_Cmd_RENDER, &in, &out, nullptr, nullptr, nullptr), PF_Err_OUT_OF_MEMORY);
  EXPECT_STREQ(out.return_msg, "");
  plain.render = Throwing::Text;
  EXPECT_EQ(ImageToolEntry(plain, PF_Cmd_RENDER, &in, &out, nullptr, nullptr, nullptr), PF_Err_INTERNAL_STRUCT_DAMAGED);
  EXPECT_STREQ(out.return_msg, "Unknown internal error");
  EXPECT_NE(out.out_flags & PF_OutFlag_DISPLAY_ERROR_MESSAGE, 0);
  EXPECT_EQ(basic.outstanding, 0);
}

}  // namespace
