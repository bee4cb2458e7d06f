// Dialogs: a scripted driver plays the user of a text-and-font dialog; control operations;
// the open-file dialog; failure without a driver.
#include "platform/dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/dialog_driver.h"
#include "platform/file_dialog.h"
#include "platform/live_objects.h"
#include "tests/platform/environment_helper.h"

namespace {

using platform::Window;

constexpr int32_t kFamily0 = 1000, kFamily1 = 1002, kOption = 1020, kEdit = 1100, kLoad = 1101, kShowFont = 1102;

// The columns are id, kind, text, style, position and size. Both font lists are sorted, which
// decides the indexes that the tests expect.
const platform::DialogControl kControls[] = {
    {platform::kIdStatic, platform::ControlKind::kStaticLabel, "Font1", 0, 5, 5, 40, 10},
    {kFamily0, platform::ControlKind::kComboDropDownList, nullptr, platform::kStyleSorted, 50, 5, 120, 100},
    {kFamily1, platform::ControlKind::kComboDropDownList, nullptr, platform::kStyleSorted, 50, 20, 120, 100},
    {kEdit, platform::ControlKind::kMultiLineEdit, nullptr,
     platform::kStyleVerticalScroll | platform::kStyleWantReturn, 5, 40, 300, 100},
    {kOption, platform::ControlKind::kAutoCheckBox, "Per Character", 0, 5, 150, 80, 10},
    {kShowFont, platform::ControlKind::kAutoCheckBox, "Show Font", 0, 90, 150, 80, 10},
    {kLoad, platform::ControlKind::kPushButton, "Load...", 0, 5, 170, 50, 14},
    {platform::kIdCancel, platform::ControlKind::kPushButton, "Cancel", 0, 200, 170, 50, 14},
    {platform::kIdOk, platform::ControlKind::kPushButton, "OK", platform::kStyleDefaultButton, 260, 170, 50, 14},
};
// The size 320 by 190 is checked again through the window rectangle in the combo test.
const platform::DialogTemplate kTemplate{1004, "Korvath", "MS Sans Serif", 8, 320, 190,
                                         kControls, static_cast<uint32_t>(std::size(kControls))};

// What the dialog edits, and what the procedure saw.
struct Context {
  // Set only by OK. Since OK and Cancel both end the dialog with 1, this flag is what tells them
  // apart.
  bool changed = false;
  // Makes the procedure leave Cancel unanswered, so that the dialog does not end itself.
  bool ignore_cancel = false;
  int init_events = 0;
  // Control ids of the events after the first, in order of arrival, whether or not the procedure
  // acts on them.
  std::vector<int32_t> commands;
  std::u16string family0, family1, text, loaded;
  bool option = false;
  bool owner_is_main = false;
};

// Gives an empty string when nothing is selected. ComboGetItemText returns the full length even if
// it cuts the text, so items must stay below 64 units, as the family names here do.
std::u16string SelectedText(Window dialog, int32_t id) {
  char16_t buffer[64];
  int32_t index = platform::ComboGetSelection(dialog, id);
  if (index < 0) return u"";
  int32_t length = platform::ComboGetItemText(dialog, id, index, buffer, 64);
  return std::u16string(buffer, static_cast<size_t>(length));
}

// The init event fills the controls; later events are commands told apart by control id. What the
// user chose is copied into the context when OK arrives, while the controls still exist.
intptr_t TextDialogProc(Window dialog, const platform::DialogEvent* event) {
  if (event->kind == platform::DialogEventKind::kInit) {
    auto* context = static_cast<Context*>(event->context);
    ++context->init_events;
    context->owner_is_main = platform::GetWindowOwner(dialog) == platform::MainWindow();
    // The context comes with the init event, so its address is stored on the OK button, where the
    // later events pick it up.
    platform::SetControlUserData(dialog, platform::kIdOk, reinterpret_cast<intptr_t>(context));
    for (int32_t row : {kFamily0, kFamily1}) {
      for (const char16_t* family : {u"Nimbus Sans", u"DejaVu Sans", u"arial"}) {
        platform::ComboAddString(dialog, row, family);
      }
    }
    // Inserting at an index bypasses the sorting. Added the normal way, "None" would land last,
    // behind "Nimbus Sans".
    platform::ComboInsertString(dialog, kFamily1, 0, u"None");
    platform::ComboSetSelection(dialog, kFamily1, 0);
    platform::CheckSet(dialog, kShowFont, true);
    platform::SetControlTextAnsi(dialog, kEdit, "90\xB0");
    return 1;
  }
  auto* context = reinterpret_cast<Context*>(platform::GetControlUserData(dialog, platform::kIdOk));
  // Recorded before the switch, so commands without a case of their own, such as a font choice,
  // are logged too.
  context->commands.push_back(event->control_id);
  switch (event->control_id) {
    case platform::kIdOk: {
      context->family0 = SelectedText(dialog, kFamily0);
      context->family1 = SelectedText(dialog, kFamily1);
      std::u16string text(static_cast<size_t>(platform::GetControlTextLength(dialog, kEdit)) + 1, u'\0');
      text.resize(static_cast<size_t>(
          platform::GetControlText(dialog, kEdit, text.data(), static_cast<int32_t>(text.size()))));
      context->text = text;
      context->option = platform::CheckGet(dialog, kOption);
      context->changed = true;
      platform::EndDialog(dialog, 1);
      break;
    }
    case platform::kIdCancel:
      if (!context->ignore_cancel) platform::EndDialog(dialog, 1);
      break;
    case kLoad: {
      char16_t file[260] = u"";
      // The filter is a list of name and pattern pairs, each ended by a NUL; the literal's own NUL
      // after the last one closes the list.
      platform::OpenFileRequest request{dialog, u"Load text file", u"Text Files (*.txt)\0*.txt\0All Files\0*.*\0",
                                        1, file, 260,
                                        platform::kOpenFilePathMustExist | platform::kOpenFileFileMustExist};
      // The path is taken over only on success, so a cancelled file dialog leaves the earlier
      // value alone.
      if (platform::GetOpenFileName(&request) == 1) context->loaded = file;
      break;
    }
    default:
      break;
  }
  return 1;
}

// Plays the user through replaceable functions. Without a script, RunDialog returns at once with
// the dialog still open; without a file answer, the empty name counts as Cancel. It must be
// installed before a dialog is opened, and its removal comes with its destruction.
class ScriptedUser : public platform::DialogDriverObject {
 public:
  std::function<void(Window, const platform::DialogTemplate*)> script;
  std::function<std::string(const platform::OpenFileRequest*)> file_answer;
  int dialogs = 0;

