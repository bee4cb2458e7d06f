// Loading modules: the descriptor, the entry point, refusals with clear messages.
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/module.h"
#include "tests/support/host_fixture.h"
#include "tests/support/test_paths.h"

namespace host_test {
namespace {

using ::testing::HasSubstr;

// Loads module files one by one and by folder, and checks the descriptor, the entry point and the
// text of each refusal. The bad modules sit in a folder of their own, so a scan of the good folder
// can be expected to give no errors and a scan of the bad one no modules. The last fixture starts
// the test module twice to compare a first load with a repeated one.
std::string RefusedFolder() { return BuildFolder() + "/test-plugins-refused"; }

TEST(ModuleLoading, ReadsTheDescriptorAndFindsTheEntry) {
  std::string error;
  auto m = host::Module::Load(TestModulePath(), &error);
  ASSERT_TRUE(m) << error;
  const host::Descriptor& d = m->Desc();
  EXPECT_EQ(d.kind, "eFKT");
  EXPECT_EQ(d.name, "Korvath Test Module");
  EXPECT_EQ(d.match_name, "Korvath Test Module");
  EXPECT_EQ(d.category, "Korvath");
  EXPECT_EQ(d.entry_point, "PluginEntry");
  EXPECT_EQ(d.version, PF_Version(1, 0, 0, PF_Stage_RELEASE, 0));
  EXPECT_EQ(d.global_out_flags, 0x7008236u);
  EXPECT_NE(m->Entry(), nullptr);
  EXPECT_NE(m->Handle(), nullptr);
}

TEST(ModuleLoading, RefusesModulesWithAClearMessage) {
  struct Case {
    const char* file;
    const char* message;
  } cases[] = {
      {"no_descriptor.aex", "refused: the module has no descriptor"},
      {"no_entry.aex", "refused: the module has no entry point \"PluginEntry\""},
      {"bad_magic.aex", "refused: the descriptor is damaged"},
  };
  for (const Case& c : cases) {
    std::string error;
    std::string path = RefusedFolder() + "/" + c.file;
    EXPECT_FALSE(host::Module::Load(path, &error)) << path;
    EXPECT_THAT(error, HasSubstr(c.message)) << path;
    // The message must name the file as well as the reason, since a folder scan collects many of
    // them.
    EXPECT_THAT(error, HasSubstr(path));
  }
}

TEST(ModuleLoading, RefusesAFileThatIsNotAModule) {
  std::string dir = MakeTempFolder("notmodule");
  std::string path = dir + "/Text.aex";
  // The temporary stream closes at the end of this statement, so the text is on disk before Load
  // opens the file.
  std::ofstream(path) << "not a shared object";
  std::string error;
  EXPECT_FALSE(host::Module::Load(path, &error));
  EXPECT_THAT(error, HasSubstr("cannot load the module"));
  std::filesystem::remove_all(dir);
}

TEST(ModuleLoading, ScanLoadsGoodModulesAndReportsTheRest) {
  host::ScanResult good = host::ScanFolder(TestPluginsFolder());
  EXPECT_TRUE(good.errors.empty());
  int found = 0;
  // Adds 1 for a matching name and 0 otherwise, so other modules in the folder do not disturb the
  // count.
  for (const auto& m : good.modules) found += m->Desc().match_name == "Korvath Test Module";
  EXPECT_EQ(found, 1);

  host::ScanResult refused = host::ScanFolder(RefusedFolder());
  EXPECT_TRUE(refused.modules.empty());
  // One error for each file in the table of refused modules above; a new file in that folder
  // changes this number.
  EXPECT_EQ(refused.errors.size(), 3u);

  host::ScanResult missing = host::ScanFolder("/nonexistent/korvath");
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_THAT(missing.errors[0], HasSubstr("no such plug-ins folder"));
}

TEST(ModuleLoading, FormatsVersionWords) {
  // The word packs its parts by shifts: 2 << 19, 3 << 15, 4 << 11 and stage 3 << 9 add up to
  // 0x11A600, with build 0 in the low bits.
  EXPECT_EQ(host::FormatVersion(0x11A600), "2.3.4 release 0");
  EXPECT_EQ(host::FormatVersion(0x90E00), "1.2.1 release 0");
  EXPECT_EQ(host::FormatVersion(0x99600), "1.3.2 release 0");
}

// A reloaded module starts with fresh statics, so another host identity can be played.
class ModuleReload : public HostTest {};
TEST_F(ModuleReload, EachLoadRunsItsOwnGlobalSetup) {
  // The second round is the real check: setup has to run again after the first effect was shut
  // down and released.
  for (int k = 0; k < 2; ++k) {
    auto effect = StartTestModule();
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->GlobalSetupDone());
    effect->Shutdown();
  }
}

}  // namespace
}  // namespace host_test
