#include "imagefx/common/worlds/transfer_modes.h"

#include "imagefx/common/host/host_info.h"

namespace {

constexpr PF_TransferMode kAbsent = -2;  // the item is not in that list

// Keyed by item name, in the order of the 25-item list; the 15- and 19-item lists hold the
// rows that have a mode in their column, in the same order.
struct ModeRow {
  const char* name;
  PF_TransferMode in15, in19, in25;
};
constexpr ModeRow kRows[] = {
    {"Normal", PF_Xfer_NONE, PF_Xfer_NONE, PF_Xfer_NONE},
    {"Dissolve", PF_Xfer_DISSOLVE, PF_Xfer_DISSOLVE, PF_Xfer_DISSOLVE},
    {"Darken", PF_Xfer_DARKEN, PF_Xfer_DARKEN, PF_Xfer_DARKEN},
    {"Multiply", PF_Xfer_MULTIPLY, PF_Xfer_MULTIPLY, PF_Xfer_MULTIPLY},
    {"Color Burn", kAbsent, PF_Xfer_COLOR_BURN, PF_Xfer_COLOR_BURN2},
    {"Classic Color Burn", kAbsent, kAbsent, PF_Xfer_COLOR_BURN},
    {"Add", PF_Xfer_ADD, PF_Xfer_ADD, PF_Xfer_ADD},
    {"Lighten", PF_Xfer_LIGHTEN, PF_Xfer_LIGHTEN, PF_Xfer_LIGHTEN},
    {"Screen", PF_Xfer_SCREEN, PF_Xfer_SCREEN, PF_Xfer_SCREEN},
    {"Color Dodge", kAbsent, PF_Xfer_COLOR_DODGE, PF_Xfer_COLOR_DODGE2},
    {"Classic Color Dodge", kAbsent, kAbsent, PF_Xfer_COLOR_DODGE},
    {"Overlay", PF_Xfer_OVERLAY, PF_Xfer_OVERLAY, PF_Xfer_OVERLAY},
    {"Soft Light", PF_Xfer_SOFT_LIGHT, PF_Xfer_SOFT_LIGHT, PF_Xfer_SOFT_LIGHT},
    {"Hard Light", PF_Xfer_HARD_LIGHT, PF_Xfer_HARD_LIGHT, PF_Xfer_HARD_LIGHT},
    {"Linear Light", kAbsent, kAbsent, PF_Xfer_LINEAR_LIGHT},
    {"Vivid Light", kAbsent, kAbsent, PF_Xfer_VIVID_LIGHT},
    {"Pin Light", kAbsent, kAbsent, PF_Xfer_PIN_LIGHT},
    {"Difference", PF_Xfer_DIFFERENCE, PF_Xfer_DIFFERENCE, PF_Xfer_DIFFERENCE2},
    {"Classic Difference", kAbsent, kAbsent, PF_Xfer_DIFFERENCE},
    {"Exclusion", kAbsent, PF_Xfer_EXCLUSION, PF_Xfer_EXCLUSION},
    {"Hue", PF_Xfer_HUE, PF_Xfer_HUE, PF_Xfer_HUE},
    {"Saturation", PF_Xfer_SATURATION, PF_Xfer_SATURATION, PF_Xfer_SATURATION},
    {"Color", PF_Xfer_COLOR, PF_Xfer_COLOR, PF_Xfer_COLOR},
    {"Luminosity", PF_Xfer_LUMINOSITY, PF_Xfer_LUMINOSITY, PF_Xfer_LUMINOSITY},
    {"Alpha Add", kAbsent, PF_Xfer_ALPHA_ADD, PF_Xfer_ALPHA_ADD},
};

// The item strings as the host stores and shows them (byte-exact); a test checks that they
// list the rows above.
constexpr const char* kNames15 =
    "Normal|Dissolve|Darken|Multiply|Add|Lighten|Screen|Overlay|Soft Light|Hard Light|Difference|Hue|Saturation|"
    "Color|Luminosity";
constexpr const char* kNames19 =
    "Normal|Dissolve|Darken|Multiply|Color Burn|Add|Lighten|Screen|Color Dodge|Overlay|Soft Light|Hard Light|"
    "Difference|Exclusion|Hue|Saturation|Color|Luminosity|Alpha Add";
constexpr const char* kNames25 =
    "Normal|Dissolve|Darken|Multiply|Color Burn|Classic Color Burn|Add|Lighten|Screen|Color Dodge|"
    "Classic Color Dodge|Overlay|Soft Light|Hard Light|Linear Light|Vivid Light|Pin Light|Difference|"
    "Classic Difference|Exclusion|Hue|Saturation|Color|Luminosity|Alpha Add";

PF_TransferMode Column(const ModeRow& row, TransferModeList list) noexcept {
  switch (list) {
    case TransferModeList::k15: return row.in15;
    case TransferModeList::k19: return row.in19;
    case TransferModeList::k25: return row.in25;
  }
  return kAbsent;
}

// The row of item index in list, or null.
const ModeRow* RowOf(TransferModeList list, A_long index) noexcept {
  if (index < 0) return nullptr;
  A_long seen = 0;
  for (const ModeRow& row : kRows) {
    if (Column(row, list) == kAbsent) continue;
    if (seen == index) return &row;
    ++seen;
  }
  return nullptr;
}

}  // namespace

TransferModeList TransferModeListFor(A_long version_major, A_long version_minor, bool has_file_import_manager2) noexcept {
  if (version_major < 12) return TransferModeList::k15;
  if (version_minor < 10 || !has_file_import_manager2) return TransferModeList::k19;
  return TransferModeList::k25;
}

TransferModeList CurrentTransferModeList() noexcept {
  return TransferModeListFor(HostVersionMajor(), HostVersionMinor(), HostHasFileImportManager2());
}

int TransferModeCount() noexcept { return TransferModeCount(CurrentTransferModeList()); }
const char* TransferModeNames() noexcept { return TransferModeNames(CurrentTransferModeList()); }
PF_TransferMode TransferModeFromPopup(A_long index) noexcept {
  return TransferModeFromPopup(CurrentTransferModeList(), index);
}

int TransferModeCount(TransferModeList list) noexcept { return static_cast<int>(list); }

const char* TransferModeNames(TransferModeList list) noexcept {
  switch (list) {
    case TransferModeList::k15: return kNames15;
    case TransferModeList::k19: return kNames19;
    case TransferModeList::k25: return kNames25;
  }
  return kNames19;
}

PF_TransferMode TransferModeFromPopup(TransferModeList list, A_long index) noexcept {
  const ModeRow* row = RowOf(list, index);
  return row != nullptr ? Column(*row, list) : PF_Xfer_NONE;
}

const char* TransferModeItemName(TransferModeList list, A_long index) noexcept {
  const ModeRow* row = RowOf(list, index);
  return row != nullptr ? row->name : nullptr;
}
