// What an effect's text dialog resource holds besides the shared layout: its id, its font rows
// and their labels, its option check boxes and its option combo.
#pragma once

namespace Qor {

struct TextDialogResource {
  int resource_offset = 0;                       // dialog resource id − 1000
  int font_rows = 0;                             // 1..5 rows of family and style lists
  const char* const* font_row_labels = nullptr;  // font_rows labels ("Font1".., "Font", ...)
  int check_boxes = 0;                           // option check boxes, control ids 1020 on
  const char* const* check_box_labels = nullptr; // check_boxes labels
  int combos = 0;                                // 0 or 1 option combo, control id 1020 + check_boxes
  const char* combo_label = nullptr;             // "Alignment"
  const char* const* combo_items = nullptr;      // null-terminated list of items (ANSI)
};

}  // namespace Qor
