// Registry: the registry file, the limits of the enumeration calls, and the installed-font
// keys generated from real font folders.
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/live_objects.h"
#include "tests/platform/collection_helper.h"
#include "tests/platform/environment_helper.h"

namespace {

namespace fs = std::filesystem;
using platform_test::ScopedEnv;

// Reads registry keys into plain values and checks them against three sources: a fixture file, a
// deliberately broken file and real font folders. The tests choose the source through environment
// variables before opening a key: with the registry variable set, the keys come from that file,
// and without it they are generated from the fonts folder. Names are compared as UTF-8 and data as
// raw bytes including its NULs, so expected data is built with explicit lengths. Tests that depend
// on installed font packages skip themselves when those are absent.
constexpr const char* kFontsKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";
constexpr const char* kFontsKey9x = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Fonts";
constexpr const char* kType1Key = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Type 1 Installer\\Type 1 Fonts";

struct Value {
  std::string name;  // UTF-8
  uint32_t type;
  std::string data;  // ANSI bytes as returned
};

// Reads a key the way the font catalogue does: UTF-16 names of up to 260 units, ANSI data
// of up to 260 bytes. Values whose data does not fit are left out.
std::optional<std::vector<Value>> ReadKey(const char* path) {
  platform::ScopedRegistryKey key;
  // No result means that the key did not open; a key without values gives an empty vector instead,
  // and the tests tell the two apart.
  if (key.Open(path) != platform::kRegistryOk) return std::nullopt;
  uint32_t count = 0;
  // The ASSERT macros return without a value and so cannot be used in a function that returns one;
  // a failure here is recorded and reading goes on.
  EXPECT_EQ(platform::RegistryQueryValueCount(key.get(), &count), platform::kRegistryOk);
  std::vector<Value> values;
  for (uint32_t i = 0; i < count; ++i) {
    char16_t name[260];
    uint32_t name_units = 260, type = 0;
    EXPECT_EQ(platform::RegistryEnumValueName(key.get(), i, name, &name_units, &type), platform::kRegistryOk);
    char data[260];
    uint32_t bytes = sizeof data, data_type = 0;
    if (platform::RegistryEnumValueData(key.get(), i, data, &bytes, &data_type) != platform::kRegistryOk) continue;
    // The name call and the data call report the type separately, and both must agree for the same
    // index.
    EXPECT_EQ(type, data_type);
    values.push_back(Value{platform::ToUtf8(std::u16string_view(name, name_units)), type, std::string(data, bytes)});
  }
  return values;
}

// The pointer leads into the caller's vector, so it holds only while that vector lives unchanged;
// null means no value has exactly this name, case included.
const Value* Find(const std::vector<Value>& values, const std::string& name) {
  for (const auto& v : values) {
    if (v.name == name) return &v;
  }
  return nullptr;
}

// Cuts at each NUL and stops at an empty string, which marks the end of the list. For
// "T\0only.afm\0\0" the first part ends at 1 and the second runs from 2 to 10; start is then 11,
// where the second NUL ends the loop with two parts.
std::vector<std::string> SplitMulti(const std::string& data) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start < data.size() && data[start] != '\0') {
    size_t end = data.find('\0', start);
    // Without a closing NUL the rest of the data becomes the last part, and the next start lies
    // past the end.
    if (end == std::string::npos) end = data.size();
    parts.push_back(data.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

class RegistryFileTest : public ::testing::Test {
 protected:
  ScopedEnv registry_{"KORVATH_REGISTRY", platform_test::FixturesFolder() + "registry/fonts.registry"};
};

TEST_F(RegistryFileTest, ValuesComeBackAsWritten) {
  // Taken before any key is opened and compared at the end: ReadKey closes its key on return, so
  // no object may remain.
  const uint32_t live = platform::LiveObjectCount();
  auto fonts = ReadKey(kFontsKey);
  ASSERT_TRUE(fonts);
  struct Expected {
    std::string name;
    uint32_t type;
    std::string data;
  };
  // The lengths are spelled out because a string built from the literal alone would stop at the
  // first NUL. "DejaVuSans.ttf" has 14 characters and counts as 15 bytes.
  const Expected expected[] = {
      {"DejaVu Sans (TrueType)", platform::kRegSz, std::string("DejaVuSans.ttf\0", 15)},
      {"Cambria & Cambria Math (TrueType)", platform::kRegSz, std::string("cambria.ttc\0", 12)},
      {"Courier 10,12,15", platform::kRegSz, std::string("COURE.FON\0", 10)},
      {"Caf\xC3\xA9 Sans (TrueType)", platform::kRegSz, std::string("caf\xE9.ttf\0", 9)},  // data in ANSI
      {"Not a string", platform::kRegDword, std::string("\x05\0\0\0", 4)},
  };
  ASSERT_EQ(fonts->size(), std::size(expected));
  for (size_t i = 0; i < fonts->size(); ++i) {
    EXPECT_EQ((*fonts)[i].name, expected[i].name);
    EXPECT_EQ((*fonts)[i].type, expected[i].type) << expected[i].name;
    EXPECT_EQ((*fonts)[i].data, expected[i].data) << expected[i].name;
  }

  auto type1 = ReadKey(kType1Key);
  ASSERT_TRUE(type1);
  ASSERT_EQ(type1->size(), 2u);
  EXPECT_EQ((*type1)[0].type, platform::kRegMultiSz);
  // The 48 bytes are 2 for the T, 23 for the metrics name and 22 for the outline name, each with
  // its NUL, and one more NUL closing the list.
  EXPECT_EQ((*type1)[0].data, std::string("T\0NimbusSans-Regular.afm\0NimbusSans-Regular.t1\0\0", 48));
  EXPECT_EQ((*type1)[1].data, std::string("T\0only.afm\0\0", 12));  // raw: exactly as written
  EXPECT_EQ(platform::LiveObjectCount(), live);
}

TEST_F(RegistryFileTest, KeysOpenByPathWithoutCase) {
  EXPECT_TRUE(ReadKey("software\\microsoft\\WINDOWS NT\\currentversion\\fonts\\"));
  auto parent = ReadKey("SOFTWARE\\Microsoft");  // above a key: opens, no values
  ASSERT_TRUE(parent);
  EXPECT_TRUE(parent->empty());
  EXPECT_FALSE(ReadKey(kFontsKey9x));  // the fixture has only the NT keys
  // Paths match by whole components, so the beginning of a component's name opens nothing.
  EXPECT_FALSE(ReadKey("SOFTWARE\\Micro"));

  platform::RegistryKey key = nullptr;
  // An unsupported root is refused before the path matters, and the handle stays null.
  EXPECT_EQ(platform::RegistryOpenKey(1, kFontsKey, &key), platform::kRegistryInvalidParameter);
  EXPECT_EQ(key, nullptr);
}

TEST_F(RegistryFileTest, EnumerationLimits) {
  platform::ScopedRegistryKey key;
  ASSERT_EQ(key.Open(kFontsKey), platform::kRegistryOk);

  char16_t name[8];
  uint32_t units = 8;
  // Eight units cannot hold the 22-unit name, which is reported as more data rather than cut
  // short.
  EXPECT_EQ(platform::RegistryEnumValueName(key.get(), 0, name, &units, nullptr), platform::kRegistryMoreData);
  units = 23;  // "DejaVu Sans (TrueType)" is 22 units: exactly fits with its NUL
  char16_t exact[23];
  EXPECT_EQ(platform::RegistryEnumValueName(key.get(), 0, exact, &units, nullptr), platform::kRegistryOk);
  EXPECT_EQ(units, 22u);

  char data[4];
  uint32_t bytes = sizeof data;
  EXPECT_EQ(platform::RegistryEnumValueData(key.get(), 0, data, &bytes, nullptr), platform::kRegistryMoreData);
  // The failed call still reports the full size, so a caller can allocate 15 bytes and ask again.
  EXPECT_EQ(bytes, 15u);
  bytes = 0;
  // A null buffer is a pure size query: it succeeds, unlike a buffer that is too small.
  EXPECT_EQ(platform::RegistryEnumValueData(key.get(), 0, nullptr, &bytes, nullptr), platform::kRegistryOk);
  EXPECT_EQ(bytes, 15u);

  // The last successful name call left 22 in units, so the capacity is set again.
  units = 260;
  char16_t big[260];
  // The fixture key has five values, so index 5 is the first one past the end.
  EXPECT_EQ(platform::RegistryEnumValueName(key.get(), 5, big, &units, nullptr), platform::kRegistryNoMoreItems);
  EXPECT_EQ(platform::RegistryEnumValueData(key.get(), 5, data, &bytes, nullptr), platform::kRegistryNoMoreItems);
  uint32_t count = 0;
  EXPECT_EQ(platform::RegistryQueryValueCount(nullptr, &count), platform::kRegistryInvalidParameter);
}

TEST(RegistryFileErrorsTest, MalformedLinesAreSkippedAndTheRestKept) {
  const std::string folder = platform_test::MakeTempFolder("registry");
  ASSERT_FALSE(folder.empty());
  const std::string file = folder + "/broken.registry";
  // The unnamed stream closes at the end of the statement, so the file is complete before it is
  // read. Of the eight value lines two survive: those outside a key, malformed, of unknown kind,
  // with a bad escape or with a negative number are dropped, and of two equal names the first is
  // kept.
  std::ofstream(file) << "\"orphan\" = sz \"before any key\"\n"
                         "[SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts]\n"
                         "\"Good (TrueType)\" = sz \"good.ttf\"\n"
                         "\"Unterminated = sz \"x\n"
                         "\"Bad kind\" = text \"x\"\n"
                         "\"Bad escape\" = sz \"\\q\"\n"
                         "\"Good (TrueType)\" = sz \"duplicate.ttf\"\n"
                         "\"Number\" = dword -1\n"
                         "\"Also good\" = multi_sz\n";
  ScopedEnv registry("KORVATH_REGISTRY", file);
  auto fonts = ReadKey(kFontsKey);
  ASSERT_TRUE(fonts);
  ASSERT_EQ(fonts->size(), 2u);
  EXPECT_EQ((*fonts)[0].data, std::string("good.ttf\0", 9));
  EXPECT_EQ((*fonts)[1].data, std::string("\0", 1));  // an empty list is one NUL

  // The setting takes effect at the next open. Leaving the test undoes this variable first and the
  // earlier one second, which brings back the original value.
  ScopedEnv missing("KORVATH_REGISTRY", folder + "/missing.registry");
  EXPECT_FALSE(ReadKey(kFontsKey));  // nothing to read: no keys at all
  fs::remove_all(folder);
}

TEST(GeneratedRegistryTest, FontsDirectlyInTheFontsFolderAreListedByFileName) {
  const fs::path dejavu = "/usr/share/fonts/truetype/dejavu";
  if (!fs::exists(dejavu / "DejaVuSans.ttf")) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  ScopedEnv registry("KORVATH_REGISTRY", std::nullopt);
  ScopedEnv fonts_dir("KORVATH_FONTS_DIR", dejavu.string());
  // Generated keys exist under both the NT and the 9x path with the same content, while the
  // fixture file has only the former.
  for (const char* key : {kFontsKey, kFontsKey9x}) {
    auto fonts = ReadKey(key);
    ASSERT_TRUE(fonts) << key;
    const Value* sans = Find(*fonts, "DejaVu Sans (TrueType)");
    ASSERT_NE(sans, nullptr);
    EXPECT_EQ(sans->type, platform::kRegSz);
    EXPECT_EQ(sans->data, std::string("DejaVuSans.ttf\0", 15));
    const Value* bold = Find(*fonts, "DejaVu Sans Bold (TrueType)");
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(bold->data, std::string("DejaVuSans-Bold.ttf\0", 20));
  }
  auto type1 = ReadKey(kType1Key);
  ASSERT_TRUE(type1);  // the key exists even when it lists nothing
  EXPECT_TRUE(type1->empty());
}

// With both folder settings unset the default system folder is used. The font lies in a subfolder
// of it, so its data is the full path, not the bare file name.
TEST(GeneratedRegistryTest, SystemFontFolderListsSubfolderFontsByPath) {
  const fs::path sans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  if (!fs::exists(sans)) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  ScopedEnv registry("KORVATH_REGISTRY", std::nullopt);
  ScopedEnv fonts_dir("KORVATH_FONTS_DIR", std::nullopt);
  ScopedEnv windows_dir("KORVATH_WINDOWS_DIR", std::nullopt);
  auto fonts = ReadKey(kFontsKey);
  ASSERT_TRUE(fonts);
  const Value* value = Find(*fonts, "DejaVu Sans (TrueType)");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->data, sans.string() + '\0');
}

TEST(GeneratedRegistryTest, Type1AndOpenTypeFontsOfTheUrwPackage) {
  const fs::path type1_dir = "/usr/share/fonts/type1/urw-base35";
  if (!fs::exists(type1_dir / "NimbusSans-Regular.t1")) GTEST_SKIP() << "fonts-urw-base35 is not installed";
  ScopedEnv registry("KORVATH_REGISTRY", std::nullopt);
  ScopedEnv fonts_dir("KORVATH_FONTS_DIR", std::nullopt);
  ScopedEnv windows_dir("KORVATH_WINDOWS_DIR", std::nullopt);

  auto type1 = ReadKey(kType1Key);
  ASSERT_TRUE(type1);
  const Value* bold = Find(*type1, "Nimbus Sans Bold");
  ASSERT_NE(bold, nullptr);
  EXPECT_EQ(bold->type, platform::kRegMultiSz);
  // Three parts are expected in fixed order: the T, the metrics file and the outline file.
  const auto parts = SplitMulti(bold->data);
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0], "T");
  EXPECT_EQ(parts[1], (type1_dir / "NimbusSans-Bold.afm").string());
  EXPECT_EQ(parts[2], (type1_dir / "NimbusSans-Bold.t1").string());
  // One NUL ends the last string and the other ends the list.
  EXPECT_EQ(bold->data.substr(bold->data.size() - 2), std::string("\0\0", 2));
  for (const auto& value : *type1) {
    EXPECT_EQ(SplitMulti(value.data).size(), 3u) << value.name;  // never an outline without metrics
  }

  auto fonts = ReadKey(kFontsKey);
  ASSERT_TRUE(fonts);
  const Value* otf = Find(*fonts, "NimbusSans-Bold (OpenType)");  // the file's legacy full name
  ASSERT_NE(otf, nullptr);
  // The NUL is added as a one-character string because appending the literal "\0" would add
  // nothing.
  EXPECT_EQ(otf->data, "/usr/share/fonts/opentype/urw-base35/NimbusSans-Bold.otf" + std::string(1, '\0'));
}

