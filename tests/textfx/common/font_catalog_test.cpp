/*
 * Checks the font catalogue's walk, its lookup by family and style, and the search for metrics
 * files. The KORVATH_ environment variables choose the registry text, the Windows folder and the
 * Fonts folder, so each test sets them before it touches the catalogue. Walk turns a full
 * enumeration into Listed rows that compare as a whole, while other tests ask FindFile for a
 * single face. The last two tests leave KORVATH_REGISTRY unset and go on through FontRecord to
 * FreeType, so they need real fonts installed.
 */
#include "textfx/common/fonts/font_catalog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "font_fixtures.h"
#include "platform/live_objects.h"
#include "textfx/common/fonts/font_record.h"

namespace {

using font_fixtures::ScopedEnvironment;
using font_fixtures::TempFolder;
using Qor::FontCatalog;

// The defaulted comparison covers every field, and the tests compare whole vectors, so the order
// of the entries is checked along with their contents.
struct Listed {
  std::string full_name, family, style;
  int face_index;
  std::string path, metrics;  // "F/" stands for the Fonts folder
  bool operator==(const Listed&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, which is why it sits in the same namespace
// as Listed. Without it a mismatch would not print as readable fields.
void PrintTo(const Listed& e, std::ostream* os) {
  *os << "{" << e.full_name << " | " << e.family << " | " << e.style << " | " << e.face_index << " | " << e.path
      << " | " << e.metrics << "}";
}

// Lets expected rows be written without the temporary folder's name. The folder must end in its
// separator: with "/tmp/x/", the path "/tmp/x/a.ttf" becomes "F/a.ttf". Paths elsewhere and empty
// paths come back unchanged.
std::string Shorten(const std::string& path, const std::string& folder) {
  if (path.compare(0, folder.size(), folder) == 0) return "F/" + path.substr(folder.size());
  return path;
}

// Every valid entry of a walk; the walk must end.
std::vector<Listed> Walk(const std::string& folder) {
  std::vector<Listed> listed;
  FontCatalog catalog;
  catalog.Open();
  for (int steps = 0; catalog.HasMore(); ++steps) {
    // Turns an endless enumeration into a reported failure instead of a test run that hangs.
    if (steps > 1000) {
      ADD_FAILURE() << "the walk does not end";
      break;
    }
    // HasMore, Next, Entry is the order of each step. Next may stop on a registry value that gives
    // no usable font; such an entry has valid unset and is left out of the list.
    catalog.Next();
    const Qor::FontCatalogEntry& e = catalog.Entry();
    if (e.valid) {
      listed.push_back({e.full_name, e.family, e.style, e.face_index, Shorten(e.path, folder),
                        Shorten(e.metrics_path, folder)});
    }
  }
  return listed;
}

class FontCatalogFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    env_.Set("KORVATH_REGISTRY", font_fixtures::FixturesFolder() + "fonts/catalog.reg");
    env_.Set("KORVATH_WINDOWS_DIR", "/windows");
    env_.Set("KORVATH_FONTS_DIR", fonts_.path());
    // Only the fallback asks for a metrics file next to the outline.
    font_fixtures::WriteText(fonts_ / "NimbusRoman-Regular.pfm", "");
  }

