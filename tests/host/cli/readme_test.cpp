// The README's example project is the file in examples/, and every command of its "Try it"
// section runs as written from a copy of the repository's folder.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/png_io.h"
#include "tests/host/cli/korvath_runner.h"
#include "tests/support/test_paths.h"

namespace host_test {
namespace {

// Ties the README to the repository in two ways: its first JSON block must equal the example
// project, and its indented korvath command lines must run without failure or warning. The second
// test works in a folder holding a copy of the examples, then opens a frame that those commands
// must have left there.
TEST_F(Korvath, TheReadmeExampleIsTheExampleFile) {
  std::string readme = Slurp(SourceFolder() + "/README.md");
  std::size_t start = readme.find("```json\n");
  ASSERT_NE(start, std::string::npos);
  // Steps over the opening fence, three backticks, "json" and the newline, 8 characters in all;
  // the search for the closing fence would otherwise stop at the opening one.
  start += 8;
  std::size_t end = readme.find("```", start);
  nlohmann::json shown = nlohmann::json::parse(readme.substr(start, end - start));
  nlohmann::json file = nlohmann::json::parse(Slurp(SourceFolder() + "/examples/glintara_title.json"));
  // Parsed values are compared, so spacing and the order of keys may differ.
  EXPECT_EQ(shown, file);
}

TEST_F(Korvath, EveryReadmeCommandRunsAsWritten) {
  std::filesystem::copy(SourceFolder() + "/examples", dir_ + "/examples", std::filesystem::copy_options::recursive);
  std::filesystem::create_directories(dir_ + "/build/host/cli");
  std::filesystem::create_symlink(BuildFolder() + "/host/cli/korvath", dir_ + "/build/host/cli/korvath");
  std::istringstream readme(Slurp(SourceFolder() + "/README.md"));
  const std::string prefix = "    build/host/cli/korvath ";
  int commands = 0;
  for (std::string line; std::getline(readme, line);) {
    // A match at position 0 is required, so a mention of the command inside a sentence is not run.
    if (line.rfind(prefix, 0) != 0) continue;
    SCOPED_TRACE(line);
    Outcome r = RunKorvath("--plugins '" + PluginsFolder() + "' " + line.substr(prefix.size()));
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.find("warning"), std::string::npos) << r.err;
    ++commands;
  }
  // Without a minimum, a README whose indentation changed would match no line and pass.
  EXPECT_GE(commands, 5);
  // The example shows its text.
  std::string error;
  auto frame = host::ReadPng(dir_ + "/out/title/title_0030.png", &error);
  ASSERT_TRUE(frame) << error;
  // Counts pixels whose red is above 200; more than 200 of them are taken as visible text.
  long ink = 0;
  for (A_long y = 0; y < frame->Height(); ++y)
    for (A_long x = 0; x < frame->Width(); ++x) ink += frame->At<PF_Pixel>(x, y).red > 200;
  EXPECT_GT(ink, 200);
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/out/title/title_0059.png"));
}

}  // namespace
}  // namespace host_test
