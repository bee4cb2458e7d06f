// The korvath runner fixture.
#include "tests/host/cli/korvath_runner.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/host/test_module/test_module_layout.h"
#include "tests/support/test_paths.h"

namespace host_test {

// Gives a test its own folder, runs korvath there through the shell and hands back what it
// printed. RunKorvath sends both streams to files in dir_ and reads them with Slurp, which returns
// an empty string for a file it cannot open. Test and Shipped differ only in the plug-ins folder.
std::string Slurp(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void Korvath::SetUp() { dir_ = MakeTempFolder("cli"); }
void Korvath::TearDown() { std::filesystem::remove_all(dir_); }

Outcome Korvath::RunKorvath(const std::string& args, const std::string& quirks) {
  std::string program = BuildFolder() + "/host/cli/korvath";
  // Placed directly before the program, the assignment holds for that one command and leaves the
  // test's own environment alone.
  std::string env = quirks.empty() ? "" : std::string(test_module::kQuirksVariable) + "='" + quirks + "' ";
  std::string cmd = "cd '" + dir_ + "' && " + env + "'" + program + "' " + args + " >'" + dir_ + "/stdout' 2>'" + dir_ + "/stderr'";
  int status = std::system(cmd.c_str());
  Outcome r;
  // -1 when the shell did not exit normally, a value no exit status can have.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = Slurp(dir_ + "/stdout");
  r.err = Slurp(dir_ + "/stderr");
  return r;
}

Outcome Korvath::Test(const std::string& args) { return RunKorvath("--plugins '" + TestPluginsFolder() + "' " + args); }
Outcome Korvath::Shipped(const std::string& args) { return RunKorvath("--plugins '" + PluginsFolder() + "' " + args); }

void Korvath::Write(const std::string& name, const std::string& text) {
  std::filesystem::path p = std::filesystem::path(dir_) / name;
  std::filesystem::create_directories(p.parent_path());
  // The temporary stream closes at the end of the statement, so the file is complete before a run
  // reads it.
  std::ofstream(p) << text;
}

}  // namespace host_test