  ScopedEnvironment env_;
  TempFolder fonts_;
};

TEST_F(FontCatalogFixture, WalkListsEveryUsableFaceOnce) {
  // The two Cambria rows share one collection file and differ in face_index, 0 and 1. The Type 1
  // rows come after all the TrueType ones.
  const std::vector<Listed> expected = {
      {"Korvath Sans", "Korvath Sans", "Book", 0, "F/KorvathSans.ttf", ""},
      {"Korvath Sans Bold", "Korvath Sans", "Bold", 0, "F/KorvathSans-Bold.ttf", ""},
      {"Cambria", "Cambria", "Regular", 0, "F/CAMBRIA.TTC", ""},
      {"Cambria Math", "Cambria Math", "Regular", 1, "F/CAMBRIA.TTC", ""},
      // A name with a path separator is the path itself; names the enumeration lacks are
      // their own family in "Regular".
      {"Unlisted Face", "Unlisted Face", "Regular", 0, "/opt/fonts/unlisted.otf", ""},
      // Ends in ")" without a "(": kept whole.
      {"Closing Only)", "Closing Only)", "Regular", 0, "F/closing.ttf", ""},
      {"Plain Name", "Plain Name", "Regular", 0, "F/plain.ttf", ""},
      // Skipped: ".fon", a DWORD, a multi-string in the TrueType key, empty data.
      {"Nimbus Sans", "Nimbus Sans", "Regular", 0, "F/NimbusSans-Regular.t1", "F/NimbusSans-Regular.afm"},
      {"Nimbus Roman", "Nimbus Roman", "Regular", 0, "F/NimbusRoman-Regular.t1", ""},
      // Skipped: multi-strings with two strings, terminated or cut at the data's end.
  };
  EXPECT_EQ(Walk(fonts_.path()), expected);
  // Walk's catalogue is a local object and is already destroyed here, so any object still counted
  // was left open by it.
  EXPECT_EQ(platform::LiveObjectCount(), 0u) << "the catalogue left a registry key open";
}

TEST_F(FontCatalogFixture, FindFile) {
  struct Case {
    const char* family;
    const char* style;
    std::string path;
    int face_index;
    std::string metrics;
  };
  // "Korvath Sans" has only the styles Book and Bold, so a null style, read as "Regular", matches
  // none and falls back to the full name. The .pfm file written in SetUp exists for both Nimbus
  // Roman rows: the exact match on "Regular" ignores it, and the fallback for "Bold" picks it up.
  const Case cases[] = {
      {"Korvath Sans", "Bold", "F/KorvathSans-Bold.ttf", 0, ""},
      {"korvath SANS", "BOOK", "F/KorvathSans.ttf", 0, ""},  // ASCII case ignored
      // No such style: the entry whose full name is the family.
      {"Korvath Sans", "Italic", "F/KorvathSans.ttf", 0, ""},
      {"Korvath Sans", nullptr, "F/KorvathSans.ttf", 0, ""},  // no style means "Regular"
      {"Korvath Sans Bold", "", "F/KorvathSans-Bold.ttf", 0, ""},
      {"Cambria Math", "Regular", "F/CAMBRIA.TTC", 1, ""},
      {"Cambria", "Regular", "F/CAMBRIA.TTC", 0, ""},
      // Type 1: an exact match brings its own metrics file, even none.
      {"Nimbus Sans", "Regular", "F/NimbusSans-Regular.t1", 0, "F/NimbusSans-Regular.afm"},
      {"Nimbus Roman", "Regular", "F/NimbusRoman-Regular.t1", 0, ""},
      // The fallback looks for a metrics file beside the outline.
      {"Nimbus Roman", "Bold", "F/NimbusRoman-Regular.t1", 0, "F/NimbusRoman-Regular.pfm"},
      {"Old Bitmap", "Regular", "", 0, ""},
      {"Short Entry", "Regular", "", 0, ""},
      {"Missing Family", "Regular", "", 0, ""},
      {"", "Regular", "", 0, ""},
      {nullptr, "Regular", "", 0, ""},
  };
  for (const Case& c : cases) {
    // Building a std::string from a null pointer is undefined, and some rows have a null family or
    // style.
    SCOPED_TRACE(std::string(c.family ? c.family : "(null)") + " / " + (c.style ? c.style : "(null)"));
    // Starting values that no row expects. They show that FindFile writes both results even when
    // it finds nothing, as the last rows want 0 and an empty string.
    int face_index = -1;
    std::string metrics = "stale";
    const std::string path = FontCatalog::FindFile(c.family, c.style, &face_index, &metrics);
    EXPECT_EQ(Shorten(path, fonts_.path()), c.path);
    EXPECT_EQ(face_index, c.face_index);
    EXPECT_EQ(Shorten(metrics, fonts_.path()), c.metrics);
  }
  int face_index = -1;
  // A null metrics pointer is accepted and does not change the path or the face index.
  EXPECT_EQ(Shorten(FontCatalog::FindFile("Cambria Math", "Regular", &face_index, nullptr), fonts_.path()),
            "F/CAMBRIA.TTC");
  EXPECT_EQ(face_index, 1);
}

TEST_F(FontCatalogFixture, NoWindowsFolderWalksOnlyTheType1Key) {
  // Of the nine rows in the full walk, only the two Type 1 fonts remain, in the same order.
  env_.Set("KORVATH_WINDOWS_DIR", "");
  std::vector<std::string> names;
  for (const Listed& e : Walk(fonts_.path())) names.push_back(e.full_name);
  EXPECT_EQ(names, (std::vector<std::string>{"Nimbus Sans", "Nimbus Roman"}));
}

TEST(FontCatalog, ReadsTheOlderKeysAndEndsWithoutKeys) {
  ScopedEnvironment env;
  TempFolder folder;
  env.Set("KORVATH_WINDOWS_DIR", "/windows");
  env.Set("KORVATH_FONTS_DIR", folder.path());

  // In the first key the " (TrueType)" ending is cut from the value's name to give the font name.
  // In the second, the three strings are a mark, the metrics file and the outline, so "older.pfm"
  // ends up in metrics and "older.pfb" in path. Neither font file is created: the walk lists them
  // without needing them on disk.
  font_fixtures::WriteText(folder / "older.reg",
                           "[SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Fonts]\n"
                           "\"Older Sans (TrueType)\" = sz \"older.ttf\"\n"
                           "[SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Type 1 Installer\\Type 1 Fonts]\n"
                           "\"Older Type\" = multi_sz \"T\" \"older.pfm\" \"older.pfb\"\n");
  env.Set("KORVATH_REGISTRY", folder / "older.reg");
  const std::vector<Listed> expected = {
      {"Older Sans", "Older Sans", "Regular", 0, "F/older.ttf", ""},
      {"Older Type", "Older Type", "Regular", 0, "F/older.pfb", "F/older.pfm"},
  };
  EXPECT_EQ(Walk(folder.path()), expected);

  font_fixtures::WriteText(folder / "empty.reg", "# no keys at all\n");
  // Takes effect because the next Walk opens a new catalogue. With no keys the walk ends at once,
  // and FindFile gives an empty path and accepts null for both results.
  env.Set("KORVATH_REGISTRY", folder / "empty.reg");
  EXPECT_TRUE(Walk(folder.path()).empty());
  EXPECT_EQ(FontCatalog::FindFile("Older Sans", "Regular", nullptr, nullptr), "");
}

TEST(MetricsFor, PrefersAppendedThenReplacedExtension) {
  TempFolder folder;
  // "e" has both forms, so it shows which one wins. "dir.pfm" is a trap for "dir.d/font": cutting
  // at the last "." of the whole path would turn that into "dir.pfm", which exists, and give a
  // wrong match.
  for (const char* name : {"a.t1", "a.t1.pfm", "b.pfb", "b.pfm", "e.pfb", "e.pfb.pfm", "e.pfm", "c.pfb", "dir.pfm"}) {
    font_fixtures::WriteText(folder / name, "");
  }
  std::filesystem::create_directory(folder / "dir.d");
  font_fixtures::WriteText(folder / "dir.d/font", "");

  EXPECT_EQ(Qor::MetricsFor(folder / "a.t1"), folder / "a.t1.pfm");
  EXPECT_EQ(Qor::MetricsFor(folder / "b.pfb"), folder / "b.pfm");
  EXPECT_EQ(Qor::MetricsFor(folder / "e.pfb"), folder / "e.pfb.pfm");
  EXPECT_EQ(Qor::MetricsFor(folder / "c.pfb"), "");
  // The only "." is in a folder name: no extension to replace.
  EXPECT_EQ(Qor::MetricsFor(folder / "dir.d/font"), "");
  EXPECT_EQ(Qor::MetricsFor(folder / "missing.pfb"), "");
}

// The registry generated from the machine's own Fonts folder.
TEST(FontCatalog, GeneratedRegistryFindsAndOpensDejaVuSans) {
  ScopedEnvironment env;
  // Unset is not the same as empty: an empty KORVATH_WINDOWS_DIR would leave only the Type 1 key,
  // and the font wanted here is a .ttf file.
  env.Unset("KORVATH_REGISTRY");
  env.Unset("KORVATH_WINDOWS_DIR");
  env.Unset("KORVATH_FONTS_DIR");

  int face_index = -1;
  std::string metrics;
  const std::string path = FontCatalog::FindFile("DejaVu Sans", "Book", &face_index, &metrics);
  // Compares the file name alone, since the folder depends on the machine.
  EXPECT_EQ(std::filesystem::path(path).filename(), "DejaVuSans.ttf");
  EXPECT_EQ(face_index, 0);

  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  Qor::FreeTypeHolder holder;
  holder.library = library;
  holder.initialised = true;
  {
    // The inner block ends the record's life before FT_Done_FreeType, which destroys any face
    // still open in the library. A record that outlived it would be left with a dead face.
    Qor::FontRecord record;
    record.holder = &holder;
    record.Set("DejaVu Sans", "Book");
    FT_Face face = record.Face();
    ASSERT_NE(face, nullptr);
    EXPECT_STREQ(face->family_name, "DejaVu Sans");
    EXPECT_STREQ(face->style_name, "Book");
    EXPECT_FALSE(record.is_symbol);
    EXPECT_EQ(face->charmap->encoding, FT_ENCODING_UNICODE);

  }
  // Reaches 0 only if the record closed its face and told the holder when it was destroyed.
  EXPECT_EQ(holder.open_faces.load(), 0);
  FT_Done_FreeType(library);
}

// The URW package's Type 1 folder as the Fonts folder: outlines with metrics files beside.
TEST(FontCatalog, GeneratedType1EntryOpensWithItsMetricsFile) {
  // Ends in a slash because file names are appended to it directly, below and in the expected
  // paths.
  const std::string folder = "/usr/share/fonts/type1/urw-base35/";
  ASSERT_TRUE(std::filesystem::exists(folder + "NimbusSans-Regular.t1")) << "make deps installs fonts-urw-base35";
  ScopedEnvironment env;
  env.Unset("KORVATH_REGISTRY");
  env.Set("KORVATH_FONTS_DIR", folder);

  int face_index = -1;
  std::string metrics;
  EXPECT_EQ(FontCatalog::FindFile("Nimbus Sans", "Regular", &face_index, &metrics),
            folder + "NimbusSans-Regular.t1");
  EXPECT_EQ(metrics, folder + "NimbusSans-Regular.afm");

  FT_Library library = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  Qor::FreeTypeHolder holder;
  holder.library = library;
  {
    // As in the test above, the block makes the record go before the library does.
    Qor::FontRecord record;
    record.holder = &holder;
    record.Set("Nimbus Sans", "Regular");
    FT_Face face = record.Face();
    ASSERT_NE(face, nullptr);
    EXPECT_STREQ(face->family_name, "Nimbus Sans");
    // Kerning comes from the attached metrics file; the outline alone has none.
    EXPECT_TRUE(FT_HAS_KERNING(face));
  }
  FT_Done_FreeType(library);
}

}  // namespace
