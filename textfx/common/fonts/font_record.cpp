/*
 * Turns a family and style into an open FreeType face on demand and keeps it until the names are
 * set again or the record ends. Face() asks the font catalog for a file, opens it through the
 * holder's library and picks a character map, throwing when the font or the map cannot be had. The
 * holder's count of open faces rises there and falls in CloseFace(), so a record must close its
 * face before the library is released.
 */
#include "textfx/common/fonts/font_record.h"

#include "textfx/common/fonts/font_catalog.h"
#include "textfx/common/fonts/freetype_error_text.h"

namespace Qor {

FontRecord::~FontRecord() { CloseFace(); }

void FontRecord::CloseFace() {
  if (face != nullptr && owns_face) {
    FT_Done_Face(face);
    if (holder != nullptr) holder->open_faces.fetch_sub(1);
  }
  face = nullptr;
}

void FontRecord::Set(const char* family_name, const char* style_name) {
  family = family_name != nullptr ? family_name : "";
  style = style_name != nullptr ? style_name : "";
  CloseFace();
}

namespace {

// Selects the map the layout expects: the last Microsoft symbol map when there is one,
// else the Unicode map. Returns FreeType's error.
FT_Error SelectCharacterMap(FT_Face face, bool* is_symbol) {
  // A face without maps gets FreeType's error here, which Face() turns into its message.
  if (face->num_charmaps == 0) return FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  FT_Error error = 0;
  for (FT_Int i = 0; i < face->num_charmaps; ++i) {
    FT_CharMap map = face->charmaps[i];
    if (map->encoding == FT_ENCODING_MS_SYMBOL) {
      *is_symbol = true;
      error = FT_Set_Charmap(face, map);
    }
  }
  if (!*is_symbol) error = FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  return error;
}

}  // namespace

FT_Face FontRecord::Face() {
  if (face != nullptr || family.empty()) return face;
  owns_face = true;
  // SelectCharacterMap only sets this to true, so the value of an earlier symbol font has to be
  // cleared first.
  is_symbol = false;

  int face_index = 0;
  std::string metrics;
  const std::string path = FontCatalog::FindFile(family.c_str(), style.c_str(), &face_index, &metrics);

  // Stands when the catalog finds no file, so that the message still carries a reason.
  FT_Error error = FT_Err_Cannot_Open_Resource;
  if (!path.empty()) {
    // A record without a library gets FreeType's "invalid library handle".
    FT_Library library = holder != nullptr ? holder->library : nullptr;
    FT_Face opened = nullptr;
    error = FT_New_Face(library, path.c_str(), face_index, &opened);
    if (error == 0) {
      face = opened;
      if (holder != nullptr) holder->open_faces.fetch_add(1);
      if (!metrics.empty()) FT_Attach_File(face, metrics.c_str());
    }
  }
  if (error == 0) error = SelectCharacterMap(face, &is_symbol);
  if (error == 0) return face;

  std::string message = "Unable to find font " + family;
  if (const char* text = FreeTypeErrorText(error)) {
    message += ": ";
    message += text;
  }
  throw message;
}

}  // namespace Qor
