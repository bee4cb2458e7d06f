// Where korvath render writes: the output-name forms, the frames it renders by default, and
// what it says at the end.
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/host/cli/korvath_runner.h"

namespace host_test {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// Renders one small project with many forms of output name and checks the exit code, the files
// that appear and the message. All rows share one folder, so each writes under its own letter and
// cannot pass on a file left by an earlier row. A last run without a frame range checks the
// default range and the exact closing line.
TEST_F(Korvath, OutputNamePatterns) {
  // The comp: 10 frames a second for 0.3 s, so frames 0-2.
  Write("p.json", R"({"comp": {"width": 8, "height": 6, "frame_rate": 10, "duration": 0.3},
                      "effect": {"match_name": "Korvath Test Module"}})");
  struct Case {
    std::string args;
    int code;
    // Empty for rows that are refused with code 2.
    std::vector<std::string> files;  // written, relative to the run's folder
    std::string message;
  } cases[] = {
      {"-o 'a/{name}_{frame}.png' --frames 1-2", 0, {"a/Korvath_Test_Module_0001.png", "a/Korvath_Test_Module_0002.png"}, ""},
      {"-o 'b/f_{frame:2}.png' --frames 1", 0, {"b/f_01.png"}, ""},
      {"--out 'c/f_%04d.png' --frames 2", 0, {"c/f_0002.png"}, ""},
      {"-o 'd/f_%d.png' --frames 2", 0, {"d/f_2.png"}, ""},
      {"-o 'e/f_###.png' --frames 2", 0, {"e/f_002.png"}, ""},
      {"-o 'g/all_####.png'", 0, {"g/all_0000.png", "g/all_0001.png", "g/all_0002.png"}, "wrote 3 frames"},
      {"-o 'h/one.png' --time 0.1", 0, {"h/one.png"}, "wrote 1 frame (h/one.png)"},
      {"-o 'i/same.png'", 2, {}, "has no frame number"},
      {"-o 'j/same.png' --frames 0-1", 2, {}, "would overwrite one file"},
      {"-o 'k/{frames}.png' --frames 0", 2, {}, "unknown field \"{frames}\""},
      {"-o 'l/%s.png' --frames 0", 2, {}, "starts no frame field"},
      {"-o 'm/f_{frame}.png' --frames 2-4", 0, {"m/f_0004.png"}, "goes past the comp's end (its frames are 0-2)"},
  };
  // The --time row picks frame 1, since 0.1 s at 10 frames a second is one frame in. The last row
  // asks for frames 2-4 of a comp that ends at 2: it still succeeds and writes frame 4, with a
  // message.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Outcome r = Test("render p.json " + c.args);
    EXPECT_EQ(r.code, c.code) << r.err;
    for (const std::string& f : c.files) EXPECT_TRUE(std::filesystem::exists(dir_ + "/" + f)) << f;
    // Both streams are joined, so a row need not say which one carries its message.
    EXPECT_THAT(r.out + r.err, HasSubstr(c.message));
  }
  Outcome r = Test("render p.json -o 'n/f_{frame}.png'");
  // The whole of the output must match, so nothing else may be printed there; the time taken
  // varies and is matched by a pattern.
  EXPECT_THAT(r.out, MatchesRegex("korvath: wrote 3 frames \\(n/f_0000.png \\.\\.\\. n/f_0002.png\\) in [0-9.]+ s\n"));
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/n/f_0003.png")) << "the whole comp and no more";
}

}  // namespace
}  // namespace host_test
