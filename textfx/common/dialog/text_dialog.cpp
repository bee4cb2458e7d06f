// The text and font dialog: RunTextDialog, its dialog procedure and the parts it is made of.
#include "textfx/common/dialog/text_dialog.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string_view>

#include "platform/codepage.h"
#include "platform/dialog.h"
#include "platform/file_dialog.h"
#include "platform/font_enumeration.h"
#include "platform/module.h"
#include "textfx/common/fonts/font_catalog.h"
#include "textfx/common/entry/handlers.h"
#include "textfx/common/sequence/sequence_data.h"
#include "fxbase/return_msg.h"
#include "textfx/common/dialog/text_dialog_file.h"
#include "textfx/common/dialog/text_dialog_template.h"

namespace Qor {
namespace {

using platform::Window;

// What the dialog procedure works on; kept in the OK button's user data.
struct DialogContext {
  // The pointers here are borrowed from RunTextDialog, whose local context outlives the modal
  // dialog.
  SequenceData* sequence = nullptr;
  PF_InData* in_data = nullptr;
  PF_OutData* out_data = nullptr;
  // At most kSequenceFontSlots, so a row number can index the record's fonts directly.
  int font_rows = 0;
  int check_boxes = 0;
  int combos = 0;
  // Ended by a null pointer; may itself be null, which leaves the combo empty.
  const char* const* combo_items = nullptr;
  bool changed = false;  // set by OK
  // Destroyed with the context, after the dialog has closed, so the text box never shows a font
  // already deleted.
  PreviewFont preview;
  std::exception_ptr failure;  // what stopped the procedure; rethrown after the dialog
};

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Works on UTF-8 bytes: only A to Z are folded, and bytes beyond ASCII must match exactly.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

// The text of a control as UTF-16 (a combo's selected item).
std::u16string ControlText(Window dialog, int32_t id) {
  // One unit more than the text length leaves room for the terminating NUL; the resize below then
  // cuts the string to what was really copied, or to nothing on failure.
  std::u16string text(static_cast<std::size_t>(platform::GetControlTextLength(dialog, id)) + 1, u'\0');
  const int32_t copied = platform::GetControlText(dialog, id, text.data(), static_cast<int32_t>(text.size()));
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

// Null until InitDialog has stored the context, which is why DialogProcedure tests the result.
DialogContext* ContextOf(Window dialog) {
  return reinterpret_cast<DialogContext*>(platform::GetControlUserData(dialog, platform::kIdOk));
}

// The preview follows the first font row only; a dialog without font rows has no lists to read.
void ShowPreview(Window dialog, DialogContext& c) {
  if (c.font_rows == 0) return;
  c.preview.Apply(dialog, FamilyListId(0), StyleListId(0), kDialogTextId,
                  platform::CheckGet(dialog, kDialogShowFontId));
}

void InitDialog(Window dialog, DialogContext& c) {
  CentreDialog(nullptr, dialog);
  SequenceData& seq = *c.sequence;
  // Row 0 is the main font and must name a family; the later rows are optional and also offer
  // "None".
  for (int k = 0; k < c.font_rows; ++k)
    FillFamilyList(dialog, FamilyListId(k), StyleListId(k), k >= 1, seq.fonts[k].family, seq.fonts[k].style);
  for (int j = 0; j < c.check_boxes; ++j) platform::CheckSet(dialog, kDialogFirstOptionId + j, seq.OptionBit(j));
  if (c.combos > 0) {
    const int32_t combo = kDialogFirstOptionId + c.check_boxes;
    for (const char* const* item = c.combo_items; item != nullptr && *item != nullptr; ++item)
      platform::ComboAddStringAnsi(dialog, combo, *item);
    // The combo's index sits in the option bits above those of the check boxes: with 2 check
    // boxes, flags of binary 1101 select item 3.
    platform::ComboSetSelection(dialog, combo, static_cast<int32_t>(seq.OptionFlags() >> c.check_boxes));
  }
  // From here on commands find their context through the OK button; until then DialogProcedure
  // ignores them.
  platform::SetControlUserData(dialog, platform::kIdOk, reinterpret_cast<intptr_t>(&c));
  // Checked before the preview is made, because ShowPreview reads this box.
  platform::CheckSet(dialog, kDialogShowFontId, true);
  ShowPreview(dialog, c);
  // The stored text is read through the lock, which lasts until the text box has been filled.
  BlockLock lock(seq.text);
  SetTextToEdit(dialog, kDialogTextId, lock.data(), seq.text.Size(), seq.CharSize());
}

void Confirm(Window dialog, DialogContext& c) {
  SequenceData& seq = *c.sequence;
  const std::u16string stored = EditTextToStored(ControlText(dialog, kDialogTextId));
  // Tested before anything is written, so a text that is too long leaves the record untouched. The
  // length counts the NUL of every line, including the last.
  if (static_cast<std::int64_t>(stored.size()) > kMaxTextLength) {
    // The dialog stays open with its text, for the user to shorten it.
    ReportMessage(c.out_data, TextTooLarge("The text"));
    return;
  }
  for (int k = 0; k < c.font_rows; ++k) {
    const std::string family = platform::ToUtf8(ControlText(dialog, FamilyListId(k)));
    // Index 0 is "None" from row 1 on, but an ordinary family in row 0, so the index is tested
    // only for the later rows. The family text alone could not tell "None" from a font.
    if (family.empty() || (k >= 1 && platform::ComboGetSelection(dialog, FamilyListId(k)) == 0)) {
      seq.fonts[k].Set(nullptr, nullptr);
    } else {
      const std::string style = platform::ToUtf8(ControlText(dialog, StyleListId(k)));
      seq.fonts[k].Set(family.c_str(), style.c_str());
    }
  }
  StoreEditText(stored, seq.text);
  // Follows the text: if StoreEditText throws, the character size still describes the old text,
  // which the block has kept.
  seq.SetCharSize(2);
  for (int j = 0; j < c.check_boxes; ++j) seq.SetOptionBit(j, platform::CheckGet(dialog, kDialogFirstOptionId + j));
  if (c.combos > 0) {
    const int32_t selection = platform::ComboGetSelection(dialog, kDialogFirstOptionId + c.check_boxes);
    // Mask of the check box bits, so that the combo's index replaces everything above them. With 2
    // check boxes the mask is 3; flags of binary 0101 and item 2 give 0001 | 1000, or 1001. No
    // selection is stored as item 0.
    const std::uint32_t below = (std::uint32_t{1} << c.check_boxes) - 1;
    const std::uint32_t index = selection > 0 ? static_cast<std::uint32_t>(selection) : 0;
    seq.SetOptionFlags((seq.OptionFlags() & below) | (index << c.check_boxes));
  }
  // Set only once the whole record is written; RunTextDialog tells OK from Cancel by this flag.
  c.changed = true;
  platform::EndDialog(dialog, 1);
}

void Command(Window dialog, DialogContext& c, int32_t id) {
  if (id == platform::kIdOk) {
    Confirm(dialog, c);
  } else if (id == platform::kIdCancel) {
    // Ends with the same value as OK: RunTextDialog looks at the flag for the choice and at the
    // dialog's result only for a negative failure code.
    platform::EndDialog(dialog, 1);
  } else if (id == kDialogLoadId) {
    const std::string problem = LoadTextFile(dialog, kDialogTextId);
    if (!problem.empty()) ReportMessage(c.out_data, problem);
  } else {
    // A new family refills its row's style list first, so that the preview below reads the style
    // now selected and not the one of the old family.
    for (int k = 0; k < c.font_rows; ++k)
      if (id == FamilyListId(k)) OnFamilyChanged(dialog, FamilyListId(k), StyleListId(k));
    ShowPreview(dialog, c);
  }
}

intptr_t DialogProcedure(Window dialog, const platform::DialogEvent* event) {
  // The init event brings the context itself, since the OK button does not hold it yet; later
  // events fetch it from there.
  DialogContext* c = event->kind == platform::DialogEventKind::kInit ? static_cast<DialogContext*>(event->context)
                                                                     : ContextOf(dialog);
  if (c == nullptr) return 0;
  try {
    if (event->kind == platform::DialogEventKind::kInit) InitDialog(dialog, *c);
    else Command(dialog, *c, event->control_id);
  } catch (...) {
    // Nothing may cross into the platform library: the dialog ends, RunTextDialog rethrows.
    c->failure = std::current_exception();
    platform::EndDialog(dialog, 1);
  }
  return 1;
}

// The entry's own code, to find the module when the host names no instance.
void ModuleAnchor() {}

}  // namespace

// ---- font lists ----

void FillFamilyList(Window dialog, int32_t family_id, int32_t style_id, bool allow_none, const std::string& family,
                    const std::string& style) {
  // Order matters below: the families are listed, one is selected, and only then can the style
  // list be filled, as FillStyleList reads the family from the control.
  platform::ComboReset(dialog, family_id);
  FontCatalog catalog;
  catalog.Open();
  while (catalog.HasMore()) {
    catalog.Next();
    const FontCatalogEntry& entry = catalog.Entry();
    if (!entry.valid || entry.family.empty()) continue;
    const std::u16string name = platform::FromUtf8(entry.family);
    // The catalogue may hold one entry for each style of a family, so a name already listed is
    // skipped.
    if (platform::ComboFindStringExact(dialog, family_id, -1, name.c_str()) < 0)
      platform::ComboAddString(dialog, family_id, name.c_str());
  }
  catalog.Close();
  // Inserted at the front after the families are in, so "None" has index 0, which Confirm relies
  // on to clear a font slot.
  if (allow_none) platform::ComboInsertString(dialog, family_id, 0, u"None");
  // -1 means no selection. A stored family that is not in the list stays at -1 in a list without
  // "None", and its style list is then left empty.
  int32_t selected = -1;
  if (!family.empty())
    selected = platform::ComboFindStringExact(dialog, family_id, -1, platform::FromUtf8(family).c_str());
  if (selected < 0 && allow_none) selected = 0;
  platform::ComboSetSelection(dialog, family_id, selected);
  platform::ComboReset(dialog, style_id);
  if (selected >= 0) {
    FillStyleList(dialog, style_id, family_id);
    if (!style.empty())
      platform::ComboSetSelection(
          dialog, style_id, platform::ComboFindStringExact(dialog, style_id, -1, platform::FromUtf8(style).c_str()));
  }
}

// Only adds to the list: both callers reset it first, or styles of the previous family would
// remain.
void FillStyleList(Window dialog, int32_t style_id, int32_t family_id) {
  const std::string family = platform::ToUtf8(ControlText(dialog, family_id));
  if (family.empty()) return;
  FontCatalog catalog;
  catalog.Open();
  while (catalog.HasMore()) {
    catalog.Next();
    const FontCatalogEntry& entry = catalog.Entry();
    // The family is matched by name against the whole catalogue, since the list keeps no link from
    // an item back to its entry.
    if (!entry.valid || entry.style.empty() || !EqualIgnoringAsciiCase(entry.family, family)) continue;
    const std::u16string style = platform::FromUtf8(entry.style);
    if (platform::ComboFindStringExact(dialog, style_id, -1, style.c_str()) < 0)
      platform::ComboAddString(dialog, style_id, style.c_str());
  }
}

void OnFamilyChanged(Window dialog, int32_t family_id, int32_t style_id) {
  // Read before the reset, which would lose it. If "Bold" was shown and the new family has "Bold",
  // it is selected again; otherwise the first style is.
  const std::u16string style = ControlText(dialog, style_id);
  platform::ComboReset(dialog, style_id);
  FillStyleList(dialog, style_id, family_id);
  const int32_t same = style.empty() ? -1 : platform::ComboFindStringExact(dialog, style_id, -1, style.c_str());
  platform::ComboSetSelection(dialog, style_id, same >= 0 ? same : 0);
}

// ---- preview ----

PreviewFont::~PreviewFont() {
  if (font_ != nullptr) platform::DeleteFont(font_);
}

// Looks through the installed fonts of the family for the first one with exactly this style and
// makes a font from its entry. Without a match, or with show off, made stays null and the text box
// returns to the system font.
void PreviewFont::Apply(Window dialog, int32_t family_id, int32_t style_id, int32_t edit_id, bool show) {
  platform::Font made = nullptr;
  if (show) {
    struct Search {
      std::u16string style;
      platform::FontFamilyEntry found{};
      bool ok = false;
    } search;
    // The enumeration's name fields hold a limited number of units including the NUL, so the names
    // are cut to what such a field can hold before they are compared.
    const std::u16string family = ControlText(dialog, family_id).substr(0, platform::kFaceNameUnits - 1);
    search.style = ControlText(dialog, style_id).substr(0, platform::kStyleUnits - 1);
    // Captures nothing, so that it converts to a plain callback; the search state travels through
    // the user pointer. Returning 1 goes on to the next font, 0 stops at the first match.
    auto match = [](const platform::FontFamilyEntry* entry, void* user) -> int32_t {
      auto* s = static_cast<Search*>(user);
      if (s->style != std::u16string_view(entry->style)) return 1;
      s->found = *entry;
      s->ok = true;
      return 0;
    };
    if (!family.empty()) platform::EnumFontFamilies(family.c_str(), match, &search);
    // The family enumeration ignores case; the preview wants the very face name.
    if (search.ok && family == std::u16string_view(search.found.face_name))
      made = platform::CreateFontFromEntry(&search.found, 0, 0);
  }
  // The text box gets the new font before the old one is deleted, so it is never left with a font
  // that no longer exists.
  platform::SetControlFont(dialog, edit_id, made);
  if (font_ != nullptr) platform::DeleteFont(font_);
  font_ = made;
}

// ---- the text ----

std::u16string StoredTextToEdit(const void* text, int64_t bytes, int char_size) {
  // Two lines stored as "ab" NUL "cd" NUL come out as "ab" CR LF "cd". Null text, no bytes or an
  // unknown character size give an empty string.
  std::u16string out;
  if (text == nullptr || bytes <= 0 || (char_size != 1 && char_size != 2 && char_size != 4)) return out;
  // An incomplete last character is dropped: 7 bytes of 16-bit text count as 3 characters.
  const auto count = static_cast<std::size_t>(bytes / char_size);
  const auto* p = static_cast<const unsigned char*>(text);
  // ANSI bytes are gathered for a whole line and converted together, because a character may take
  // more than one byte in some code pages.
  std::string ansi_line;
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t c = 0;
    if (char_size == 1) {
      c = p[i];
    } else if (char_size == 2) {
      char16_t u;
      // Copied bytewise, so the stored text need not be aligned for its character size.
      std::memcpy(&u, p + 2 * i, 2);
      c = u;
    } else {
      std::memcpy(&c, p + 4 * i, 4);
    }
    if (char_size == 1 && c != 0) {
      ansi_line += static_cast<char>(c);
      continue;
    }
    if (char_size == 1) {
      out += platform::MultiByteToWide(platform::kCodePageAnsi, ansi_line);
      ansi_line.clear();
    }
    if (c == 0) {
      // A NUL at the very end closes the last line and adds no line break; any earlier one does.
      if (i + 1 < count) out += u"\r\n";
    } else {
      // 32-bit characters are shown by their low 16 bits, as the text box always showed them.
      out += static_cast<char16_t>(c & 0xFFFFu);
    }
  }
  // Catches an ANSI text whose last line has no closing NUL.
  if (!ansi_line.empty()) out += platform::MultiByteToWide(platform::kCodePageAnsi, ansi_line);
  return out;
}

std::u16string EditTextToStored(std::u16string_view edit) {
  while (!edit.empty() && (edit.back() == u'\r' || edit.back() == u'\n')) edit.remove_suffix(1);
  // "a" CR LF CR LF "b" CR LF becomes "a" NUL NUL "b" NUL: the empty line in the middle is kept,
  // the break at the end is not. An empty text becomes a single NUL, so the result is never empty.
  std::u16string out;
  out.reserve(edit.size() + 1);
  for (std::size_t i = 0; i < edit.size(); ++i) {
    const char16_t c = edit[i];
    if (c == u'\r' || c == u'\n') {
      out += u'\0';
      // Steps over the LF of a pair, which would otherwise count as a second line.
      if (c == u'\r' && i + 1 < edit.size() && edit[i + 1] == u'\n') ++i;
    } else {
      out += c;
    }
  }
  out += u'\0';
  return out;
}

void SetTextToEdit(Window dialog, int32_t edit_id, const void* text, int64_t bytes, int char_size) {
  platform::SetControlText(dialog, edit_id, StoredTextToEdit(text, bytes, char_size).c_str());
}

void StoreEditText(const std::u16string& stored, Block& text) {
  const auto bytes = static_cast<int64_t>(stored.size() * sizeof(char16_t));
  text.Resize(bytes);
  // The data pointer is taken after the resize, which may move the block.
  std::memcpy(text.Data(), stored.data(), static_cast<std::size_t>(bytes));
  // Between uses the text of a host-mode record stays unlocked.
  if (text.IsHostHandle()) text.Unlock();
}

std::string LoadTextFile(Window dialog, int32_t edit_id) {
  char16_t file[260] = {};
  platform::OpenFileRequest request{};
  request.owner = dialog;
  request.title = u"Load text file";
  // Pairs of label and pattern, each ended by a NUL; the literal's own final NUL adds the empty
  // string that closes the list.
  request.filter = u"Text Files (*.txt)\0*.txt\0All Files\0*.*\0";
  request.filter_index = 1;
  request.file = file;
  request.file_units = 260;
  request.flags = platform::kOpenFilePathMustExist | platform::kOpenFileFileMustExist;
  // Cancelling is no error: the empty string returned means there is nothing to report.
  if (platform::GetOpenFileName(&request) != 1) return {};
  const std::string path = platform::ToUtf8(file);
  std::u16string text;
  switch (ReadTextFile(path, &text)) {
    case TextFileStatus::kLoaded:
      // Measured in the stored form, as Confirm measures it, so a file accepted here can be
      // confirmed unchanged. CR LF counts as one unit there: "a" CR LF "b" is 4 units in the box
      // and also 4 stored, with the closing NUL.
      if (static_cast<std::int64_t>(EditTextToStored(text).size()) > kMaxTextLength) break;
      platform::SetControlText(dialog, edit_id, text.c_str());
      return {};
    case TextFileStatus::kTooLarge:
      break;
    case TextFileStatus::kUnreadable:
      return "Unable to read the text file \"" + path + "\".";
  }
  return TextTooLarge("The text file \"" + path + "\"");
}

// ---- placement ----

void CentreDialog(Window owner, Window dialog) {
  platform::Rect work{};
  if (!platform::GetWorkArea(&work)) platform::GetScreenRect(&work);
  if (owner == nullptr) owner = platform::GetWindowOwner(dialog);
  // The work area stands in as the reference when there is no owner or its rectangle cannot be
  // read.
  platform::Rect reference = work;
  if (owner != nullptr && !platform::GetWindowRect(owner, &reference)) reference = work;
  platform::Rect box{};
  if (!platform::GetWindowRect(dialog, &box)) return;
  const int32_t width = box.right - box.left;
  const int32_t height = box.bottom - box.top;
  // centre2 is the sum of two edges, twice the centre. An owner from 100 to 500 gives 600, and a
  // dialog 200 wide is placed at 300 - 100 = 200; if the work area ends at 300, it is moved back
  // to 100.
  auto place = [](int32_t centre2, int32_t size, int32_t lo, int32_t hi) {
    int32_t v = centre2 / 2 - size / 2;
    if (v < lo) v = lo;
    else if (v + size > hi) v = hi - size;
    return v;
  };
  platform::SetWindowPosition(dialog, place(reference.left + reference.right, width, work.left, work.right),
                              place(reference.top + reference.bottom, height, work.top, work.bottom));
}

// ---- the command ----

PF_Err RunTextDialog(PF_InData* in_data, PF_OutData* out_data, PF_ParamDef*[], PF_LayerDef*,
                     const TextDialogResource& resource) {
  SequenceData* sequence = LiveSequenceData(in_data);
  if (sequence == nullptr || in_data->utils == nullptr) return PF_Err_INTERNAL_STRUCT_DAMAGED;
  const PF_UtilCallbacks* utils = in_data->utils;
  // The template is built here, so the instance only has to exist, as the resource's owner.
  void* instance = nullptr;
  if (utils->get_platform_data != nullptr)
    utils->get_platform_data(in_data->effect_ref, PF_PlatData_RES_DLLINSTANCE, &instance);
  // The instance is not passed on to the dialog; this only refuses to run when neither the host
  // nor the platform can name a module.
  if (instance == nullptr && platform::ModuleBaseOf(reinterpret_cast<const void*>(&ModuleAnchor)) == nullptr)
    return PF_Err_INTERNAL_STRUCT_DAMAGED;
  void* parent = nullptr;
  if (utils->get_platform_data != nullptr) utils->get_platform_data(in_data->effect_ref, PF_PlatData_MAIN_WND, &parent);

  // Must stay alive until DialogBoxParam returns, as the dialog is created from its data.
  const TextDialogTemplate dialog_template(resource);
  DialogContext context;
  context.sequence = sequence;
  context.in_data = in_data;
  context.out_data = out_data;
  // The template may have more font rows than the record has slots; the surplus rows are neither
  // filled nor stored.
  context.font_rows = std::min(dialog_template.font_rows(), kSequenceFontSlots);
  context.check_boxes = dialog_template.check_boxes();
  context.combos = dialog_template.combos();
  context.combo_items = resource.combo_items;
  const intptr_t shown =
      platform::DialogBoxParam(dialog_template.get(), static_cast<Window>(parent), DialogProcedure, &context);
  // The exception caught in DialogProcedure goes on from here, once the platform's own frames are
  // off the stack.
  if (context.failure) std::rethrow_exception(context.failure);
  const PF_Err result = shown < 0 ? PF_Err_INTERNAL_STRUCT_DAMAGED : PF_Err_NONE;
  if (context.changed) {
    // The text or fonts are not parameters, so the host has to be told that its rendered frames
    // are out of date.
    out_data->out_flags |= PF_OutFlag_FORCE_RERENDER;
    return result;
  }
  // Without a change the host is told that the action was cancelled, except 'PrMr', which gets a
  // plain success.
  if (result != PF_Err_NONE || in_data->appl_id == PF_FourCC("PrMr")) return result;
  return PF_Interrupt_CANCEL;
}

}  // namespace Qor