  void RunDialog(Window dialog, const platform::DialogTemplate* dialog_template) override {
    ++dialogs;
    if (script) script(dialog, dialog_template);
  }
  std::string OpenFile(const platform::OpenFileRequest* request) override {
    return file_answer ? file_answer(request) : std::string();
  }
};

// Only the existence and the name of this file matter to the dialogs; its content is not read
// here.
std::string FixtureFile() { return platform_test::FixturesFolder() + "registry/fonts.registry"; }

TEST(DialogTest, ScriptedUserPicksFontsTypesTextAndConfirms) {
  const uint32_t live = platform::LiveObjectCount();
  ScriptedUser user;
  // Runs nested inside the script, when the click on the load button makes the procedure open the
  // file dialog.
  user.file_answer = [](const platform::OpenFileRequest* request) {
    EXPECT_EQ(std::u16string(request->title), u"Load text file");
    EXPECT_EQ(request->filter_index, 1u);
    return FixtureFile();
  };
  // The script runs inside DialogBoxParam after the init event, so it first checks what the
  // procedure set up and then acts as the user.
  user.script = [](Window dialog, const platform::DialogTemplate* dialog_template) {
    EXPECT_EQ(dialog_template->resource_id, 1004);
    EXPECT_EQ(platform::ControlTextUtf8(dialog, kEdit), "90\xC2\xB0");  // ANSI 0xB0 is the degree sign
    EXPECT_TRUE(platform::CheckGet(dialog, kShowFont));
    // Sorted without case; "None" was inserted in front of row 2 only.
    EXPECT_EQ(platform::ComboGetCount(dialog, kFamily0), 3);
    EXPECT_EQ(platform::ControlTextUtf8(dialog, kFamily1), "None");
    char16_t first[32];
    platform::ComboGetItemText(dialog, kFamily0, 0, first, 32);
    EXPECT_EQ(std::u16string(first), u"arial");

    EXPECT_TRUE(platform::UserSelectTextUtf8(dialog, kFamily0, "Nimbus Sans"));
    // The match ignores case, and the context later holds the list's own spelling, "DejaVu Sans".
    EXPECT_TRUE(platform::UserSelectTextUtf8(dialog, kFamily1, "dejavu sans"));
    EXPECT_FALSE(platform::UserSelectTextUtf8(dialog, kFamily1, "Missing"));
    EXPECT_TRUE(platform::UserTypeTextUtf8(dialog, kEdit, "Line 1\r\nLine 2"));
    EXPECT_TRUE(platform::UserClick(dialog, kOption));
    EXPECT_TRUE(platform::UserClick(dialog, kLoad));
    // A label cannot be clicked, so this reports false and sends no command.
    EXPECT_FALSE(platform::UserClick(dialog, platform::kIdStatic));
    EXPECT_TRUE(platform::UserClick(dialog, platform::kIdOk));
    EXPECT_FALSE(platform::UserClick(dialog, platform::kIdOk));  // closed now
  };
  user.Install();

  Context context;
  // The result 1 is the value the procedure passed to EndDialog.
  EXPECT_EQ(platform::DialogBoxParam(&kTemplate, platform::MainWindow(), TextDialogProc, &context), 1);
  EXPECT_EQ(context.init_events, 1);
  EXPECT_TRUE(context.owner_is_main);
  EXPECT_TRUE(context.changed);
  EXPECT_EQ(context.family0, u"Nimbus Sans");
  EXPECT_EQ(context.family1, u"DejaVu Sans");
  EXPECT_EQ(context.text, u"Line 1\r\nLine 2");
  EXPECT_TRUE(context.option);
  EXPECT_EQ(context.loaded, platform::FromUtf8(FixtureFile()));
  // One command arrives per successful user action, in script order. The missing font, the label
  // and the click after closing add nothing, and neither do the selection, check mark and text set
  // by the procedure during init.
  EXPECT_EQ(context.commands, (std::vector<int32_t>{kFamily0, kFamily1, kEdit, kOption, kLoad, platform::kIdOk}));
  EXPECT_EQ(platform::LiveObjectCount(), live);
}

TEST(DialogTest, UserWhoWalksAwayCancelsAndNoDriverFailsAtOnce) {
  {
    // The block limits the driver's lifetime, so that the last part of the test runs without one.
    ScriptedUser idle;
    idle.Install();
    Context context;
    // The idle user returns with the dialog still open. It is then cancelled on the user's behalf,
    // which the procedure sees as an ordinary Cancel command and answers with 1.
    EXPECT_EQ(platform::DialogBoxParam(&kTemplate, nullptr, TextDialogProc, &context), 1);
    EXPECT_FALSE(context.changed);
    EXPECT_EQ(context.commands, (std::vector<int32_t>{platform::kIdCancel}));

    Context stubborn;
    stubborn.ignore_cancel = true;
    // When even that Cancel is ignored, the call gives up with -1 instead of waiting for ever.
    EXPECT_EQ(platform::DialogBoxParam(&kTemplate, nullptr, TextDialogProc, &stubborn), -1);
    EXPECT_EQ(platform::DialogBoxParam(nullptr, nullptr, TextDialogProc, &stubborn), -1);
  }
  Context context;  // the driver was removed with its object
  EXPECT_EQ(platform::DialogBoxParam(&kTemplate, nullptr, TextDialogProc, &context), -1);
  // Without a driver the call fails before the procedure gets its init event.
  EXPECT_EQ(context.init_events, 0);
  char16_t file[260] = u"";
  platform::OpenFileRequest request{nullptr, u"Load text file", u"All Files\0*.*\0", 1, file, 260, 0};
  EXPECT_EQ(platform::GetOpenFileName(&request), 0);
}

// The checks sit in the script because the controls exist only while the dialog runs.
TEST(DialogTest, ComboOperations) {
  ScriptedUser user;
  user.script = [](Window d, const platform::DialogTemplate*) {
    // The list starts empty, since the procedure passed below adds no items.
    const int32_t sorted = kFamily0;
    EXPECT_EQ(platform::ComboAddString(d, sorted, u"beta"), 0);
    EXPECT_EQ(platform::ComboAddString(d, sorted, u"Alpha"), 0);
    EXPECT_EQ(platform::ComboAddString(d, sorted, u"alpha"), 1);  // after its equal
    // Index 3 follows from the order Alpha, alpha, beta, Gamma, in which case plays no part.
    EXPECT_EQ(platform::ComboAddString(d, sorted, u"Gamma"), 3);
    EXPECT_EQ(platform::ComboAddStringAnsi(d, sorted, "\xC9t\xE9"), 4);  // "Été", folded to "été", sorts last
    EXPECT_EQ(platform::ComboGetCount(d, sorted), 5);
    EXPECT_EQ(platform::ComboFindStringExact(d, sorted, -1, u"BETA"), 2);
    EXPECT_EQ(platform::ComboFindStringExact(d, sorted, -1, u"bet"), -1);  // whole strings only
    EXPECT_EQ(platform::ComboFindStringExact(d, sorted, 0, u"alpha"), 1);  // search starts after `start`
    EXPECT_EQ(platform::ComboFindStringExact(d, sorted, 1, u"alpha"), 0);  // and wraps round

    EXPECT_EQ(platform::ComboSetSelection(d, sorted, 2), 2);
    EXPECT_EQ(platform::ControlTextUtf8(d, sorted), "beta");
    // The insertion at the front moves "beta" from index 2 to 3, and the selection has to move
    // with it.
    EXPECT_EQ(platform::ComboInsertString(d, sorted, 0, u"None"), 0);
    EXPECT_EQ(platform::ComboGetSelection(d, sorted), 3);  // the selection follows its item
    // An index out of range does more than fail: it also clears the selection, so the control's
    // text becomes empty.
    EXPECT_EQ(platform::ComboSetSelection(d, sorted, 99), -1);
    EXPECT_EQ(platform::ComboGetSelection(d, sorted), -1);
    EXPECT_EQ(platform::ControlTextUtf8(d, sorted), "");
    EXPECT_EQ(platform::ComboInsertString(d, sorted, 99, u"x"), -1);
    // The items are now None, Alpha, alpha, beta, Gamma and Été, so 5 is the last valid index and
    // 6 is refused.
    EXPECT_EQ(platform::ComboGetItemTextLength(d, sorted, 5), 3);  // "Été" after "None" came in front
    EXPECT_EQ(platform::ComboGetItemTextLength(d, sorted, 6), -1);
    char16_t cut[3];
    // Three units hold two letters and the NUL. The returned 5 tells the caller how long "Alpha"
    // really is.
    EXPECT_EQ(platform::ComboGetItemText(d, sorted, 1, cut, 3), 5);  // full length, text cut to fit
    EXPECT_EQ(std::u16string(cut), u"Al");
    EXPECT_FALSE(platform::SetControlText(d, sorted, u"typed"));  // a drop-down list takes no text
    EXPECT_TRUE(platform::ComboReset(d, sorted));
    EXPECT_EQ(platform::ComboGetCount(d, sorted), 0);

    // Operations on the wrong kind of control or a missing one fail cleanly.
    EXPECT_EQ(platform::ComboAddString(d, kEdit, u"x"), -1);
    // No control in the template has the id 4242. Counting its items gives -1, while asking for
    // its text length gives 0.
    EXPECT_EQ(platform::ComboGetCount(d, 4242), -1);
    EXPECT_FALSE(platform::CheckSet(d, kEdit, true));
    EXPECT_EQ(platform::GetControlTextLength(d, 4242), 0);
    EXPECT_FALSE(platform::UserTypeText(d, kFamily0, u"x"));

    // Fonts on controls.
    platform::FontFamilyEntry entry{u"DejaVu Sans", u"DejaVu Sans Bold", u"Bold"};
    platform::Font font = platform::CreateFontFromEntry(&entry, 0, 0);
    EXPECT_TRUE(platform::SetControlFont(d, kEdit, font));
    platform::FontFamilyEntry read{};
    // Reading the entry back through the control shows that it holds the font that was set.
    EXPECT_TRUE(platform::GetFontEntry(platform::GetControlFont(d, kEdit), &read));
    EXPECT_EQ(std::u16string(read.style), u"Bold");
    // The font is taken off the control before it is deleted; the second deletion then reports
    // false.
    EXPECT_TRUE(platform::SetControlFont(d, kEdit, nullptr));
    EXPECT_TRUE(platform::DeleteFont(font));
    EXPECT_FALSE(platform::DeleteFont(font));

    // Geometry: the dialog keeps its size when moved.
    platform::Rect rect{}, area{};
    ASSERT_TRUE(platform::GetWindowRect(d, &rect));
    // The template's width arrives unchanged in the window rectangle; the height of 190 is checked
    // after the move.
    EXPECT_EQ(rect.right - rect.left, 320);
    ASSERT_TRUE(platform::GetWorkArea(&area));
    EXPECT_TRUE(platform::SetWindowPosition(d, 100, 50));
    ASSERT_TRUE(platform::GetWindowRect(d, &rect));
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.bottom - rect.top, 190);
    // Ends the dialog from the driver's side. The 7 becomes the result of DialogBoxParam, although
    // the procedure handles no event and returns 0 each time.
    platform::EndDialog(d, 7);
  };
  user.Install();
  const uint32_t live = platform::LiveObjectCount();
  EXPECT_EQ(platform::DialogBoxParam(&kTemplate, nullptr,
                                     [](Window, const platform::DialogEvent*) -> intptr_t { return 0; }, nullptr),
            7);
  EXPECT_EQ(platform::LiveObjectCount(), live);
}

