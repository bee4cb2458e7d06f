// The shared entry: thread-local host records across nested calls and threads, the mapping of
// exceptions to results, the about text, and the constants set at global setup.
#include "textfx/common/entry/plugin_entry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <latch>
#include <stdexcept>
#include <string>
#include <thread>

#include "tests/textfx/common/fake_host.h"
#include "textfx/common/memory/bad_allocation.h"
#include "textfx/common/entry/current_call.h"
#include "textfx/common/entry/errors.h"

namespace {

using fake_host::FakeHost;

// What the test effect's render does: set by each test.
std::function<PF_Err(PF_InData*, PF_OutData*)> g_render;

// A plain function that fits the descriptor's render field and forwards to g_render, so that a
// test's lambda can capture its own locals. A test must set g_render before it sends
// PF_Cmd_RENDER; calling an empty std::function throws, and the entry would turn that into an
// error result.
PF_Err TestRender(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*) {
  return g_render(in_data, out_data);
}

// Returned by value, so a test can change render, about or kerning_commands in its own copy
// without touching the others.
Qor::EffectDescriptor TestEffect() {
  Qor::EffectDescriptor effect;
  effect.name = "Test";
  effect.out_flags = Qor::kKerningEffectOutFlags;
  effect.render = TestRender;
  effect.about = "Test 2.3.4";
  return effect;
}

// The parameter list and the two arguments after it are null. A test that goes through here can
// therefore check only what the entry does with the two host records.
PF_Err Call(const Qor::EffectDescriptor& effect, PF_Cmd cmd, FakeHost& host) {
  return Qor::TextEffectEntry(effect, cmd, &host.in_data, &host.out_data, nullptr, nullptr, nullptr);
}

// Written by NestedRender, which as a plain function has no captures to report through.
PF_InData* g_seen_by_nested = nullptr;

PF_Err NestedRender(PF_InData*, PF_OutData*, PF_ParamDef*[], PF_LayerDef*) {
  g_seen_by_nested = Qor::CurrentInData();
  return PF_Err_NONE;
}

TEST(EntrySlotsTest, NestedCallSeesAndKeepsTheOuterRecords) {
  FakeHost host;
  // A copy has its own address. The checks compare pointers, so equal contents do not matter: only
  // the address tells whether the slot holds the outer or the inner record.
  PF_InData inner_in = host.in_data;
  PF_OutData inner_out{};
  Qor::EffectDescriptor nested = TestEffect();
  nested.render = NestedRender;
  PF_InData* seen_after_nested = nullptr;
  PF_OutData* out_after_nested = nullptr;
  g_render = [&](PF_InData* in_data, PF_OutData*) {
    EXPECT_EQ(Qor::CurrentInData(), in_data);
    // Runs a second entry on the same thread while the first is still inside its render. The inner
    // call must neither replace the outer records while it runs nor clear them when it returns, so
    // the slots are read again straight after it.
    Qor::TextEffectEntry(nested, PF_Cmd_RENDER, &inner_in, &inner_out, nullptr, nullptr, nullptr);
    seen_after_nested = Qor::CurrentInData();
    out_after_nested = Qor::CurrentOutData();
    return PF_Err_NONE;
  };
  EXPECT_EQ(Call(TestEffect(), PF_Cmd_RENDER, host), PF_Err_NONE);
  // The nested render was handed inner_in, yet the current record is still the outer host.in_data:
  // the outermost call on a thread owns the slots.
  EXPECT_EQ(g_seen_by_nested, &host.in_data);
  EXPECT_EQ(seen_after_nested, &host.in_data);
  EXPECT_EQ(out_after_nested, &host.out_data);
  // Only the end of the outermost call empties the slots.
  EXPECT_EQ(Qor::CurrentInData(), nullptr);
  EXPECT_EQ(Qor::CurrentOutData(), nullptr);
}

// Leaving by an exception must clear the slots just as a normal return does. Otherwise the next
// call on this thread would look like a nested one and keep seeing the old records.
TEST(EntrySlotsTest, SlotsAreClearedWhenTheCallThrows) {
  FakeHost host;
  g_render = [](PF_InData*, PF_OutData*) -> PF_Err { throw std::runtime_error("boom"); };
  EXPECT_EQ(Call(TestEffect(), PF_Cmd_RENDER, host), PF_Err_INTERNAL_STRUCT_DAMAGED);
  EXPECT_EQ(Qor::CurrentInData(), nullptr);
  EXPECT_EQ(Qor::CurrentOutData(), nullptr);
}

TEST(EntrySlotsTest, EachThreadSeesItsOwnRecords) {
  FakeHost host;
  PF_InData in_a = host.in_data, in_b = host.in_data;
  PF_OutData out_a{}, out_b{};
  // Holds each render until the other has arrived. Without it one call could finish before the
  // other began, and slots shared by both threads would still pass the test.
  std::latch both_inside(2);
  bool own_a = false, own_b = false;
  const Qor::EffectDescriptor effect = TestEffect();
  // Both threads run this same lambda at once. Each writes a different flag, chosen by the address
  // of its in_data, so the writes do not race; the flags are read only after both joins.
  g_render = [&](PF_InData* in_data, PF_OutData* out_data) {
    both_inside.arrive_and_wait();  // both calls are in progress at once
    const bool own = Qor::CurrentInData() == in_data && Qor::CurrentOutData() == out_data;
    (in_data == &in_a ? own_a : own_b) = own;
    return PF_Err_NONE;
  };
  std::thread a([&] { Qor::TextEffectEntry(effect, PF_Cmd_RENDER, &in_a, &out_a, nullptr, nullptr, nullptr); });
  std::thread b([&] { Qor::TextEffectEntry(effect, PF_Cmd_RENDER, &in_b, &out_b, nullptr, nullptr, nullptr); });
  a.join();
  b.join();
  EXPECT_TRUE(own_a);
  EXPECT_TRUE(own_b);
}

// One row of the exception table: raise throws, result is what the entry must return, and message
// is what must stand in return_msg afterwards.
struct CatchCase {
  const char* name;
  std::function<void()> raise;
  PF_Err result;
  const char* message;  // null: no message shown
};

TEST(EntryCatchTest, ExceptionsMapToResults) {
  const std::string long_text(400, 'x');
  const CatchCase cases[] = {
      {"bad_alloc", [] { throw std::bad_alloc(); }, PF_Err_OUT_OF_MEMORY, nullptr},
      {"bad allocation", [] { throw Qor::BadAllocation(); }, PF_Err_OUT_OF_MEMORY, nullptr},
      // A message for the user; the command's own result stands.
      {"string", [] { throw std::string("Unable to find font Arial"); }, PF_Err_NONE, "Unable to find font Arial"},
      {"Qor::Exception", [] { throw Qor::Exception("Qor::Host::System::Thread::thread", "failed"); },
       PF_Err_INTERNAL_STRUCT_DAMAGED, "Unknown internal error"},
      {"ErrAE", [] { throw QorSuites::ErrAE(PF_Err_BAD_CALLBACK_PARAM); }, PF_Err_INTERNAL_STRUCT_DAMAGED,
       "Unknown internal error"},
      {"Interrupted", [] { throw Qor::Interrupted(); }, PF_Err_INTERNAL_STRUCT_DAMAGED, "Unknown internal error"},
      {"runtime_error", [] { throw std::runtime_error("x"); }, PF_Err_INTERNAL_STRUCT_DAMAGED,
       "Unknown internal error"},
      {"int", [] { throw 7; }, PF_Err_INTERNAL_STRUCT_DAMAGED, "Unknown internal error"},
  };
  for (const CatchCase& c : cases) {
    FakeHost host;
    // A known text put there beforehand shows whether the entry wrote to the buffer. The
    // out-of-memory rows must leave it as it is and must not set the display flag either.
    std::strcpy(host.out_data.return_msg, "untouched");
    g_render = [&](PF_InData*, PF_OutData*) -> PF_Err {
      c.raise();
      return PF_Err_NONE;
    };
    EXPECT_EQ(Call(TestEffect(), PF_Cmd_RENDER, host), c.result) << c.name;
    const bool shown = (host.out_data.out_flags & PF_OutFlag_DISPLAY_ERROR_MESSAGE) != 0;
    EXPECT_EQ(shown, c.message != nullptr) << c.name;
    EXPECT_STREQ(host.out_data.return_msg, c.message != nullptr ? c.message : "untouched") << c.name;
  }
}

TEST(EntryCatchTest, LongMessagesAreCutToTheBuffer) {
  FakeHost host;
  // Fills the whole buffer so that no zero byte is left in it. The comparison below then holds
  // only if the entry writes its own terminator directly after the last character that fits.
  std::memset(host.out_data.return_msg, 'z', sizeof host.out_data.return_msg);
  g_render = [](PF_InData*, PF_OutData*) -> PF_Err { throw std::string(1000, 'm'); };
  EXPECT_EQ(Call(TestEffect(), PF_Cmd_RENDER, host), PF_Err_NONE);
  EXPECT_EQ(std::string(host.out_data.return_msg), std::string(PF_MAX_RETURN_MSG_LEN, 'm'));
}

TEST(EntryAboutTest, KeyGSpellsTheCopyrightAndRegisteredBytes) {
  Qor::EffectDescriptor effect = TestEffect();
  // A hex escape takes in all hex digits that follow it, so the space after \xA9 and after \xAA is
  // what ends each one. On this host each of these bytes grows to three characters.
  effect.about = "\xA9 Korvath\xAA v2";
  FakeHost keyg("KeyG", 12, 0);
  EXPECT_EQ(Call(effect, PF_Cmd_ABOUT, keyg), PF_Err_NONE);
  EXPECT_STREQ(keyg.out_data.return_msg, "(C) Korvath(R) v2");
}

TEST(EntryAboutTest, OtherHostsGetTheBytesAsTheyAre) {
  Qor::EffectDescriptor effect = TestEffect();
  effect.about = "\xA9 Korvath\xAA v2";
  FakeHost other("PrMr", 12, 0);
  EXPECT_EQ(Call(effect, PF_Cmd_ABOUT, other), PF_Err_NONE);
  EXPECT_STREQ(other.out_data.return_msg, "\xA9 Korvath\xAA v2");
}

TEST(EntryAboutTest, AboutTextIsBoundedOnEveryHost) {
  const std::string marks(100, '\xA9');
  const std::string plain(300, 'a');
  Qor::EffectDescriptor effect = TestEffect();
  FakeHost keyg("KeyG", 12, 0);
  effect.about = marks.c_str();
  Call(effect, PF_Cmd_ABOUT, keyg);
  std::string expected;
  // The 100 marks would spell out to 300 characters. The integer division drops the remainder, so
  // when the limit is not a multiple of 3 the last one or two places stay unused rather than hold
  // part of a "(C)".
  for (int i = 0; i < PF_MAX_RETURN_MSG_LEN / 3; ++i) expected += "(C)";
  EXPECT_EQ(std::string(keyg.out_data.return_msg), expected);  // whole "(C)"s only

  effect.about = plain.c_str();
  Call(effect, PF_Cmd_ABOUT, keyg);
  EXPECT_EQ(std::string(keyg.out_data.return_msg), plain.substr(0, PF_MAX_RETURN_MSG_LEN));
  FakeHost other;
  Call(effect, PF_Cmd_ABOUT, other);
  EXPECT_EQ(std::string(other.out_data.return_msg), plain.substr(0, PF_MAX_RETURN_MSG_LEN));
}

TEST(EntryDispatchTest, KerningCommandsWaitForTheKerningBlock) {
  // The row says the effect has kerning commands, but its parameter list has no kerning block
  // yet: the commands are answered with 0 and touch no parameter.
  Qor::EffectDescriptor effect = TestEffect();
  effect.kerning_commands = true;
  FakeHost host;
  // Call passes a null parameter list, so a handler that read a parameter here would crash instead
  // of returning PF_Err_NONE.
  for (PF_Cmd cmd : {PF_Cmd_USER_CHANGED_PARAM, PF_Cmd_UPDATE_PARAMS_UI, PF_Cmd_ARBITRARY_CALLBACK, PF_Cmd_EVENT})
    EXPECT_EQ(Call(effect, cmd, host), PF_Err_NONE) << cmd;
}

TEST(EntryDispatchTest, MissingRecordsAreRefused) {
  // Even the about command, which needs no parameters, has to write its text into the out record,
  // so null records are answered with an error before any use.
  EXPECT_EQ(Qor::TextEffectEntry(TestEffect(), PF_Cmd_ABOUT, nullptr, nullptr, nullptr, nullptr, nullptr),
            PF_Err_BAD_CALLBACK_PARAM);
}

}  // namespace
