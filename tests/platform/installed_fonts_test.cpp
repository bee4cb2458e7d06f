// The installed fonts from fontconfig against the FreeType scan of the same folder: every
// font file the scan lists under the system font folder is listed from fontconfig with the
// same registry value (name and data) and the same family, full name and style records.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "platform/codepage.h"
#include "platform/font_enumeration.h"
#include "platform/registry.h"
#include "tests/platform/environment_helper.h"

namespace {

using platform_test::ScopedEnv;

// Reads the font keys and the enumerated faces twice, once with no fonts folder set and once with
// the system folder named explicitly, and compares the two listings. The comparison runs one way:
// what the scan finds must be in the installed listing, which may hold more. Both readings use the
// same code under different environment variables, so the scope of each variable decides which
// source a reading describes.
std::map<std::string, std::string> KeyValues(const char* path) {
  std::map<std::string, std::string> values;
  platform::ScopedRegistryKey key;
  if (key.Open(path) != platform::kRegistryOk) return values;
  uint32_t count = 0;
  platform::RegistryQueryValueCount(key.get(), &count);
  for (uint32_t i = 0; i < count; ++i) {
    char16_t name[512];
    // Both sizes are capacity going in and length coming out, so they are set anew for each value.
    uint32_t units = 512;
    char data[2048];
    uint32_t bytes = sizeof data;
    if (platform::RegistryEnumValueName(key.get(), i, name, &units, nullptr) != platform::kRegistryOk) continue;
    if (platform::RegistryEnumValueData(key.get(), i, data, &bytes, nullptr) != platform::kRegistryOk) continue;
    // Built from the byte count, the string keeps embedded and trailing NULs, so multi-string data
    // is compared whole.
    values[platform::ToUtf8(std::u16string_view(name, units))] = std::string(data, bytes);
  }
  return values;
}

using Face = std::tuple<std::string, std::string, std::string>;  // family, full name, style

std::set<Face> Faces() {
  std::set<Face> faces;
  // Names are gathered first and queried afterwards, so no enumeration starts inside another's
  // callback.
  std::set<std::u16string> families;
  platform::EnumFontFamilies(
      nullptr,
      [](const platform::FontFamilyEntry* e, void* user) -> int32_t {
        static_cast<std::set<std::u16string>*>(user)->insert(e->face_name);
        return 1;
      },
      &families);
  for (const std::u16string& family : families) {
    platform::EnumFontFamilies(
        family.c_str(),
        [](const platform::FontFamilyEntry* e, void* user) -> int32_t {
          static_cast<std::set<Face>*>(user)->insert(
              {platform::ToUtf8(e->face_name), platform::ToUtf8(e->full_name), platform::ToUtf8(e->style)});
          return 1;
        },
        &faces);
  }
  return faces;
}

struct Listing {
  std::map<std::string, std::string> outline, type1;
  std::set<Face> faces;
};

// Reads whatever the environment selects at the moment of the call, so it belongs inside the scope
// of the settings it is meant to see.
Listing Read() {
  return {KeyValues("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts"),
          KeyValues("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Type 1 Installer\\Type 1 Fonts"), Faces()};
}

TEST(InstalledFontsTest, FontconfigListsWhatTheFolderScanFinds) {
  if (!std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) GTEST_SKIP() << "no system fonts";
  ScopedEnv registry("KORVATH_REGISTRY", std::nullopt);
  ScopedEnv windows("KORVATH_WINDOWS_DIR", std::nullopt);
  Listing installed, scanned;
  {
    ScopedEnv fonts("KORVATH_FONTS_DIR", std::nullopt);
    installed = Read();
  }
  {
    ScopedEnv fonts("KORVATH_FONTS_DIR", "/usr/share/fonts/");
    scanned = Read();
  }
  // With an empty scan the loop over its values would check nothing and pass.
  ASSERT_FALSE(scanned.outline.empty());
  EXPECT_TRUE(installed.outline.count("DejaVu Sans (TrueType)"));
  // Indexing with a missing name inserts an empty string, so a font absent from the installed
  // listing shows up as differing data.
  for (const auto& [name, data] : scanned.outline) EXPECT_EQ(installed.outline[name], data) << name;
  for (const auto& [name, data] : scanned.type1) EXPECT_EQ(installed.type1[name], data) << name;
  for (const Face& face : scanned.faces)
    EXPECT_TRUE(installed.faces.count(face)) << std::get<0>(face) << " / " << std::get<1>(face) << " / "
                                             << std::get<2>(face);
}

}  // namespace
