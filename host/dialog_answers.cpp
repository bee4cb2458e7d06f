#include "host/dialog_answers.h"

#include <algorithm>
#include <filesystem>

#include "host/effect.h"
#include "host/name_match.h"
#include "platform/codepage.h"
#include "platform/font_enumeration.h"

namespace host {
namespace {

constexpr int32_t kFamilyListId = 1000;  // + 2k for font row k; the style list is + 1
constexpr int kMaxFontRows = 5;
constexpr int32_t kTextId = 1100;
constexpr int32_t kLoadId = 1101;
constexpr int32_t kFirstOptionId = 1020;

const char* const kKeys[] = {"fonts", "text", "text_file", "options", "combo", "button"};

// A typed Return gives CR LF in the text box.
std::string WithCrLf(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

const platform::DialogControl* FindControl(const platform::DialogTemplate& t, platform::ControlKind kind,
                                           const std::string& label) {
  for (uint32_t i = 0; i < t.control_count; ++i) {
    const platform::DialogControl& c = t.controls[i];
    if (c.kind == kind && c.text != nullptr && label == c.text) return &c;
  }
  return nullptr;
}

// The option list: the one drop-down list at or after the first option id.
const platform::DialogControl* FindOptionCombo(const platform::DialogTemplate& t) {
  for (uint32_t i = 0; i < t.control_count; ++i) {
    const platform::DialogControl& c = t.controls[i];
    if (c.kind == platform::ControlKind::kComboDropDownList && c.id >= kFirstOptionId && c.id < kTextId) return &c;
  }
  return nullptr;
}

std::string EntryText(const char16_t* units, uint32_t capacity) {
  std::size_t n = 0;
  while (n < capacity && units[n] != 0) ++n;
  return platform::ToUtf8(std::u16string_view(units, n));
}

// The installed families (face_name empty) or the styles of one family.
std::vector<std::string> EnumerateFonts(const std::string& family) {
  struct Listing {
    bool styles;
    std::vector<std::string> names;
  } listing{!family.empty(), {}};
  std::u16string face = platform::FromUtf8(family);
  platform::EnumFontFamilies(
      family.empty() ? nullptr : face.c_str(),
      [](const platform::FontFamilyEntry* e, void* user) -> int32_t {
        auto* l = static_cast<Listing*>(user);
        l->names.push_back(l->styles ? EntryText(e->style, platform::kStyleUnits)
                                     : EntryText(e->face_name, platform::kFaceNameUnits));
        return 1;
      },
      &listing);
  return listing.names;
}

}  // namespace

void DialogAnswersDriver::RunDialog(platform::Window dialog, const platform::DialogTemplate* dialog_template) {
  if (dialog_template == nullptr) return;
  const bool ok = Play(dialog, *dialog_template);
  platform::UserClick(dialog, ok ? platform::kIdOk : platform::kIdCancel);
}

bool DialogAnswersDriver::Play(platform::Window dialog, const platform::DialogTemplate& t) {
  if (answers_.is_null()) return true;
  if (!answers_.is_object()) {
    Problem("must be an object");
    return false;
  }
  const std::size_t before = problems_.size();
  for (const auto& [key, value] : answers_.items()) {
    if (std::find(std::begin(kKeys), std::end(kKeys), key) == std::end(kKeys)) Problem("unknown answer \"" + key + "\"");
  }
  if (answers_.contains("fonts")) {
    const nlohmann::json& fonts = answers_["fonts"];
    if (!fonts.is_array() || fonts.size() > kMaxFontRows) {
      Problem("\"fonts\" must be a list of at most 5 rows");
    } else {
      for (std::size_t k = 0; k < fonts.size(); ++k) {
        const nlohmann::json& row = fonts[k];
        const std::string where = "font row " + std::to_string(k + 1);
        const int32_t family_id = kFamilyListId + 2 * static_cast<int32_t>(k);
        if (row.is_null()) continue;
        if (!row.is_object() || !row.contains("family") || !row["family"].is_string() ||
            (row.contains("style") && !row["style"].is_string())) {
          Problem(where + ": needs {\"family\": text, \"style\": text}");
          continue;
        }
        if (!platform::HasControl(dialog, family_id)) {
          Problem(where + ": the dialog has no such row");
          continue;
        }
        const std::string family = row["family"].get<std::string>();
        const std::string style = row.contains("style") ? row["style"].get<std::string>() : std::string();
        if (!platform::UserSelectTextUtf8(dialog, family_id, family)) {
          std::vector<std::string> closest = ClosestNames(family, EnumerateFonts(""), 3, true);
          Problem(where + ": no family \"" + family + "\" is installed" +
                  (closest.empty() ? std::string() : "; the closest installed: " + QuotedList(closest)));
          missing_fonts_.push_back(style.empty() ? family : family + " " + style);
          continue;
        }
        if (!style.empty() && !platform::UserSelectTextUtf8(dialog, family_id + 1, style)) {
          Problem(where + ": \"" + family + "\" has no style \"" + style + "\"; its styles: " +
                  QuotedList(EnumerateFonts(family), " and "));
          missing_fonts_.push_back(family + " " + style);
        }
      }
    }
  }
  if (answers_.contains("text")) {
    if (!answers_["text"].is_string()) Problem("\"text\" must be text");
    else platform::UserTypeTextUtf8(dialog, kTextId, WithCrLf(answers_["text"].get<std::string>()));
  }
  if (answers_.contains("text_file")) {
    std::error_code error;
    if (!answers_["text_file"].is_string()) {
      Problem("\"text_file\" must be a path");
    } else if (!std::filesystem::is_regular_file(answers_["text_file"].get<std::string>(), error)) {
      Problem("no text file \"" + answers_["text_file"].get<std::string>() + "\"");
    } else {
      pending_file_ = answers_["text_file"].get<std::string>();
      file_asked_ = false;
      platform::UserClick(dialog, kLoadId);
      if (!file_asked_) Problem("the dialog did not ask for the text file");
      pending_file_.clear();
    }
  }
  if (answers_.contains("options")) {
    const nlohmann::json& options = answers_["options"];
    if (!options.is_object()) {
      Problem("\"options\" must map check-box labels to true or false");
    } else {
      for (const auto& [label, on] : options.items()) {
        const platform::DialogControl* box = FindControl(t, platform::ControlKind::kAutoCheckBox, label);
        if (!on.is_boolean()) Problem("option \"" + label + "\" must be true or false");
        else if (box == nullptr) Problem("the dialog has no check box \"" + label + "\"");
        else if (platform::CheckGet(dialog, box->id) != on.get<bool>()) platform::UserClick(dialog, box->id);
      }
    }
  }
  if (answers_.contains("combo")) {
    const platform::DialogControl* combo = FindOptionCombo(t);
    if (!answers_["combo"].is_string()) Problem("\"combo\" must be the text of an item");
    else if (combo == nullptr) Problem("the dialog has no option list");
    else if (!platform::UserSelectTextUtf8(dialog, combo->id, answers_["combo"].get<std::string>()))
      Problem("the option list has no item \"" + answers_["combo"].get<std::string>() + "\"");
  }
  bool ok = true;
  if (answers_.contains("button")) {
    const nlohmann::json& button = answers_["button"];
    if (button == "cancel") ok = false;
    else if (button != "ok") Problem("\"button\" must be \"ok\" or \"cancel\"");
  }
  return ok && problems_.size() == before;
}

std::string DialogAnswersDriver::OpenFile(const platform::OpenFileRequest*) {
  file_asked_ = true;
  return pending_file_;
}

ScopedDialogAnswers::ScopedDialogAnswers(const nlohmann::json& answers, std::vector<std::string>* problems,
                                         std::vector<std::string>* missing_fonts)
    : driver_(answers), problems_(problems), missing_fonts_(missing_fonts) {
  driver_.Install();
}

ScopedDialogAnswers::~ScopedDialogAnswers() {
  driver_.Uninstall();
  *problems_ = driver_.Problems();
  *missing_fonts_ = driver_.MissingFonts();
}

}  // namespace host
