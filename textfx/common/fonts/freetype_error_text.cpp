#include "textfx/common/fonts/freetype_error_text.h"

namespace Qor {
namespace {

struct ErrorText {
  FT_Error code;
  const char* text;
};

// FreeType's error list expanded into a table: FT_ERRORDEF(name, value, text).
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) {v, s},
#define FT_ERROR_START_LIST constexpr ErrorText kErrorTexts[] = {
#define FT_ERROR_END_LIST };
#include FT_ERRORS_H

}  // namespace

const char* FreeTypeErrorText(FT_Error code) {
  for (const ErrorText& entry : kErrorTexts) {
    if (entry.code == code) return entry.text;
  }
  return nullptr;
}

}  // namespace Qor
