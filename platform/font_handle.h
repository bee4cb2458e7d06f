// Fonts created for a dialog control (the text box's preview font): made from an
// enumerated entry (face name and style), set on a control, deleted by their creator.
#pragma once

#include <cstdint>

#include "platform/export.h"
#include "platform/font_enumeration.h"

namespace platform {

struct FontRecord;
using Font = FontRecord*;

// A font of the entry's face name and style; height and width in pixels, 0 = default.
// Null when the entry is null.
KORVATH_PLATFORM_API Font CreateFontFromEntry(const FontFamilyEntry* entry, int32_t height, int32_t width) noexcept;
// False for a null or already deleted font.
KORVATH_PLATFORM_API bool DeleteFont(Font font) noexcept;
// What the font was made from; false for a null or deleted font.
KORVATH_PLATFORM_API bool GetFontEntry(Font font, FontFamilyEntry* entry) noexcept;

}  // namespace platform
