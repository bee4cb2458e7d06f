// Read-only registry: keys below HKEY_LOCAL_MACHINE opened by path, their value count,
// and each value's name (UTF-16) and data (ANSI bytes) by index. The installed-font keys
//   SOFTWARE\Microsoft\Windows NT\CurrentVersion\Fonts               (and ...\Windows\...)
//   SOFTWARE\Microsoft\Windows NT\CurrentVersion\Type 1 Installer\Type 1 Fonts (and ...\Windows\...)
// are generated from the installed fonts as fontconfig lists them, or, when a setting names
// the Fonts folder (folders.h) or fontconfig lists nothing, from a scan of that folder, as
// an operating system lists its fonts:
// - every TrueType or OpenType file FreeType opens: "<full name> (TrueType)", or
//   "(OpenType)" for CFF outlines, a collection as "<face 1> & <face 2> (TrueType)";
//   REG_SZ data: the file name when the file lies directly in the Fonts folder, else its
//   absolute path (a name holding a '/' is used as it stands, the rest is joined to the
//   Fonts folder);
// - every Type 1 outline with a metrics file beside it (.pfm, else .afm): "<full name>",
//   REG_MULTI_SZ "T\0<metrics file>\0<outline file>\0\0", files named the same way.
// Full names come from the legacy SFNT name 4 (Type 1: the font info's full name); when
// two files give one value name, the first in path order is listed.
// The setting KORVATH_REGISTRY names a registry file that replaces this generated view
// (and the font-family enumeration) entirely, for tests. Its format:
//   # comment                                  ('#' lines and blank lines are ignored)
//   [SOFTWARE\Microsoft\Windows NT\CurrentVersion\Fonts]   a key
//   "DejaVu Sans (TrueType)" = sz "DejaVuSans.ttf"          REG_SZ, a NUL appended
//   "Nimbus Sans" = multi_sz "T" "a.afm" "a.t1"             REG_MULTI_SZ, NUL after each string and at the end
//   "Count" = dword 5                                       REG_DWORD, 4 bytes little-endian
//   "Odd" = raw 7 "T\0a.afm"                                any type number, bytes exactly as written
//   [font families]                                          the font-family enumeration:
//   "DejaVu Sans" "DejaVu Sans Bold" "Bold"                  family, full name, style
// Strings are UTF-8 in double quotes with escapes \\ \" \0 \n \r \t \xHH. Malformed lines
// are reported on stderr and skipped. Both views are cached per process.
#pragma once

#include <cstdint>

#include "platform/export.h"

namespace platform {

inline constexpr uint32_t kHkeyLocalMachine = 0x80000002u;  // the only root

enum RegistryType : uint32_t {
  kRegNone = 0,
  kRegSz = 1,
  kRegBinary = 3,
  kRegDword = 4,
  kRegMultiSz = 7,
};

enum RegistryResult : int32_t {
  kRegistryOk = 0,
  kRegistryNotFound = 2,
  kRegistryInvalidParameter = 87,
  kRegistryMoreData = 234,    // the buffer is too small; nothing was written
  kRegistryNoMoreItems = 259, // the index is past the last value
};

struct RegistryKeyRecord;
using RegistryKey = RegistryKeyRecord*;

// Opens a key (path compared without case, '\' separated) for reading; a key above
// existing keys opens too, with no values.
KORVATH_PLATFORM_API int32_t RegistryOpenKey(uint32_t root, const char* path, RegistryKey* key) noexcept;
KORVATH_PLATFORM_API int32_t RegistryQueryValueCount(RegistryKey key, uint32_t* count) noexcept;
// Value `index`: its name as UTF-16 with a NUL in `name`, whose size in units (NUL
// included) *name_units gives; on success *name_units is the name's length without the
// NUL. `type` may be null.
KORVATH_PLATFORM_API int32_t RegistryEnumValueName(RegistryKey key, uint32_t index, char16_t* name,
                                                   uint32_t* name_units, uint32_t* type) noexcept;
// Value `index`: its data, strings converted to the ANSI code page (Windows-1252), into
// `data`, whose size in bytes *data_bytes gives; on success *data_bytes is the number of
// bytes written (the NULs of the string included). With a null `data`, *data_bytes gets
// the size needed. `type` may be null.
KORVATH_PLATFORM_API int32_t RegistryEnumValueData(RegistryKey key, uint32_t index, char* data, uint32_t* data_bytes,
                                                   uint32_t* type) noexcept;
KORVATH_PLATFORM_API void RegistryCloseKey(RegistryKey key) noexcept;

// Caller-side owner of an open key (header only).
class ScopedRegistryKey {
 public:
  ScopedRegistryKey() = default;
  ~ScopedRegistryKey() { RegistryCloseKey(key_); }
  ScopedRegistryKey(const ScopedRegistryKey&) = delete;
  ScopedRegistryKey& operator=(const ScopedRegistryKey&) = delete;

  int32_t Open(const char* path) noexcept {
    RegistryCloseKey(key_);
    key_ = nullptr;
    return RegistryOpenKey(kHkeyLocalMachine, path, &key_);
  }
  RegistryKey get() const noexcept { return key_; }
  explicit operator bool() const noexcept { return key_ != nullptr; }

 private:
  RegistryKey key_ = nullptr;
};

}  // namespace platform
