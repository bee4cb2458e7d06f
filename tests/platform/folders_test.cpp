// Folder settings: defaults, the Windows folder's Fonts subfolder, explicit settings.
#include "platform/folders.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/platform/environment_helper.h"

namespace {

using platform_test::ScopedEnv;

// Checks the two folder queries through small wrappers that cut the result to the returned count,
// while scoped environment variables steer what the queries answer. Each table row sets both
// variables for one loop pass and restores them at its end, so a row never sees the settings of
// the one before it.
std::string Windows() {
  char buffer[300];
  uint32_t n = platform::WindowsFolder(buffer, sizeof buffer);
  return std::string(buffer, n);
}

std::string Fonts() {
  char buffer[300];
  uint32_t n = platform::FontsFolder(buffer, sizeof buffer);
  return std::string(buffer, n);
}

TEST(FoldersTest, SettingsAndDefaults) {
  struct Case {
    std::optional<std::string> windows;
    std::optional<std::string> fonts;
    std::string expected_windows;
    std::string expected_fonts;
  };
  // In the third row the explicit fonts setting wins over the Windows folder, and its doubled
  // trailing slash comes back as one.
  const Case cases[] = {
      {std::nullopt, std::nullopt, "/usr/share", "/usr/share/fonts/"},
      {"/opt/win", std::nullopt, "/opt/win", "/opt/win/Fonts/"},
      {"/opt/win", "/srv/fonts//", "/opt/win", "/srv/fonts/"},
      {"", std::nullopt, "", "/usr/share/fonts/"},  // no Windows folder at all
      {std::nullopt, "/srv/f", "/usr/share", "/srv/f/"},
  };
  for (const auto& c : cases) {
    ScopedEnv windows("KORVATH_WINDOWS_DIR", c.windows);
    ScopedEnv fonts("KORVATH_FONTS_DIR", c.fonts);
    EXPECT_EQ(Windows(), c.expected_windows);
    EXPECT_EQ(Fonts(), c.expected_fonts);
  }
}

// A path that fits returns its length without the NUL, as the wrappers rely on; one that does not
// returns the size to provide, here 11 + 1.
TEST(FoldersTest, SmallBufferGetsTheSizeNeeded) {
  ScopedEnv fonts("KORVATH_FONTS_DIR", "/srv/fonts");
  char buffer[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(platform::FontsFolder(buffer, sizeof buffer), 12u);  // "/srv/fonts/" and its NUL
  EXPECT_EQ(buffer[0], 'x');
  EXPECT_EQ(platform::FontsFolder(nullptr, 0), 12u);
}

}  // namespace
