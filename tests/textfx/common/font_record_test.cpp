/*
 * Exercises a font record's path from family and style names to an open FreeType face. The fixture
 * writes altered fonts and a registry file listing them into a scratch folder, points the
 * environment there and sets up a library holder that the records share. Each test sets a record's
 * holder and names, calls Face and watches the holder's count of open faces, which has to be back
 * at zero at teardown. The cases cover character map choice, failures with retry, reopening after
 * Set and faces the record does not own.
 */
#include "textfx/common/fonts/font_record.h"

#include <gtest/gtest.h>

#include <string>

#include "font_fixtures.h"
#include "textfx/common/fonts/freetype_error_text.h"

namespace {

using font_fixtures::Bytes;
using Qor::FontRecord;

// A Fonts folder of generated faces and a registry file listing them.
class FontRecordFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    using namespace font_fixtures;
    Bytes symbol = ReadBytes(DejaVuPath("DejaVuSans.ttf"));
    // Expecting exactly one change proves that the font had the record to re-tag; with zero
    // changes the symbol case would run on an ordinary font.
    ASSERT_EQ(RetagCharacterMaps(symbol, 3, 1, 0), 1);  // Microsoft Unicode BMP -> Microsoft symbol
    WriteBytes(fonts_ / "symbol.ttf", symbol);

    Bytes unmapped = ReadBytes(DejaVuPath("DejaVuSans.ttf"));
    RemoveCharacterMaps(unmapped);
    WriteBytes(fonts_ / "unmapped.ttf", unmapped);

    // The order matters: the mono font becomes face 0 and the serif font face 1, and the registry
    // entry below names them in the same order, joined by "&".
    WriteBytes(fonts_ / "pair.ttc",
               MakeCollection({ReadBytes(DejaVuPath("DejaVuSansMono.ttf")), ReadBytes(DejaVuPath("DejaVuSerif.ttf"))}));
    WriteText(fonts_ / "broken.ttf", "this is no font at all");

    // File names without a folder are found in the scratch folder, while DejaVu Sans is listed by
    // its full path. No gone.ttf is written, so that entry is known but its file cannot be opened.
    // The symbol and unmapped fonts have no line under the font families, and their tests pass no
    // style.
    WriteText(fonts_ / "fonts.reg",
              "[SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts]\n"
              "\"Symbol Sans (TrueType)\" = sz \"symbol.ttf\"\n"
              "\"Unmapped Sans (TrueType)\" = sz \"unmapped.ttf\"\n"
              "\"DejaVu Sans Mono & DejaVu Serif (TrueType)\" = sz \"pair.ttc\"\n"
              "\"Broken (TrueType)\" = sz \"broken.ttf\"\n"
              "\"Gone (TrueType)\" = sz \"gone.ttf\"\n"
              "\"DejaVu Sans (TrueType)\" = sz \"" + DejaVuPath("DejaVuSans.ttf") + "\"\n"
              "[font families]\n"
              "\"DejaVu Sans Mono\" \"DejaVu Sans Mono\" \"Book\"\n"
              "\"DejaVu Serif\" \"DejaVu Serif\" \"Book\"\n"
              "\"DejaVu Sans\" \"DejaVu Sans\" \"Book\"\n");
    // Set before any record looks up a name, so that the lookup uses this registry and folder
    // instead of the machine's fonts.
    env_.Set("KORVATH_REGISTRY", fonts_ / "fonts.reg");
    env_.Set("KORVATH_WINDOWS_DIR", "/windows");
    env_.Set("KORVATH_FONTS_DIR", fonts_.path());

    ASSERT_EQ(FT_Init_FreeType(&holder_.library), 0);
    // The holder is filled by hand here, with no global setup involved, so the flag has to be set
    // along with the library.
    holder_.initialised = true;
  }
  void TearDown() override {
    // Records are locals of the test bodies and have closed their faces by now. The count is
    // checked before the library goes, since FT_Done_FreeType also destroys faces that are still
    // open.
    EXPECT_EQ(holder_.open_faces.load(), 0) << "a record left its face open";
    FT_Done_FreeType(holder_.library);
  }

  // Members are destroyed in reverse order: the holder, then the folder, and the environment is
  // restored last.
  font_fixtures::ScopedEnvironment env_;
  font_fixtures::TempFolder fonts_;
  Qor::FreeTypeHolder holder_;
};

TEST_F(FontRecordFixture, FaceOpensAndSelectsTheCharacterMap) {
  struct Case {
    const char* family;
    const char* style;
    const char* face_family;  // FreeType's family name of the face opened
    bool is_symbol;
    FT_Encoding encoding;
  };
  const Case cases[] = {
      {"DejaVu Sans", "Book", "DejaVu Sans", false, FT_ENCODING_UNICODE},
      {"Symbol Sans", nullptr, "DejaVu Sans", true, FT_ENCODING_MS_SYMBOL},
      {"DejaVu Sans Mono", "Book", "DejaVu Sans Mono", false, FT_ENCODING_UNICODE},
      {"DejaVu Serif", "Book", "DejaVu Serif", false, FT_ENCODING_UNICODE},  // face 1 of the collection
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    // A new record for each case closes its face at the end of the round, so the open count is 1
    // every time and does not grow from case to case.
    FontRecord record;
    record.holder = &holder_;
    record.Set(c.family, c.style);
    FT_Face face = record.Face();
    ASSERT_NE(face, nullptr);
    // The name inside the file can differ from the one asked for: "Symbol Sans" is a re-tagged
    // DejaVu Sans and still reports that family.
    EXPECT_STREQ(face->family_name, c.face_family);
    EXPECT_EQ(record.is_symbol, c.is_symbol);
    EXPECT_EQ(face->charmap->encoding, c.encoding);
    EXPECT_EQ(record.Face(), face) << "a second call opens nothing new";
    EXPECT_EQ(holder_.open_faces.load(), 1);
  }
}

