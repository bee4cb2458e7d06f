// The text and font dialog of the text effects (RunTextDialog in handlers.h): it edits the
// live sequence record's font rows, text and option bits. These are its parts: the font
// lists filled from the font catalogue, the preview font, the text box's text in and out,
// text files, and centring on the owner.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/font_handle.h"
#include "platform/window.h"
#include "textfx/common/memory/block.h"

namespace Qor {

// Fills the family list with every catalogued family (with "None" first when allow_none)
// and selects family (UTF-8); then the style list of the selected family, selecting style.
// A family not found selects "None", or nothing in a list without it.
void FillFamilyList(platform::Window dialog, int32_t family_id, int32_t style_id, bool allow_none,
                    const std::string& family, const std::string& style);
// Adds the styles of the family list's selected family (ASCII case ignored), each once.
void FillStyleList(platform::Window dialog, int32_t style_id, int32_t family_id);
// Refills the style list for a new family, keeping the style shown when the family has it.
void OnFamilyChanged(platform::Window dialog, int32_t family_id, int32_t style_id);

// The preview font of the text box: the installed font of the row's family and style, or
// the system font when show is off or none matches. Owns the font it made.
class PreviewFont {
 public:
  PreviewFont() = default;
  ~PreviewFont();
  PreviewFont(const PreviewFont&) = delete;
  PreviewFont& operator=(const PreviewFont&) = delete;
  void Apply(platform::Window dialog, int32_t family_id, int32_t style_id, int32_t edit_id, bool show);

 private:
  platform::Font font_ = nullptr;
};

// The text box's text of a stored text of char_size bytes a character (1 ANSI, 2 UTF-16,
// 4 UTF-32, shown by the low 16 bits of each character): each line's NUL becomes CR LF, the
// last line's is dropped.
std::u16string StoredTextToEdit(const void* text, int64_t bytes, int char_size);
// The stored 16-bit text of a text box's text: trailing line breaks dropped, CR LF, lone CR
// and lone LF each one NUL, and one NUL at the end.
std::u16string EditTextToStored(std::u16string_view edit);

void SetTextToEdit(platform::Window dialog, int32_t edit_id, const void* text, int64_t bytes, int char_size);
// Replaces text (a 16-bit text afterwards) with stored, a text box's text as EditTextToStored
// makes it; on a memory failure the block keeps what it had and BadAllocation is thrown.
void StoreEditText(const std::u16string& stored, Block& text);

// "Load...": asks for a file and shows its text. Returns a message for the user when the
// chosen file could not be used (the text box is then left as it was), else "".
std::string LoadTextFile(platform::Window dialog, int32_t edit_id);

// Centres dialog on owner (the dialog's own owner when null, the work area when it has
// none), kept inside the work area.
void CentreDialog(platform::Window owner, platform::Window dialog);

}  // namespace Qor
