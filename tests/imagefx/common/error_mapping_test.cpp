// How errors reach the host: the render mapping, the entry mapping, the decoration and the
// 254-character cut.
#include "imagefx/common/errors/error_mapping.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "imagefx/common/errors/ae_exception.h"
#include "imagefx/common/host/ui_ping.h"

namespace {

// One exception to throw inside CatchRenderErrors, with the code and return_msg expected from it.
struct RenderCase {
  const char* kind;
  std::function<void()> raise;
  PF_Err code;
  std::string message;
};

TEST(RenderErrorMapping, EachKindGivesItsCodeAndMessage) {
  // An AEException keeps its own code and text, except that a cancel keeps 517 and loses its text.
  // Standard exceptions get fixed texts in place of what(), and a thrown int falls to the general
  // case. AEFinish ends the render early as a success.
  const RenderCase cases[] = {
      {"AEException", [] { throw AEException(1, "bad thing"); }, 1, "bad thing"},
      {"host code", [] { throw AEException(516, "Could not Allocate AEWorld"); }, 516, "Could not Allocate AEWorld"},
      {"default AEException", [] { throw AEException(); }, 1, "Unknown Error"},
      {"SuiteNotFound", [] { ThrowSuiteNotFound(); }, 13, "Suite not found"},
      {"AEFinish", [] { throw AEFinish(); }, 0, ""},
      {"user abort", [] { throw AEException(PF_Interrupt_CANCEL, "UI Ping: Error or user Abort."); }, 517, ""},
      {"out_of_range", [] { throw std::out_of_range("Index out of Range"); }, 1, "Array Index Error"},
      {"bad_alloc", [] { throw std::bad_alloc(); }, 4, "Out of Memory"},
      {"runtime_error", [] { throw std::runtime_error("x"); }, 1, "Unknown Error"},
      {"int", [] { throw 7; }, 1, "Unknown Error"},
  };
  for (const RenderCase& c : cases) {
    // A fresh PF_OutData for each case keeps an earlier message from satisfying a later check.
    PF_OutData out{};
    PF_Err err = CatchRenderErrors(&out, [&]() -> PF_Err {
      c.raise();
      return 0;
    });
    EXPECT_EQ(err, c.code) << c.kind;
    EXPECT_EQ(std::string(out.return_msg), c.message) << c.kind;
  }
}

TEST(RenderErrorMapping, NormalReturnPassesThrough) {
  PF_OutData out{};
  EXPECT_EQ(CatchRenderErrors(&out, [] { return PF_Err(42); }), 42);
  EXPECT_STREQ(out.return_msg, "");
}

TEST(AEExceptionMessage, KeepsAtMost254Characters) {
  // Index 253 is the last character kept and 254 the first one cut, so the markers A and B pin the
  // limit exactly.
  std::string long_text(300, 'x');
  long_text[253] = 'A';
  long_text[254] = 'B';
  AEException e(1, long_text);
  EXPECT_EQ(std::string(e.message).size(), 254u);
  EXPECT_EQ(e.message[253], 'A');
  AEException copy(e);
  EXPECT_EQ(std::string(copy.message), std::string(e.message));
  EXPECT_EQ(copy.code, 1);
  AEException plain("only text");
  EXPECT_EQ(plain.code, 1);
}

// dispatch either returns a code or throws. display tells whether the flag that makes the host
// show the message must be set.
struct EntryCase {
  const char* kind;
  std::function<PF_Err()> dispatch;
  PF_Err code;
  std::string message;
  bool display;
};

TEST(EntryErrorMapping, MapsAndDecoratesWithTheDisplayName) {
  // A failing code wraps the current message in the name and brackets; with an empty message only
  // the two inner spaces remain. Success and cancel stay undecorated. A thrown string is a notice:
  // code 0, text unchanged, flag set. An AEException that gets this far becomes 512 and its own
  // text is dropped.
  const EntryCase cases[] = {
      {"success", [] { return PF_Err(0); }, 0, "", false},
      {"host code", [] { return PF_Err(516); }, 516, "\nProbe [  ]", false},
      {"bad_alloc", []() -> PF_Err { throw std::bad_alloc(); }, 4, "\nProbe [  ]", false},
      {"string", []() -> PF_Err { throw std::string("just a note"); }, 0, "just a note", true},
      {"AEException escapes", []() -> PF_Err { throw AEException(1, "x"); }, 512,
       "\nProbe [ Unknown internal error ]", true},
      {"cancel", [] { return PF_Err(PF_Interrupt_CANCEL); }, 517, "", false},
  };
  for (const EntryCase& c : cases) {
    PF_OutData out{};
    PF_Err err = RunImageToolEntry(nullptr, &out, "Probe", c.dispatch);
    EXPECT_EQ(err, c.code) << c.kind;
    EXPECT_EQ(std::string(out.return_msg), c.message) << c.kind;
    EXPECT_EQ((out.out_flags & PF_OutFlag_DISPLAY_ERROR_MESSAGE) != 0, c.display) << c.kind;
  }
}

TEST(EntryErrorMapping, FailedRenderShowsMessageAfterNameInBrackets) {
  PF_OutData out{};
  PF_Err err = RunImageToolEntry(nullptr, &out, "Bendwick", [&] {
    // Both layers must share the same out: the inner one writes the plain message, and the outer
    // one reads it back to decorate it.
    return CatchRenderErrors(&out, []() -> PF_Err { throw AEException(1, "AEWorld not initialized"); });
  });
  EXPECT_EQ(err, 1);
  EXPECT_STREQ(out.return_msg, "\nBendwick [ AEWorld not initialized ]");
}

TEST(EntryErrorMapping, DecorationIsCutTo254Characters) {
  PF_OutData out{};
  std::string long_text(400, 'm');
  PF_Err err = RunImageToolEntry(nullptr, &out, "Probe", [&] {
    return CatchRenderErrors(&out, [&]() -> PF_Err { throw AEException(1, long_text); });
  });
  EXPECT_EQ(err, 1);
  std::string msg = out.return_msg;
  EXPECT_EQ(msg.size(), 254u);
  // The prefix takes nine characters, newline included, which leaves at most 245 of the 254 for
  // the rest.
  EXPECT_EQ(msg.substr(0, 9), "\nProbe [ ");
  EXPECT_EQ(out.return_msg[254], '\0');
}

TEST(EntryErrorMapping, LongThrownStringIsCut) {
  PF_OutData out{};
  std::string long_text(1000, 's');
  // A thrown string bypasses the render mapping, so the entry mapping has to apply the cut itself.
  EXPECT_EQ(RunImageToolEntry(nullptr, &out, "Probe", [&]() -> PF_Err { throw long_text; }), 0);
  EXPECT_EQ(std::string(out.return_msg), std::string(254, 's'));
}

// abort and progress answers, as UIPing sees them.
PF_Err g_abort_answer = 0, g_progress_answer = 0;
int g_progress_calls = 0;
// The host callbacks are plain function pointers and cannot capture, so their answers and the call
// count live in globals.
PF_Err Abort(PF_ProgPtr) { return g_abort_answer; }
PF_Err Progress(PF_ProgPtr, A_long, A_long) {
  ++g_progress_calls;
  return g_progress_answer;
}

TEST(UIPing, AbortAndProgressResultsThrowWithTheirCode) {
  PF_InData in{};
  in.inter.abort = Abort;
  in.inter.progress = Progress;
  // Abort is asked first: when it answers 517, progress is not called. A progress answer of 33 is
  // thrown with that same code. With both at 0 nothing is thrown.
  struct Case {
    PF_Err abort, progress, thrown;
    int progress_calls;
  } cases[] = {{0, 0, 0, 1}, {517, 0, 517, 0}, {0, 33, 33, 1}};
  for (const Case& c : cases) {
    g_abort_answer = c.abort;
    g_progress_answer = c.progress;
    g_progress_calls = 0;
    PF_Err thrown = 0;
    try {
      UIPing(&in, 5, 10);
    } catch (const AEException& e) {
      thrown = e.code;
      EXPECT_STREQ(e.message, "UI Ping: Error or user Abort.");
    }
    EXPECT_EQ(thrown, c.thrown);
    EXPECT_EQ(g_progress_calls, c.progress_calls);
  }
  // A cancel through both layers: UIAbortCheck throws, the render mapping keeps 517 but clears the
  // text, and the entry mapping adds no name, so the host gets an empty message.
  g_abort_answer = 517;
  PF_OutData out{};
  PF_Err err = RunImageToolEntry(nullptr, &out, "Probe", [&] {
    return CatchRenderErrors(&out, [&] {
      UIAbortCheck(&in);
      return PF_Err(0);
    });
  });
  EXPECT_EQ(err, 517);
  EXPECT_STREQ(out.return_msg, "");
}

}  // namespace
