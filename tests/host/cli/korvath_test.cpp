// The korvath program: list, info, render and demo of the test module, exit codes, messages.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/png_io.h"
#include "tests/host/test_module/test_module_layout.h"
#include "tests/host/cli/korvath_runner.h"
#include "tests/support/test_paths.h"

namespace host_test {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// Drives the korvath program from the command line and checks its exit codes, printed text, JSON
// and the PNG files it writes. The Korvath fixture gives a test an empty folder, and relative
// paths in the arguments are resolved there. Most tests use the test module, whose Mode parameter
// makes it warn or fail on request; the others take shipped modules for text conversion and
// parallel jobs. Exit codes are checked before output is parsed or files are read, with the error
// text attached, so a failed run explains itself.
TEST_F(Korvath, ListsTheTestModule) {
  Outcome r = Test("list");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("Korvath Test Module"));
  EXPECT_THAT(r.out, HasSubstr("0x7008236"));
  r = Test("list --json");
  ASSERT_EQ(r.code, 0) << r.err;
  json j = json::parse(r.out);
  // Looked up by match name, so the order of the list and other modules in the folder do not
  // matter.
  auto it = std::find_if(j.begin(), j.end(), [](const json& m) { return m["match_name"] == "Korvath Test Module"; });
  ASSERT_NE(it, j.end());
  EXPECT_EQ((*it)["category"], "Korvath");
  EXPECT_EQ((*it)["entry_point"], "PluginEntry");
  EXPECT_EQ((*it)["version_text"], "1.0.0 release 0");
  EXPECT_EQ((*it)["global_out_flags"], 0x7008236);
}

TEST_F(Korvath, InfoShowsEveryDeclaredParameter) {
  Outcome r = Test("info 'Korvath Test Module' --json");
  ASSERT_EQ(r.code, 0) << r.err;
  json j = json::parse(r.out);
  EXPECT_EQ(j["about"], "Korvath Test Module, the host's own test double.");
  EXPECT_EQ(j["num_params"], test_module::kNumParams);
  const json& p = j["params"];
  // Asserted before the array is indexed by the module's constants, because reading past the end
  // of a const JSON array is undefined.
  ASSERT_EQ(p.size(), static_cast<std::size_t>(test_module::kNumParams));
  EXPECT_EQ(p[0]["kind"], "layer");
  EXPECT_EQ(p[test_module::kMode]["items"].size(), 9u);
  EXPECT_EQ(p[test_module::kMode]["names"], "Copy|Leak a handle|Fail|Warn|History|Abort|Handles|Platform data|Host worlds");
  EXPECT_EQ(p[test_module::kAmount]["valid_max"], 100);
  // Fixed-point defaults are passed through unconverted: 32768 / 65536 is 0.5 for the mix, and the
  // centre's 50 << 16 is 3276800, which means 50.
  EXPECT_EQ(p[test_module::kMix]["dephault"], 32768) << "numbers as declared (16.16)";
  EXPECT_EQ(p[test_module::kInvert]["label"], "Invert the colours");
  // The kept name is cut at 31 characters, which is exactly the length of the one in the text
  // listing further down.
  EXPECT_EQ(p[test_module::kLongName]["name"], test_module::kLongNameKept);
  EXPECT_EQ(p[test_module::kLongName]["id"], 117);
  EXPECT_EQ(p[test_module::kCenter]["x_dephault"], 50 << 16);
  EXPECT_EQ(j["host"]["id"], "KRVH");

  r = Test("info 'Korvath Test Module' --host KeyG --api 11.0 --json");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(json::parse(r.out)["host"]["api"], "11.0");

  r = Test("info 'Korvath Test Module'");
  ASSERT_EQ(r.code, 0);
  EXPECT_THAT(r.out, HasSubstr("17  #117  slider  \"A Name That Is Longer Than 31 C\""));
  EXPECT_THAT(r.out, HasSubstr("items: 1=\"One\" 2=\"Two\" 3=\"Three\""));
}

// Module text is Windows-1252: a popup item holding the byte 0xB0 is shown as UTF-8 "°",
// and the JSON stays valid.
TEST_F(Korvath, InfoShowsModuleTextAsUtf8) {
  Outcome r = RunKorvath("--plugins '" + PluginsFolder() + "' info Bendwick --json");
  ASSERT_EQ(r.code, 0) << r.err;
  // dump() leaves characters outside ASCII unescaped by default, so the two UTF-8 bytes of U+00B0
  // can be searched for directly. The parse before it would throw on text that is not valid UTF-8.
  const std::string dump = json::parse(r.out)["params"].dump();
  EXPECT_THAT(dump, HasSubstr("\xC2\xB0")) << dump;
  r = RunKorvath("--plugins '" + PluginsFolder() + "' info Bendwick");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("\xC2\xB0"));
}

