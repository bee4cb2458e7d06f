// The host transfer modes that the image tools offer in their transfer-mode popups: which of
// the three item lists (15, 19 or 25 items) the running host gets, its "|"-separated item
// string, and the host mode behind each item. A stored popup value is read against the
// list of the host that runs, so the same value may name another mode on another host.
#pragma once

#include "hostapi/pf_effect.h"

enum class TransferModeList { k15 = 15, k19 = 19, k25 = 25 };

// Version major < 12: 15 items; minor < 10 or no "AEGP File Import Manager Suite" v2: 19;
// otherwise 25.
TransferModeList TransferModeListFor(A_long version_major, A_long version_minor, bool has_file_import_manager2) noexcept;
// The list of the host detected at the first call (CurrentHostInfo()).
TransferModeList CurrentTransferModeList() noexcept;

// Item count and item string of the running host's list: what the effects pass to the
// host when they add their transfer-mode popup.
int TransferModeCount() noexcept;
const char* TransferModeNames() noexcept;
// index = popup value − 1; an index outside the running host's list gives PF_Xfer_NONE.
PF_TransferMode TransferModeFromPopup(A_long index) noexcept;

// The same for an explicit list.
int TransferModeCount(TransferModeList list) noexcept;
const char* TransferModeNames(TransferModeList list) noexcept;
PF_TransferMode TransferModeFromPopup(TransferModeList list, A_long index) noexcept;
// The item's name ("Color Burn"), or null outside the list.
const char* TransferModeItemName(TransferModeList list, A_long index) noexcept;
