// Test paths from the environment.
#include "tests/support/test_paths.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace host_test {
namespace {
std::string Env(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  // A variable that is set but empty counts as unset: an empty KORVATH_BUILD still gives "build".
  return v && *v ? v : fallback;
}
}  // namespace

std::string TestPluginsFolder() { return Env("KORVATH_TEST_PLUGINS", "build/test-plugins"); }
std::string PluginsFolder() { return Env("KORVATH_PLUGINS", "build/plugins"); }
std::string BuildFolder() { return Env("KORVATH_BUILD", "build"); }
std::string SourceFolder() { return Env("KORVATH_SOURCE", "."); }
std::string TestModulePath() { return TestPluginsFolder() + "/KorvathTestModule.aex"; }

std::string MakeTempFolder(const std::string& stem) {
  static std::atomic<int> counter{0};
  // The process id separates test processes running side by side, the counter calls within one:
  // stem "a" in process 41 gives korvath-a-41-0, then korvath-a-41-1.
  std::filesystem::path p = std::filesystem::temp_directory_path() /
                            ("korvath-" + stem + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  // Process ids are reused, so a folder of this name may remain from an earlier run.
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p.string();
}

}  // namespace host_test