TEST_F(Korvath, RendersAProjectToPng) {
  std::ofstream(dir_ + "/p.json") << R"({
    "comp": {"width": 50, "height": 40, "frame_rate": 10, "depth": 16},
    "effect": {"match_name": "Korvath Test Module", "params": {"Center": [5, 6]}}
  })";
  // The range includes both ends. In the file names the spaces of the effect's name become
  // underscores and the frame is padded to four digits, so frame 2 is
  // Korvath_Test_Module_0002.png. The quotes keep the shell away from the braces.
  Outcome r = Test("render p.json --frames 2-3 --out 'frames/{name}_{frame}.png'");
  ASSERT_EQ(r.code, 0) << r.err;
  for (const char* f : {"frames/Korvath_Test_Module_0002.png", "frames/Korvath_Test_Module_0003.png"}) {
    std::string error;
    auto w = host::ReadPng(dir_ + "/" + f, &error);
    ASSERT_TRUE(w) << error;
    EXPECT_EQ(w->Width(), 50);
    // The comp's depth of 16 has to survive into the file; the pixel below is then read in 16-bit
    // terms, where 32768 is a full channel.
    EXPECT_TRUE(w->Deep());
    EXPECT_EQ(w->At<PF_Pixel16>(5, 6).red, 32768) << "the marker of Tint at Center";
  }
}

// Frames rendered on several instances at once are the files of a serial run, byte for byte:
// a text effect, a grid generator and an image tool, and a project whose dialog answers every
// job's instance plays at its set-up.
TEST_F(Korvath, JobsWriteTheSameFilesAsOneJob) {
  const std::string titled = SourceFolder() + "/examples/glintara_title.json";
  // The target may be an effect's name or the path of a project file, and both go through the same
  // command.
  for (const std::string& effect : std::vector<std::string>{"Velmora Glintara", "Zarn Streakon", "Zarn Gradient", titled}) {
    SCOPED_TRACE(effect);
    // The job count also names the output folder, which keeps the two runs apart for the
    // comparison.
    for (const char* jobs : {"1", "4"}) {
      Outcome r = RunKorvath("--plugins '" + PluginsFolder() + "' render '" + effect +
                             "' --size 160x120 --frames 0-6 --jobs " + jobs + " --out 'j" + jobs + "/{frame}.png'");
      ASSERT_EQ(r.code, 0) << r.err;
    }
    for (int f = 0; f <= 6; ++f) {
      // Three zeros and one digit make up the four-digit frame number, which works for frames 0 to
      // 9 only.
      std::string name = "/000" + std::to_string(f) + ".png";
      std::string serial = Slurp(dir_ + "/j1" + name);
      // Slurp returns an empty string for a missing file, so without this check two missing frames
      // would count as equal.
      EXPECT_FALSE(serial.empty()) << name;
      EXPECT_EQ(serial, Slurp(dir_ + "/j4" + name)) << name;
    }
    // Cleared so that frames of this effect cannot stand in for frames the next one failed to
    // write.
    std::filesystem::remove_all(dir_ + "/j1");
    std::filesystem::remove_all(dir_ + "/j4");
  }
}

// A module whose frames depend on the renders before them (here it counts them into a pixel)
// is rendered on one instance in order, whatever --jobs asks.
TEST_F(Korvath, AModuleWithFramesInOrderRendersOnOneInstance) {
  Outcome r = RunKorvath("--plugins '" + TestPluginsFolder() + "' render 'Korvath Test Module' --size 20x10 --frames 0-5 "
                         "--jobs 4 --out 'f/{frame}.png'",
                         "frames_in_order");
  ASSERT_EQ(r.code, 0) << r.err;
  // The change from the requested 4 jobs is reported to the user, but it is no error.
  EXPECT_THAT(r.err, HasSubstr("renders its frames in order"));
  for (int f = 0; f <= 5; ++f) {
    std::string error;
    auto w = host::ReadPng(dir_ + "/f/000" + std::to_string(f) + ".png", &error);
    ASSERT_TRUE(w) << error;
    // The first render writes 1, so frame 0 holds 1 and frame 5 holds 6. Frames shared out over
    // several instances, or rendered out of order, would break the sequence.
    EXPECT_EQ(w->At<PF_Pixel>(0, 0).red, f + 1) << "frame " << f;
  }
}

