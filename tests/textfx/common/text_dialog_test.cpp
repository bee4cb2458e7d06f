// The text and font dialog, played by a scripted user on a live sequence record (fonts from
// the registry fixture), and once through the host playing a project's dialog answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "font_fixtures.h"
#include "host/effect.h"
#include "host/instance.h"
#include "platform/dialog_driver.h"
#include "platform/live_objects.h"
#include "sequence_test_host.h"
#include "tests/support/test_paths.h"
#include "textfx/common/dialog/font_row_labels.h"
#include "textfx/common/sequence/sequence_image_reader.h"
#include "textfx/common/dialog/text_dialog.h"
#include "textfx/common/dialog/text_dialog_file.h"
#include "textfx/common/dialog/text_dialog_template.h"

namespace {

using platform::Window;
using seqtest::Bytes;

// Plays the user with a script; answers the open-file dialog with file_to_open.
class ScriptedUser : public platform::DialogDriverObject {
 public:
  // Installing makes this object the one that plays the dialogs, so a test creates it before
  // calling Run. The script is already stored by then.
  explicit ScriptedUser(std::function<void(Window)> script) : script_(std::move(script)) { Install(); }
  // Notes what the dialog was made of before the script runs, so the test can check it after the
  // dialog has closed. The ids are appended and not cleared: counting them needs a new user for
  // each dialog.
  void RunDialog(Window dialog, const platform::DialogTemplate* t) override {
    resource_id = t->resource_id;
    title = std::string(t->title) + " / " + t->font_name + " " + std::to_string(t->font_points);
    for (uint32_t i = 0; i < t->control_count; ++i) ids.push_back(t->controls[i].id);
    script_(dialog);
  }
  // Reached while the script is still running, when it clicks the load button (1101). The test
  // therefore sets file_to_open after creating the user and before Run.
  std::string OpenFile(const platform::OpenFileRequest* request) override {
    file_title = platform::ToUtf8(request->title);
    return file_to_open;
  }
  // What the dialog was made of.
  int32_t resource_id = 0;
  std::string title;
  std::vector<int32_t> ids;
  std::string file_to_open;
  std::string file_title;

 private:
  std::function<void(Window)> script_;
};

constexpr const char* kPhosvelBoxes[] = {"A", "B", "C", "D", "E", "F"};
// The null entry ends the list, as the resource has no field for the number of items.
constexpr const char* kAlignments[] = {"Left", "Right", "Center", nullptr};
constexpr const char* kSequential[] = {"Sequential Fonts"};

// The offset is added to 1000 to give the resource id: 1000 here and 1005 for the one-row dialog.
// In both, font row k has its family list at 1000 + 2k and its style list next to it, check box j
// is 1020 + j, and 1100, 1101 and 1102 are the text box, the load button and Show Font.
const Qor::TextDialogResource kFiveRows = {.resource_offset = 0,
                                           .font_rows = 5,
                                           .font_row_labels = Qor::kFiveFontRowLabels,
                                           .check_boxes = 1,
                                           .check_box_labels = kSequential};
// The combo takes the id after the last check box, 1020 + 6 = 1026, and its selected index is kept
// in the option bits just above those of the six boxes.
const Qor::TextDialogResource kOneRowWithCombo = {.resource_offset = 5,
                                                  .font_rows = 1,
                                                  .font_row_labels = Qor::kOneFontRowLabels,
                                                  .check_boxes = 6,
                                                  .check_box_labels = kPhosvelBoxes,
                                                  .combos = 1,
                                                  .combo_label = "Alignment",
                                                  .combo_items = kAlignments};

std::u16string Units(const Bytes& b) {
  // An odd last byte would be left out. Copying with memcpy avoids reading 16-bit units through a
  // byte pointer.
  std::u16string s(b.size() / 2, u'\0');
  std::memcpy(s.data(), b.data(), s.size() * 2);
  return s;
}
Bytes BytesOf(const std::u16string& s) {
  Bytes b(s.size() * 2);
  std::memcpy(b.data(), s.data(), b.size());
  return b;
}
// The box is read as UTF-8 and turned back into UTF-16, so sizes and comparisons count 16-bit
// units. Lines in the box are parted by CR LF, whereas the stored text ends each with a NUL.
std::u16string EditText(Window dialog) { return platform::FromUtf8(platform::ControlTextUtf8(dialog, 1100)); }

class TextDialogTest : public testing::Test {
 protected:
  // The registry is chosen before the host exists, so nothing the host sets up can see another set
  // of fonts. The object count is taken before it as well, to serve as the baseline for TearDown.
  void SetUp() override {
    env_.Set("KORVATH_REGISTRY", font_fixtures::FixturesFolder() + "registry/fonts.registry");
    objects_ = platform::LiveObjectCount();
    host_.emplace();
    ASSERT_EQ(host_->Setup(5, 0), PF_Err_NONE);
  }
  void TearDown() override {
    // The host has to go first: its destructor sets the sequence down and checks for handles left
    // over, and what it still held would otherwise be counted as a leak here.
    host_.reset();
    EXPECT_EQ(platform::LiveObjectCount(), objects_) << "a dialog or font is left";
  }
  // Clears the flags and the message before the command, as the host does, so a test that runs
  // several dialogs sees just what the last one left. Keep then takes over the handle the effect
  // returned.
  PF_Err Run(const Qor::TextDialogResource& resource) {
    host_->Clear();
    return host_->Keep(Qor::RunTextDialog(&host_->in, &host_->out, nullptr, nullptr, resource));
  }
  // Looks the record up from the current handle at each call. It needs a live record, which SetUp
  // provides.
  Qor::SequenceData& Record() { return *host_->Record(); }

