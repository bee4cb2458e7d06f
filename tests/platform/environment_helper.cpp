// Test helpers: scoped environment variables, fixture and temporary folders.
#include "tests/platform/environment_helper.h"

#include <cstdlib>
#include <filesystem>

namespace platform_test {

ScopedEnv::ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
  if (const char* old = std::getenv(name)) old_ = old;
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

ScopedEnv::~ScopedEnv() {
  if (old_) {
    setenv(name_.c_str(), old_->c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
}

std::string FixturesFolder() {
  const char* folder = std::getenv("KORVATH_FIXTURES");
  // Without the setting: tests/fixtures beside this file's folder (the build names sources
  // by absolute path).
  std::string out = folder != nullptr && *folder != '\0'
                        ? std::string(folder)
                        : (std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures").string();
  if (!out.empty() && out.back() != '/') out += '/';
  return out;
}

std::string MakeTempFolder(const std::string& tag) {
  namespace fs = std::filesystem;
  std::string pattern = (fs::temp_directory_path() / ("korvath-" + tag + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

}  // namespace platform_test