TEST_F(Korvath, RendersAnEffectWithSettingsAndSavesTheProject) {
  Outcome r = Test("render 'Korvath Test Module' --size 30x20 --set Amount=42 --set Mode=Warn --set 'Tint=[0,255,0]' "
               "--time 0.5 --out one.png --save saved.json");
  ASSERT_EQ(r.code, 0) << r.err;
  // The module's warning is passed on, yet the run still succeeds and writes its frame.
  EXPECT_THAT(r.err, HasSubstr("warning: Korvath Test Module (RENDER): A warning from the test module."));
  std::string error;
  auto w = host::ReadPng(dir_ + "/one.png", &error);
  ASSERT_TRUE(w) << error;
  EXPECT_EQ(w->Width(), 30);
  json saved = json::parse(Slurp(dir_ + "/saved.json"));
  // Compared as a number: the text given to --set must be saved as 42, not as the string "42".
  EXPECT_EQ(saved["effect"]["params"]["Amount"], 42);
  EXPECT_EQ(saved["comp"]["width"], 30);
  // The instance's stored bytes are saved along with the parameters, so the second render below
  // has to take both back in.
  EXPECT_TRUE(saved["effect"].contains("sequence_data"));
  // The saved project renders again.
  r = Test("render saved.json --frames 0 --out again.png");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/again.png"));
}

TEST_F(Korvath, ARenderErrorPrintsTheModulesMessageAndWritesNoFrame) {
  Outcome r = Test("render 'Korvath Test Module' --set Mode=Fail --frames 0 --out fail.png");
  EXPECT_EQ(r.code, 1);
  EXPECT_THAT(r.err, HasSubstr("Render failed on purpose."));
  // The failure must come before the file is created, or a reader could take an unfinished picture
  // for a result.
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/fail.png"));
}

TEST_F(Korvath, ExitCodesForBadUsageAndBadProjects) {
  struct Case {
    std::string args;
    // 2 for a command line or project that cannot be used, 1 when the request is well formed but
    // no effect has that name.
    int code;
    const char* message;
  } cases[] = {
      {"render", 2, "target"},
      {"frobnicate", 2, ""},
      {"render 'Korvath Test Module' --frames 5-2", 2, "--frames"},
      {"render 'Korvath Test Module' --time -1", 2, "--time"},
      {"render 'Korvath Test Module' --set Nope=1", 2, "no parameter \"Nope\""},
      {"render 'Korvath Test Module' --depth 12", 2, ""},
      {"info 'Korvath Test Module' --api twelve", 2, "--api"},
      {"render missing.json", 2, "cannot open the project file"},
      {"render bad.json", 2, "comp.frame_rate: must be > 0"},
      {"info 'No Such Effect'", 1, "no effect \"No Such Effect\""},
  };
  // Written before the loop for the row that renders it. missing.json is left out on purpose, as
  // its row needs a file that is not there.
  std::ofstream(dir_ + "/bad.json") << R"({"comp": {"frame_rate": 0}, "effect": {"match_name": "Korvath Test Module"}})";
  for (const Case& c : cases) {
    Outcome r = Test(c.args);
    EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.err;
    EXPECT_THAT(r.err, HasSubstr(c.message)) << c.args;
  }
}

TEST_F(Korvath, DemoWithNoModulesSaysSo) {
  std::filesystem::create_directories(dir_ + "/empty");
  Outcome r = RunKorvath("--plugins empty demo --out demo");
  // Finding nothing to demonstrate is an answer, not an error.
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("no effect modules"));
}

TEST_F(Korvath, DemoRendersEachModuleAndAContactSheet) {
  std::filesystem::create_directories(dir_ + "/mods");
  // Copied into a folder of its own, so the demo finds this module alone and the first cell of the
  // sheet belongs to it.
  std::filesystem::copy_file(TestPluginsFolder() + "/KorvathTestModule.aex", dir_ + "/mods/KorvathTestModule.aex");
  Outcome r = RunKorvath("--plugins mods demo --out demo");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/demo/Korvath_Test_Module.png"));
  std::string error;
  auto sheet = host::ReadPng(dir_ + "/demo/contact_sheet.png", &error);
  ASSERT_TRUE(sheet) << error;
  EXPECT_GT(sheet->Width(), 240);
  // The label under the tile (8 + 180 pixels down, 18 high): light text on the dark ground.
  ASSERT_GE(sheet->Height(), 8 + 180 + 18);
  // Counts light pixels in the strip under the tile, x from 8 to 247 and y from 188 to 205. Red is
  // enough to tell light text from the dark ground. The height asserted above, 206, keeps the last
  // row inside the picture.
  long ink = 0;
  for (A_long y = 8 + 180; y < 8 + 180 + 18; ++y)
    for (A_long x = 8; x < 8 + 240; ++x) ink += sheet->At<PF_Pixel>(x, y).red > 150;
  EXPECT_GT(ink, 30) << "the cell is labelled with the effect's name";
}

}  // namespace
}  // namespace host_test
