// Font-family enumeration, as the text dialog and the font catalogue list installed fonts:
// one call with no face name gives one entry per family; a call with a family's name gives
// one entry per style of it. Entries come from the same data as the registry (registry.h):
// the installed fonts' faces, or the [font families] section of the registry file, so the
// full name of an entry equals its registry value name without " (TrueType)" or
// " (OpenType)" (a collection's value lists the full names of its faces).
// Names are cut to the sizes below (NUL included), as the system's records hold them.
// Cached per process.
#pragma once

#include <cstdint>

#include "platform/export.h"

namespace platform {

inline constexpr uint32_t kFaceNameUnits = 32;
inline constexpr uint32_t kFullNameUnits = 64;
inline constexpr uint32_t kStyleUnits = 32;

struct FontFamilyEntry {
  char16_t face_name[kFaceNameUnits];  // the family (legacy SFNT name 1)
  char16_t full_name[kFullNameUnits];  // legacy SFNT name 4
  char16_t style[kStyleUnits];         // legacy SFNT name 2
};

// Called once per entry; return non-zero to go on, 0 to stop.
using FontFamilyProc = int32_t (*)(const FontFamilyEntry* entry, void* user);

// face_name null or empty: the first entry of every family (families in alphabetical
// order, case ignored). Otherwise every style of the family of that name (case ignored).
// Returns the last value the procedure returned, or 1 when it was never called.
KORVATH_PLATFORM_API int32_t EnumFontFamilies(const char16_t* face_name, FontFamilyProc proc, void* user) noexcept;

}  // namespace platform
