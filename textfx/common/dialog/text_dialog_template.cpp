/*
 * Lays out the text dialog from top to bottom as a list of controls. A running y starts at the
 * margin, and each block places its controls relative to y and then moves it down, so the final y
 * is the dialog's height. The counts are clamped first, and the layout and the combo's id use the
 * clamped values. The finished template points into the object's own control list, so it is usable
 * only while that object lives.
 */
#include "textfx/common/dialog/text_dialog_template.h"

#include <algorithm>

namespace Qor {
namespace {

using platform::ControlKind;

constexpr int32_t kWidth = 460;
constexpr int32_t kMargin = 10;
constexpr int32_t kRowHeight = 26;
constexpr int32_t kLineHeight = 20;
constexpr int32_t kTextHeight = 160;

// A null array, or a null entry in it, gives an empty label; i must lie within the array.
const char* OrEmpty(const char* const* labels, int i) {
  return labels != nullptr && labels[i] != nullptr ? labels[i] : "";
}

}  // namespace

TextDialogTemplate::TextDialogTemplate(const TextDialogResource& resource)
    : font_rows_(std::clamp(resource.font_rows, 0, kMaxDialogFontRows)),
      check_boxes_(std::clamp(resource.check_boxes, 0, kMaxDialogCheckBoxes)),
      combos_(std::clamp(resource.combos, 0, 1)) {
  int32_t y = kMargin;
  for (int k = 0; k < font_rows_; ++k, y += kRowHeight) {
    controls_.push_back({platform::kIdStatic, ControlKind::kStaticLabel, OrEmpty(resource.font_row_labels, k), 0,
                         kMargin, y + 3, 80, kLineHeight});
    controls_.push_back({FamilyListId(k), ControlKind::kComboDropDownList, nullptr, platform::kStyleSorted, 95, y,
                         200, kLineHeight});
    controls_.push_back({StyleListId(k), ControlKind::kComboDropDownList, nullptr, platform::kStyleSorted, 305, y,
                         kWidth - 305 - kMargin, kLineHeight});
  }
  // The box sits 4 pixels below y and is 160 high; y then moves by 172, which leaves 8 pixels free
  // below it.
  controls_.push_back({kDialogTextId, ControlKind::kMultiLineEdit, nullptr,
                       platform::kStyleVerticalScroll | platform::kStyleWantReturn, kMargin, y + 4,
                       kWidth - 2 * kMargin, kTextHeight});
  y += kTextHeight + 12;
  for (int j = 0; j < check_boxes_; ++j, y += kLineHeight + 2)
    controls_.push_back({kDialogFirstOptionId + j, ControlKind::kAutoCheckBox, OrEmpty(resource.check_box_labels, j),
                         0, kMargin, y, 220, kLineHeight});
  if (combos_ > 0) {
    controls_.push_back({platform::kIdStatic, ControlKind::kStaticLabel,
                         resource.combo_label != nullptr ? resource.combo_label : "", 0, kMargin, y + 3, 80,
                         kLineHeight});
    controls_.push_back({ComboId(), ControlKind::kComboDropDownList, nullptr, 0, 95, y, 140, kLineHeight});
    y += kRowHeight;
  }
  y += 6;
  controls_.push_back({kDialogShowFontId, ControlKind::kAutoCheckBox, "Show Font", 0, kMargin, y, 100, kLineHeight});
  controls_.push_back({kDialogLoadId, ControlKind::kPushButton, "Load...", 0, 120, y, 80, 24});
  controls_.push_back({platform::kIdCancel, ControlKind::kPushButton, "Cancel", 0, kWidth - 190, y, 85, 24});
  controls_.push_back({platform::kIdOk, ControlKind::kPushButton, "OK", platform::kStyleDefaultButton,
                       kWidth - 95, y, 85, 24});
  // With one font row, two check boxes and a combo, y runs 10, 36, 208, 252, 278, 284 and ends at
  // 318.
  y += 24 + kMargin;

  template_.resource_id = 1000 + resource.resource_offset;
  template_.title = "Korvath";
  template_.font_name = "MS Sans Serif";
  template_.font_points = 8;
  template_.width = kWidth;
  template_.height = y;
  // Taken only after the last push_back, since a growing vector moves its elements and would leave
  // this pointer dangling.
  template_.controls = controls_.data();
  template_.control_count = static_cast<uint32_t>(controls_.size());
}

}  // namespace Qor