TEST_F(FontRecordFixture, FailuresThrowTheMessageAndRetry) {
  struct Case {
    const char* family;
    std::string message;
  };
  const Case cases[] = {
      {"Nowhere", "Unable to find font Nowhere: cannot open resource"},  // not in the catalogue
      {"Gone", "Unable to find font Gone: cannot open resource"},        // listed, no file
      {"Broken", "Unable to find font Broken: unknown file format"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    FontRecord record;
    record.holder = &holder_;
    record.Set(c.family, "Regular");
    // The second attempt shows that a failure leaves nothing behind: the face is still null, so
    // Face tries again and throws the same message instead of returning null.
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        record.Face();
        ADD_FAILURE() << "no exception";
      } catch (const std::string& message) {
        // The exception is a plain std::string, so a handler for std::exception would not catch
        // it.
        EXPECT_EQ(message, c.message);
      }
      EXPECT_EQ(record.face, nullptr);
    }
  }
}

// A face whose character map cannot be selected stays stored: the next call returns it.
TEST_F(FontRecordFixture, FaceWithoutCharacterMapsIsKeptAfterTheError) {
  FontRecord record;
  record.holder = &holder_;
  record.Set("Unmapped Sans", nullptr);
  try {
    record.Face();
    ADD_FAILURE() << "no exception";
  } catch (const std::string& message) {
    // The file itself opened; the error comes from the later step of selecting a character map,
    // yet it is worded with the same "Unable to find font" prefix.
    EXPECT_EQ(message, std::string("Unable to find font Unmapped Sans: ") +
                           Qor::FreeTypeErrorText(FT_Err_Invalid_CharMap_Handle));
  }
  ASSERT_NE(record.face, nullptr);
  EXPECT_EQ(record.face->num_charmaps, 0);
  // With a face stored, Face returns it at once and does not repeat the selection, so the error is
  // thrown only the first time. A caller that goes on after the exception gets a face with no
  // character map.
  EXPECT_EQ(record.Face(), record.face);
}

TEST_F(FontRecordFixture, SetClosesTheFaceAndForcesAReopen) {
  FontRecord record;
  record.holder = &holder_;
  record.Set("DejaVu Sans", "Book");
  ASSERT_NE(record.Face(), nullptr);
  EXPECT_EQ(holder_.open_faces.load(), 1);
  // The same names again still close the face: Set does not compare old and new values, so an
  // earlier FT_Face pointer must not be used after it.
  record.Set("DejaVu Sans", "Book");
  EXPECT_EQ(record.face, nullptr);
  EXPECT_EQ(holder_.open_faces.load(), 0);
  ASSERT_NE(record.Face(), nullptr);
  EXPECT_EQ(holder_.open_faces.load(), 1);

  // Null names are stored as empty strings, which turns the record into an empty slot.
  record.Set(nullptr, nullptr);
  EXPECT_EQ(record.family, "");
  EXPECT_EQ(record.style, "");
  EXPECT_EQ(record.Face(), nullptr) << "an empty slot has no face and no error";
  EXPECT_EQ(holder_.open_faces.load(), 0);
}

TEST_F(FontRecordFixture, ARecordThatDoesNotOwnItsFaceLeavesItOpen) {
  FontRecord owner;
  owner.holder = &holder_;
  owner.Set("DejaVu Sans", "Book");
  FT_Face face = owner.Face();
  {
    FontRecord borrower;
    borrower.face = face;
    // With the flag off, the record's destructor neither closes the face nor lowers the open
    // count, which stays at 1 for the owner.
    borrower.owns_face = false;
  }
  // Reading the name through the old pointer works only because the owner is still in scope.
  EXPECT_STREQ(face->family_name, "DejaVu Sans");
  EXPECT_EQ(holder_.open_faces.load(), 1);
}

TEST_F(FontRecordFixture, WithoutALibraryTheFontDoesNotOpen) {
  FontRecord record;  // no holder
  record.Set("DejaVu Sans", "Book");
  // A missing library is reported by the same exception type as a missing font, even though this
  // font is in the registry.
  EXPECT_THROW(record.Face(), std::string);
  EXPECT_EQ(record.face, nullptr);
}

TEST(FreeTypeErrorText, KnownAndUnknownCodes) {
  EXPECT_STREQ(Qor::FreeTypeErrorText(0), "no error");
  EXPECT_STREQ(Qor::FreeTypeErrorText(1), "cannot open resource");
  EXPECT_STREQ(Qor::FreeTypeErrorText(2), "unknown file format");
  EXPECT_STREQ(Qor::FreeTypeErrorText(3), "broken file");
  // An unknown code gives a null pointer, not a generic text, so a caller has to check it before
  // building a message from it.
  EXPECT_EQ(Qor::FreeTypeErrorText(0x7ABC), nullptr);
}

}  // namespace
