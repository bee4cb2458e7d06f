// The text dialog's template, built from an effect's dialog resource row: font rows (family
// and style lists), the text box, the option check boxes and combo, "Show Font", "Load...",
// "Cancel" and "OK", with the control ids the dialog code addresses. Coordinates are pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/dialog.h"
#include "textfx/common/dialog/text_dialog_resource.h"

namespace Qor {

inline constexpr int kMaxDialogFontRows = 5;
inline constexpr int kMaxDialogCheckBoxes = 31;  // option bits 0..30; the combo index sits above them

inline constexpr int32_t kDialogFamilyListId = 1000;  // + 2k for font row k
inline constexpr int32_t kDialogStyleListId = 1001;   // + 2k
inline constexpr int32_t kDialogFirstOptionId = 1020;  // + j for check box j; the combo follows them
inline constexpr int32_t kDialogTextId = 1100;
inline constexpr int32_t kDialogLoadId = 1101;
inline constexpr int32_t kDialogShowFontId = 1102;

constexpr int32_t FamilyListId(int row) { return kDialogFamilyListId + 2 * row; }
constexpr int32_t StyleListId(int row) { return kDialogStyleListId + 2 * row; }

class TextDialogTemplate {
 public:
  // Rows beyond five, check boxes beyond 31 and combos beyond one are left out; a missing
  // label is empty.
  explicit TextDialogTemplate(const TextDialogResource& resource);
  TextDialogTemplate(const TextDialogTemplate&) = delete;
  TextDialogTemplate& operator=(const TextDialogTemplate&) = delete;

  const platform::DialogTemplate* get() const { return &template_; }
  int font_rows() const { return font_rows_; }
  int check_boxes() const { return check_boxes_; }
  int combos() const { return combos_; }
  int32_t ComboId() const { return kDialogFirstOptionId + check_boxes_; }

 private:
  int font_rows_;
  int check_boxes_;
  int combos_;
  std::vector<platform::DialogControl> controls_;
  platform::DialogTemplate template_{};
};

}  // namespace Qor
