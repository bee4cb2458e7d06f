// A FontRecord holding DejaVu Sans opened straight through FreeType, for the layout and
// drawing tests (no catalogue or registry involved).
#pragma once

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "textfx/common/fonts/font_record.h"

namespace glyph_test {

constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TestFont {
 public:
  TestFont() {
    EXPECT_EQ(FT_Init_FreeType(&library_), 0);
    EXPECT_EQ(FT_New_Face(library_, kDejaVuSans, 0, &face_), 0) << kDejaVuSans;
    if (face_ != nullptr) FT_Select_Charmap(face_, FT_ENCODING_UNICODE);
    record.family = "DejaVu Sans";
    record.face = face_;
    record.owns_face = false;
  }
  ~TestFont() {
    record.face = nullptr;
    if (face_ != nullptr) FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  TestFont(const TestFont&) = delete;
  TestFont& operator=(const TestFont&) = delete;

  FT_Face face() const { return face_; }
  // The unhinted advance of a character at size pixels, 26.6.
  FT_Pos Advance(uint32_t c, float size) {
    FT_Set_Char_Size(face_, static_cast<FT_F26Dot6>(size * 64), static_cast<FT_F26Dot6>(size * 64), 72, 72);
    if (FT_Load_Glyph(face_, FT_Get_Char_Index(face_, c), FT_LOAD_NO_BITMAP | FT_LOAD_PEDANTIC | FT_LOAD_NO_HINTING) != 0)
      return -1;
    return face_->glyph->advance.x;
  }

  Qor::FontRecord record;

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

}  // namespace glyph_test
