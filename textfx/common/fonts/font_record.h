// One font slot of an instance: the family and style the user chose (UTF-8) and the
// FreeType face opened for them on first use, with the character map the layout relies on.
#pragma once

#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "textfx/common/fonts/freetype_holder.h"

namespace Qor {

class FontRecord {
 public:
  FontRecord() = default;
  ~FontRecord();
  FontRecord(const FontRecord&) = delete;
  FontRecord& operator=(const FontRecord&) = delete;

  // Assigns both names (null means empty) and closes and forgets an open face, so that the
  // next Face() opens the font anew, even when the names did not change.
  void Set(const char* family_name, const char* style_name);

  // The open face, opened first when needed. Null for an empty family. Throws std::string
  // ("Unable to find font <family>[: <FreeType's text>]") when the font cannot be opened;
  // a slot whose file did not open stays closed and the next call tries again, while a
  // face that opened but whose character map could not be selected stays stored.
  FT_Face Face();

  // Closes the face when it is open and owned; forgets it in any case.
  void CloseFace();

  FreeTypeHolder* holder = nullptr;  // from the global data, set before any face is opened
  std::string family;                // empty: the slot holds no font
  std::string style;                 // empty: none chosen
  FT_Face face = nullptr;            // null while not open
  bool is_symbol = false;            // the face uses a Microsoft symbol map (codes + 0xF000)
  bool owns_face = true;             // this record closes the face
};

}  // namespace Qor