TEST(DialogTest, OpenFileChecksTheAnswer) {
  ScriptedUser user;
  std::string answer;
  // The answer is captured by reference, so assigning to it between the calls changes what the
  // user picks next.
  user.file_answer = [&](const platform::OpenFileRequest*) { return answer; };
  user.Install();
  // The units are the size claimed to the dialog, which can be smaller than the real array; that
  // is how the case of a short buffer is made.
  auto ask = [](uint32_t flags, uint32_t units) {
    char16_t file[260] = u"";
    platform::OpenFileRequest request{nullptr, u"Load text file", u"All Files\0*.*\0", 1, file, units, flags};
    return platform::GetOpenFileName(&request);
  };
  const uint32_t must_exist = platform::kOpenFilePathMustExist | platform::kOpenFileFileMustExist;
  answer = FixtureFile();
  EXPECT_EQ(ask(must_exist, 260), 1);
  EXPECT_EQ(ask(must_exist, 5), 0);  // does not fit the caller's buffer
  answer = FixtureFile() + ".missing";
  EXPECT_EQ(ask(must_exist, 260), 0);
  EXPECT_EQ(ask(0, 260), 1);  // a new file name is fine when nothing must exist
  answer = "/no/such/folder/file.txt";
  // Here the folder itself is missing, so the path flag alone is enough to refuse the name.
  EXPECT_EQ(ask(platform::kOpenFilePathMustExist, 260), 0);
  answer.clear();
  EXPECT_EQ(ask(0, 260), 0);  // Cancel
}

}  // namespace