TEST(GeneratedRegistryTest, CollectionListsItsFacesInOneValue) {
  const fs::path dejavu = "/usr/share/fonts/truetype/dejavu";
  if (!fs::exists(dejavu / "DejaVuSans.ttf")) GTEST_SKIP() << "fonts-dejavu-core is not installed";
  const std::string folder = platform_test::MakeTempFolder("collection");
  ASSERT_FALSE(folder.empty());
  ASSERT_TRUE(platform_test::WriteCollection(
      {(dejavu / "DejaVuSans.ttf").string(), (dejavu / "DejaVuSans-Bold.ttf").string()}, folder + "/pair.ttc"));
  // A file that is no font sits beside the collection to show that it gets no value.
  std::ofstream(folder + "/notes.txt") << "not a font\n";
  ScopedEnv registry("KORVATH_REGISTRY", std::nullopt);
  ScopedEnv fonts_dir("KORVATH_FONTS_DIR", folder);
  auto fonts = ReadKey(kFontsKey);
  ASSERT_TRUE(fonts);
  // The two faces of pair.ttc share a single value, whose name joins theirs with an ampersand and
  // carries the suffix once.
  ASSERT_EQ(fonts->size(), 1u);
  EXPECT_EQ((*fonts)[0].name, "DejaVu Sans & DejaVu Sans Bold (TrueType)");
  EXPECT_EQ((*fonts)[0].data, std::string("pair.ttc\0", 9));
  fs::remove_all(folder);
}

}  // namespace