  font_fixtures::ScopedEnvironment env_;
  uint32_t objects_ = 0;
  // Optional so that SetUp can create it after the environment is set and TearDown can destroy it
  // before the final count.
  std::optional<seqtest::SequenceHost> host_;
};

TEST_F(TextDialogTest, ChoosesFontsAndStoresTypedTextAsSixteenBitLines) {
  ScriptedUser user([](Window d) {
    // A new instance's "Times New Roman" is not installed: no selection in row 1, "None" below.
    EXPECT_EQ(platform::ComboGetSelection(d, 1000), -1);
    // Index 0 in a family list is the entry "None", which stands for an empty slot; -1 means that
    // the stored family is not in the list.
    EXPECT_EQ(platform::ComboGetSelection(d, 1002), 0);
    EXPECT_EQ(platform::ControlTextUtf8(d, 1002), "None");
    EXPECT_TRUE(platform::UserSelectTextUtf8(d, 1000, "DejaVu Sans"));
    // The first style of the family is selected, and Show Font previews that face.
    EXPECT_EQ(platform::ControlTextUtf8(d, 1001), "Book");
    EXPECT_NE(platform::GetControlFont(d, 1100), nullptr);
    EXPECT_TRUE(platform::UserSelectTextUtf8(d, 1002, "Nimbus Sans"));
    EXPECT_TRUE(platform::UserClick(d, 1102));  // Show Font off: the system font
    EXPECT_EQ(platform::GetControlFont(d, 1100), nullptr);
    // Holds an umlaut, a character beyond U+FFFF and two line ends at the close, to check the
    // stored units and the dropping of empty last lines in one go.
    EXPECT_TRUE(platform::UserTypeTextUtf8(d, 1100, "Grüße\r\n€ \xF0\x9F\x98\x80\r\n\r\n"));
    EXPECT_TRUE(platform::UserClick(d, platform::kIdOk));
  });
  ASSERT_EQ(Run(kFiveRows), PF_Err_NONE);
  // The changed text and fonts need a new render, which OK requests; the cancel test checks that
  // the flag stays off.
  EXPECT_TRUE(host_->out.out_flags & PF_OutFlag_FORCE_RERENDER);

  EXPECT_EQ(user.resource_id, 1000);
  EXPECT_EQ(user.title, "Korvath / MS Sans Serif 8");
  for (int32_t id : {1000, 1001, 1008, 1009, 1100, 1020, 1102, 1101, 2, 1})
    EXPECT_NE(std::find(user.ids.begin(), user.ids.end(), id), user.ids.end()) << id;

  Qor::SequenceData& r = Record();
  EXPECT_EQ(r.fonts[0].family, "DejaVu Sans");
  EXPECT_EQ(r.fonts[0].style, "Book");
  EXPECT_EQ(r.fonts[1].family, "Nimbus Sans");
  EXPECT_EQ(r.fonts[1].style, "Regular");
  // Rows left at "None" are stored with an empty family.
  for (int k = 2; k < 5; ++k) EXPECT_EQ(r.fonts[k].family, "") << k;
  EXPECT_EQ(r.CharSize(), 2);
  // Trailing empty lines are dropped; the character beyond U+FFFF is a surrogate pair.
  EXPECT_EQ(Units(seqtest::TextBytes(&r)), std::u16string(u"Grüße\0€ \xD83D\xDE00\0", 11));
}

TEST_F(TextDialogTest, CancelChangesNothingAndIsZeroOnlyOnPrMr) {
  struct Case {
    // Four characters and the NUL, as PF_FourCC is given a string.
    const char id[5];
    PF_Err expected;
  };
  for (const Case& c : {Case{"KRVH", PF_Interrupt_CANCEL}, Case{"PrMr", PF_Err_NONE}}) {
    SCOPED_TRACE(c.id);
    // Changed in place, since the call scope made by the host points at this same structure.
    host_->in.appl_id = PF_FourCC(c.id);
    ScriptedUser user([](Window d) {
      // Both edits would show in the record if the dialog wrote to it before OK. The second round
      // also relies on the first having left the record alone.
      platform::UserSelectTextUtf8(d, 1000, "DejaVu Sans");
      platform::UserTypeTextUtf8(d, 1100, "lost");
      platform::UserClick(d, platform::kIdCancel);
    });
    EXPECT_EQ(Run(kFiveRows), c.expected);
    EXPECT_EQ(host_->out.out_flags & PF_OutFlag_FORCE_RERENDER, 0);
    EXPECT_EQ(Record().fonts[0].family, "Times New Roman");
    EXPECT_TRUE(seqtest::TextBytes(&Record()).empty());
  }
}

TEST_F(TextDialogTest, ShowsStoredTextOfEveryCharSizeAndKeepsItOnOk) {
  struct Case {
    const char* name;
    // Bytes per character, 1, 2 or 4, and not the 0 to 2 code of the stored image.
    int char_size;
    Bytes stored;
    std::u16string shown;
  };
  const char32_t wide[] = {U'A', 0, U'\U0001F600', 0};
  Bytes utf32(sizeof wide);
  std::memcpy(utf32.data(), wide, sizeof wide);
  // The NUL after the last line adds no line break to the box, and two NULs in a row show as an
  // empty line: "x", an empty line and "y" come out as x CR LF CR LF y. In the 8-bit text 0xE9 is
  // é and 0x80 is the euro sign.
  const Case cases[] = {
      {"ANSI", 1, {'C', 'a', 'f', 0xE9, 0, 0x80, 0}, u"Café\r\n€"},
      {"UTF-16", 2, BytesOf(std::u16string(u"x\0\0y\0", 5)), u"x\r\n\r\ny"},
      // 32-bit characters show their low 16 bits, so OK stores what the box showed.
      {"UTF-32", 4, utf32, u"A\r\n\xF600"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seqtest::SetText(host_->Record(), c.stored);
    // Set for each case, because OK in the round before has left the record at 2.
    Record().SetCharSize(c.char_size);
    std::u16string shown;
    ScriptedUser user([&](Window d) {
      shown = EditText(d);
      platform::UserClick(d, platform::kIdOk);
    });
    ASSERT_EQ(Run(kFiveRows), PF_Err_NONE);
    EXPECT_EQ(shown, c.shown);
    // OK stores 16-bit text whatever size the record had, so 8-bit text is widened and 32-bit text
    // narrowed.
    EXPECT_EQ(Record().CharSize(), 2);
    // The expected text is built from what the box showed: "Café", CR LF, "€" goes back as two
    // lines with a NUL after each.
    EXPECT_EQ(Units(seqtest::TextBytes(&Record())), Qor::EditTextToStored(c.shown));
  }
}

TEST_F(TextDialogTest, LoadsTextFilesByTheirEncoding) {
  font_fixtures::TempFolder folder;
  struct Case {
    const char* name;
    Bytes bytes;
    std::u16string shown;
  };
  // A byte order mark is removed and decides the encoding. Without one, bytes that form valid
  // UTF-8 are read as such and others as ANSI: 0xE9 followed by CR is not valid UTF-8. LF, CR and
  // CR LF all become CR LF in the box.
  const Case cases[] = {
      {"utf8-bom", {0xEF, 0xBB, 0xBF, 'a', 0xC3, 0xA9, '\n', 'b'}, u"aé\r\nb"},
      {"utf8", {'a', 0xE2, 0x82, 0xAC, '\r', 'b'}, u"a€\r\nb"},
      {"utf16le-lf", {0xFF, 0xFE, 'a', 0, '\n', 0, 'b', 0, 0x3D, 0xD8, 0x00, 0xDE}, u"a\r\nb\xD83D\xDE00"},
      {"utf16be-cr", {0xFE, 0xFF, 0, 'a', 0, '\r', 0, 'b'}, u"a\r\nb"},
      {"ansi", {'a', 0xE9, '\r', '\n', 0x80}, u"aé\r\n€"},
      {"empty", {}, u""},
      // A mark counts only in a file longer than 3 bytes; a shorter one is ANSI text.
      {"mark in 3 bytes", {0xFF, 0xFE, 'A'}, u"\xFF\xFE" u"A"},
      {"mark in 4 bytes", {0xFF, 0xFE, 'A', 0}, u"A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    font_fixtures::WriteBytes(folder / c.name, c.bytes);
    std::u16string shown;
    ScriptedUser user([&](Window d) {
      // Something to replace: with the empty file the box must end up empty, which an untouched
      // box would not show.
      platform::UserTypeTextUtf8(d, 1100, "before");
      EXPECT_TRUE(platform::UserClick(d, 1101));
      shown = EditText(d);
      // The loaded text is checked in the box alone, so cancelling keeps each case from changing
      // the record for the next. That makes Run return the cancel code, which is why its result is
      // not tested.
      platform::UserClick(d, platform::kIdCancel);
    });
    user.file_to_open = folder / c.name;
    Run(kFiveRows);
    EXPECT_EQ(user.file_title, "Load text file");
    EXPECT_EQ(shown, c.shown);
  }
}

TEST_F(TextDialogTest, MissingOrHugeTextFileLeavesTheTextBox) {
  font_fixtures::TempFolder folder;
  const std::string huge = folder / "huge.txt";
  font_fixtures::WriteText(huge, "x");
  std::filesystem::resize_file(huge, Qor::kMaxTextFileBytes + 1);  // sparse: nothing is written
  struct Case {
    std::string path;
    std::string message;
  };
  // A file that is missing leaves no message, one over the size limit does; neither replaces the
  // text in the box nor keeps OK from succeeding.
  for (const Case& c : {Case{folder / "missing.txt", ""}, Case{huge, "too large"}}) {
    SCOPED_TRACE(c.path);
    std::u16string shown;
    ScriptedUser user([&](Window d) {
      platform::UserTypeTextUtf8(d, 1100, "kept");
      platform::UserClick(d, 1101);
      shown = EditText(d);
      platform::UserClick(d, platform::kIdOk);
    });
    user.file_to_open = c.path;
    EXPECT_EQ(Run(kFiveRows), PF_Err_NONE);
    EXPECT_EQ(shown, u"kept");
    const std::string message = host_->out.return_msg;
    if (c.message.empty()) EXPECT_EQ(message, "");
    else EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

// The stored text (one NUL after each line) may hold kMaxTextLength characters, typed or
// loaded; one more leaves the text as it was and says why.
TEST_F(TextDialogTest, TextBeyondTheLengthLimitIsRefusedTypedOrLoaded) {
  font_fixtures::TempFolder folder;
  const std::string message = "is too large: more than 1048576 characters.";
  // The order matters: the first round stores a text exactly at the limit, and the second checks
  // that the refused one left it in place.
  for (const std::int64_t stored : {Qor::kMaxTextLength, Qor::kMaxTextLength + 1}) {
    // One line of x: its characters and the final NUL.
    const std::string line(static_cast<std::size_t>(stored - 1), 'x');
    const bool fits = stored <= Qor::kMaxTextLength;
    {
      SCOPED_TRACE("typed, " + std::to_string(stored));
      ScriptedUser user([&](Window d) {
        platform::UserTypeTextUtf8(d, 1100, line);
        platform::UserClick(d, platform::kIdOk);
      });
      // A typed text that is too long ends the command like a cancel, with the reason in the
      // message.
      EXPECT_EQ(Run(kFiveRows), fits ? PF_Err_NONE : PF_Interrupt_CANCEL);
      EXPECT_EQ(Record().TextCharCount(), Qor::kMaxTextLength);  // stored at the limit, then kept
      EXPECT_EQ(std::string(host_->out.return_msg), fits ? "" : "The text " + message);
    }
    {
      SCOPED_TRACE("loaded, " + std::to_string(stored));
      const std::string path = folder / "long.txt";
      font_fixtures::WriteText(path, line);
      std::size_t shown = 0;
      ScriptedUser user([&](Window d) {
        platform::UserTypeTextUtf8(d, 1100, "kept");
        platform::UserClick(d, 1101);
        shown = EditText(d).size();
        platform::UserClick(d, platform::kIdCancel);
      });
      user.file_to_open = path;
      Run(kFiveRows);
      // A refused file leaves the four characters of "kept"; an accepted one shows the line
      // without a break, as the final NUL exists only in the stored form.
      EXPECT_EQ(shown, fits ? line.size() : 4u);
      EXPECT_EQ(std::string(host_->out.return_msg), fits ? "" : "The text file \"" + path + "\" " + message);
    }
  }
}

TEST_F(TextDialogTest, OptionBoxesAndComboEditTheOptionBits) {
  // Boxes 0 and 2 on, combo index 1 ("Right") stored from bit 6.
  Record().SetOptionFlags(0b101u | (1u << 6));
  std::vector<bool> boxes;
  std::string combo;
  ScriptedUser user([&](Window d) {
    // Read before any click, so these are the boxes as the stored bits set them.
    for (int j = 0; j < 6; ++j) boxes.push_back(platform::CheckGet(d, 1020 + j));
    combo = platform::ControlTextUtf8(d, 1026);
    platform::UserClick(d, 1020);  // off
    platform::UserClick(d, 1025);  // on
    EXPECT_TRUE(platform::UserSelectTextUtf8(d, 1026, "Center"));
    platform::UserClick(d, platform::kIdOk);
  });
  ASSERT_EQ(Run(kOneRowWithCombo), PF_Err_NONE);
  EXPECT_EQ(boxes, (std::vector<bool>{true, false, true, false, false, false}));
  EXPECT_EQ(combo, "Right");
  // Box 0 goes off and box 5 on, which turns 000101 into 100100, while box 2 keeps its bit.
  // "Center" is index 2, so the combo's part changes from 64 to 128.
  EXPECT_EQ(Record().OptionFlags(), 0b100100u | (2u << 6));
  // The font that is not installed showed no selection; confirming cleared it.
  EXPECT_EQ(Record().fonts[0].family, "");
  EXPECT_EQ(user.resource_id, 1005);
  EXPECT_EQ(std::count(user.ids.begin(), user.ids.end(), 1002), 0) << "one font row only";
  EXPECT_EQ(std::count(user.ids.begin(), user.ids.end(), 1026), 1) << "the combo follows the six boxes";
}

TEST_F(TextDialogTest, WithoutAnyoneToPlayTheUserTheDialogFails) {
  // No ScriptedUser is installed here, so the command has to end with an error instead of waiting
  // for input. TearDown still checks that no dialog is left behind.
  EXPECT_EQ(Run(kFiveRows), PF_Err_INTERNAL_STRUCT_DAMAGED);
}

// Through the host: a project's answers played during DO_DIALOG, and stored as the text.
TEST(TextDialogAnswers, HostPlaysTheProjectsAnswers) {
  font_fixtures::ScopedEnvironment env;
  env.Set("KORVATH_REGISTRY", font_fixtures::FixturesFolder() + "registry/fonts.registry");
  env.Set("KORVATH_FONTS_DIR", font_fixtures::DejaVuPath(""));
  font_fixtures::TempFolder folder;
  font_fixtures::WriteText(folder / "lines.txt", "one\ntwo");
  // Starts the handle and suite counts afresh, so that the check at the end covers this test
  // alone.
  host::State().accounting.Reset();
  std::string error;
  auto effect = host::Effect::Load(host_test::PluginsFolder() + "/Glintara.aex", &error);
  ASSERT_NE(effect, nullptr) << error;
  ASSERT_EQ(effect->Start(), PF_Err_NONE);
  struct Case {
    const char* name;
    nlohmann::json answers;
    PF_Err result;
    std::string warning;  // part of the host's warning, or "" for none
  };
  // Answers that cannot be played end as a cancel with a warning; a cancel the project asked for
  // gives the same code without one.
  const Case cases[] = {
      {"answers", {{"fonts", {{{"family", "DejaVu Sans"}, {"style", "Book"}}}}, {"text_file", folder / "lines.txt"},
                   {"options", {{"Sequential Fonts", false}}}}, PF_Err_NONE, ""},
      {"cancel", {{"text", "x"}, {"button", "cancel"}}, PF_Interrupt_CANCEL, ""},
      {"unknown family", {{"fonts", {{{"family", "Nowhere"}}}}}, PF_Interrupt_CANCEL, "no family \"Nowhere\""},
      {"unknown key", {{"colour", 1}}, PF_Interrupt_CANCEL, "unknown answer \"colour\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto inst = host::Instance::Create(*effect, {}, host::LayerSource(), {}, &error);
    ASSERT_NE(inst, nullptr) << error;
    // Otherwise Setup would open the dialog itself before the answers are in place.
    inst->run_dialog_on_setup = false;
    ASSERT_EQ(inst->Setup(), PF_Err_NONE);
    inst->dialog_answers = c.answers;
    // The effect is shared by all cases, so warnings from the one before must not be counted
    // again.
    effect->ClearMessages();
    EXPECT_EQ(inst->DoDialog().err, c.result);
    std::string warnings;
    for (const host::Message& m : effect->Messages()) warnings += m.text + "\n";
    if (c.warning.empty()) EXPECT_EQ(warnings, "");
    else EXPECT_NE(warnings.find(c.warning), std::string::npos) << warnings;
    if (c.result == PF_Err_NONE) {
      std::string stored;
      bool has = false;
      ASSERT_EQ(inst->StoreSequenceData(&stored, &has), PF_Err_NONE);
      // The stored bytes are a sequence image, so the reader can show what the dialog kept. The
      // file "one", LF, "two" becomes two NUL-ended lines of 8 units together.
      Qor::SequenceImageRead read = Qor::ReadSequenceImage(reinterpret_cast<const uint8_t*>(stored.data()), stored.size());
      ASSERT_TRUE(read.ok()) << read.error;
      EXPECT_EQ(read.image.family[0], "DejaVu Sans");
      EXPECT_EQ(read.image.style[0], "Book");
      EXPECT_EQ(Units(read.image.text), std::u16string(u"one\0two\0", 8));
      // Bit 0 of header byte 1 belongs to the first check box.
      EXPECT_EQ(read.image.header[1] & 1, 0) << "Sequential Fonts was unchecked";
    }
    EXPECT_EQ(inst->Setdown(), PF_Err_NONE);
  }
  EXPECT_EQ(effect->Shutdown(), PF_Err_NONE);
  // Checked after the instances are set down and the effect is shut down, when nothing may be held
  // any more.
  EXPECT_EQ(host::State().accounting.Outstanding(), "");
}

}  // namespace
