// Where tests find modules, fixtures and the build (set by korvath_glob_tests).
#pragma once

#include <string>

namespace host_test {

// $KORVATH_TEST_PLUGINS: build/test-plugins.
std::string TestPluginsFolder();
// $KORVATH_PLUGINS: build/plugins.
std::string PluginsFolder();
// $KORVATH_BUILD: the build folder.
std::string BuildFolder();
// $KORVATH_SOURCE: the repository's folder.
std::string SourceFolder();
// The test module's file.
std::string TestModulePath();
// A fresh empty folder under the system's temporary folder, for a test's files.
std::string MakeTempFolder(const std::string& stem);

}  // namespace host_test
