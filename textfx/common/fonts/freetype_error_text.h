// FreeType's own message for an error code, from its error definition list.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace Qor {

// "cannot open resource" for 1, "unknown file format" for 2, ...; null for a code that
// FreeType does not define.
const char* FreeTypeErrorText(FT_Error code);

}  // namespace Qor
