// Font-family enumeration: one entry per family, its styles by name, and agreement of the
// full names with the registry's value names.
#include "platform/font_enumeration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/registry.h"
#include "tests/platform/environment_helper.h"

namespace {

namespace fs = std::filesystem;
using platform_test::ScopedEnv;

// Runs the family enumeration through a callback that copies what it is given into UTF-8 entries,
// then compares these with known fonts and with the registry. Enumerating without a name gives one
// entry per family, and enumerating with a family's name gives its styles, so the tests feed the
// first result into the second call. The environment variables must be in place before either
// source is read, since they decide which fonts are found.
struct Entry {
  std::string family, full_name, style;
};

std::vector<Entry> Enumerate(const char16_t* face_name, size_t stop_after = 0) {
  struct State {
    std::vector<Entry> entries;
    size_t stop_after;
  } state{{}, stop_after};
  // The lambda captures nothing, as it is passed as a plain procedure; its state travels through
  // the user pointer and outlives the call.
  platform::EnumFontFamilies(
      face_name,
      [](const platform::FontFamilyEntry* e, void* user) -> int32_t {
        auto* s = static_cast<State*>(user);
        s->entries.push_back(Entry{platform::ToUtf8(e->face_name), platform::ToUtf8(e->full_name),
                                   platform::ToUtf8(e->style)});
        // Returning 0 ends the enumeration. With stop_after 1, the first push makes the size 1, 1
        // < 1 fails and it stops; 0 means no limit.
        return s->stop_after == 0 || s->entries.size() < s->stop_after ? 1 : 0;
      },
      &state);
  return state.entries;
}

// A key that does not open gives an empty set, which callers have to tell apart from agreement
// themselves.
std::set<std::string> RegistryNames() {
  std::set<std::string> names;
  platform::ScopedRegistryKey key;
  if (key.Open("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts") != platform::kRegistryOk) return names;
  uint32_t count = 0;
  platform::RegistryQueryValueCount(key.get(), &count);
  for (uint32_t i = 0; i < count; ++i) {
    char16_t name[260];
    uint32_t units = 260;
    if (platform::RegistryEnumValueName(key.get(), i, name, &units, nullptr) == platform::kRegistryOk) {
      names.insert(platform::ToUtf8(std::u16string_view(name, units)));
    }
  }
  return names;
}

class DejaVuEnumerationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")) GTEST_SKIP() << "no DejaVu fonts";
  }
  // As members, both settings are made before SetUp and the test body run, and are undone after
  // them.
  ScopedEnv registry_{"KORVATH_REGISTRY", std::nullopt};
  ScopedEnv fonts_{"KORVATH_FONTS_DIR", "/usr/share/fonts/truetype/dejavu"};
};

TEST_F(DejaVuEnumerationTest, OneEntryPerFamilyThenItsStyles) {
  const auto families = Enumerate(nullptr);
  std::set<std::string> seen;
  // insert reports false for a name already present, so a family listed twice fails here.
  for (const auto& e : families) EXPECT_TRUE(seen.insert(e.family).second) << e.family;
  EXPECT_TRUE(seen.count("DejaVu Sans"));
  EXPECT_TRUE(seen.count("DejaVu Sans Mono"));
  EXPECT_EQ(Enumerate(u"").size(), families.size());

  const auto styles = Enumerate(u"dejavu sans");  // face names match without case
  std::set<std::string> style_names;
  for (const auto& e : styles) {
    EXPECT_EQ(e.family, "DejaVu Sans");
    style_names.insert(e.style);
  }
  EXPECT_TRUE(style_names.count("Book"));
  EXPECT_TRUE(style_names.count("Bold"));
  EXPECT_TRUE(style_names.count("Bold Oblique"));
  EXPECT_TRUE(Enumerate(u"No Such Family").empty());
  EXPECT_EQ(Enumerate(u"DejaVu Sans", 1).size(), 1u);  // the procedure stops it
}

TEST_F(DejaVuEnumerationTest, FullNamesAreTheRegistryValueNames) {
  const std::set<std::string> names = RegistryNames();
  ASSERT_FALSE(names.empty());
  size_t entries = 0;
  for (const auto& family : Enumerate(nullptr)) {
    // The temporary UTF-16 name lives until Enumerate has returned, and the entries own their
    // strings.
    for (const auto& e : Enumerate(platform::FromUtf8(family.family).c_str())) {
      ++entries;
      EXPECT_TRUE(names.count(e.full_name + " (TrueType)")) << e.full_name;
    }
  }
  // The lookups above only prove that entries have values; the equal count catches a value left
  // without an entry.
  EXPECT_EQ(entries, names.size());  // and every value has its entry
}

TEST(FileEnumerationTest, RegistryFileGivesTheFamilies) {
  ScopedEnv registry("KORVATH_REGISTRY", platform_test::FixturesFolder() + "registry/fonts.registry");
  const auto families = Enumerate(nullptr);
  ASSERT_EQ(families.size(), 2u);
  EXPECT_EQ(families[0].family, "DejaVu Sans");
  EXPECT_EQ(families[1].family, "Nimbus Sans");
  const auto styles = Enumerate(u"DejaVu Sans");
  ASSERT_EQ(styles.size(), 2u);
  EXPECT_EQ(styles[1].full_name, "DejaVu Sans Bold");
  EXPECT_EQ(styles[1].style, "Bold");
  EXPECT_EQ(platform::EnumFontFamilies(nullptr, nullptr, nullptr), 0);
}

}  // namespace
