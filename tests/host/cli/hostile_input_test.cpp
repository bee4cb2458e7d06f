// What users and other programs hand the korvath program that it cannot take: each case ends
// in its exit code and a message that names the problem, with nothing left outstanding.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "host/png_io.h"
#include "tests/host/cli/korvath_runner.h"

namespace host_test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Hands the korvath program broken projects, images and dialog answers, and checks its exit code
// and messages. The helpers build the input as text or bytes: Nested and TestProject assemble
// JSON, while PngClaiming alters the size in a real PNG and uses Crc32 to make the header's
// checksum match again, so that the size is what gets refused. A test writes its files into dir_
// first and then runs the program there, through Test for the test module or Shipped for the
// shipped ones. Exit code 2 stands for input that cannot be used, 1 for a failed render or a
// missing font.
std::uint32_t Crc32(const unsigned char* p, std::size_t n) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    // One round for each bit of the byte, lowest bit first. 0u - (c & 1u) is all ones when the low
    // bit is set and zero otherwise, so the polynomial is mixed in only for a set bit, without a
    // branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// A small PNG whose header claims width × height pixels (the data stays that of 2 × 2).
std::string PngClaiming(const std::string& folder, std::uint32_t width, std::uint32_t height) {
  host::World w;
  w.Allocate(2, 2, false, true);
  // The scratch file stays in the folder and the next call overwrites it; callers use the returned
  // bytes.
  std::string path = folder + "/claims.png", error;
  EXPECT_TRUE(host::WritePng(w, path, &error)) << error;
  std::string bytes = Slurp(path);
  // Signature (8), IHDR length (4), "IHDR" (4), width, height, 5 more bytes, then its CRC.
  auto put = [&](std::size_t at, std::uint32_t v) {
    // Most significant byte first, as PNG stores its integers: 60000 is 0xEA60 and becomes 00 00
    // EA 60.
    for (int k = 0; k < 4; ++k) bytes[at + k] = static_cast<char>(v >> (24 - 8 * k));
  };
  // The offsets follow from the layout above: the width is at 8 + 4 + 4 = 16, the height at 20,
  // and the checksum at 24 + 5 = 29.
  put(16, width);
  put(20, height);
  // Has to come after both sizes, because the checksum covers them. It runs over the 4 type bytes
  // and the 13 data bytes, 17 from offset 12, and leaves out the length field.
  put(29, Crc32(reinterpret_cast<const unsigned char*>(bytes.data()) + 12, 17));
  return bytes;
}

// Nested(2, "1") gives [[1]]. The depth must not be negative, since it is cast to an unsigned
// length.
std::string Nested(int depth, const std::string& inner) {
  return std::string(static_cast<std::size_t>(depth), '[') + inner + std::string(static_cast<std::size_t>(depth), ']');
}

// The pieces are pasted in as raw JSON with no checking or escaping, which lets a caller put a
// malformed or extreme value exactly where it wants it.
std::string TestProject(const std::string& params, const std::string& comp = "{}",
                        const std::string& layer = R"({"source": "pattern"})") {
  // The last two braces close the effect and the project, so params must be a complete object of
  // its own.
  return R"({"comp": )" + comp + R"(, "layer": )" + layer +
         R"(, "effect": {"match_name": "Korvath Test Module", "params": )" + params + "}}";
}

TEST_F(Korvath, HostileProjectAndLayerFilesAreRefusedWithAMessage) {
  // A folder with a project's file name: the path exists and looks right, but there is no file to
  // read.
  std::filesystem::create_directories(dir_ + "/folder.json");
  // Two such strings make a value of over 10000 characters, so a message that quoted it whole
  // would break the 1000-character bound checked below.
  std::string long_value = "\"" + std::string(5000, 'x') + "\"";
  // Both depths are far beyond the limit of 64: here the whole document is brackets, while in the
  // next file they sit inside one parameter of an otherwise normal project.
  Write("deep.json", Nested(200000, "1"));
  Write("deep_value.json", TestProject(R"({"Amount": )" + Nested(1000, "1") + "}"));
  Write("wide_value.json", TestProject(R"({"Amount": [)" + long_value + "," + long_value + "]}"));
  // Correct JSON grammar, but beyond the largest double, which is about 1.8e308.
  Write("huge_number.json", TestProject(R"({"Amount": 1e400})"));
  Write("long_duration.json", TestProject("{}", R"({"duration": 1e12})"));
  Write("late_key.json", TestProject(R"({"Amount": {"keys": [{"time": 1e9, "value": 3}]}})"));
  Write("huge.png", PngClaiming(dir_, 60000, 60000));
  Write("huge_png.json", TestProject("{}", "{}", R"({"source": "png", "path": "huge.png"})"));
  // 20000 is within the 30000 limit that stops the 60000 image, so this one gets as far as the
  // check of the size against the data, which is still that of 2 x 2 pixels.
  Write("short.png", PngClaiming(dir_, 20000, 20000));
  Write("short_png.json", TestProject("{}", "{}", R"({"source": "png", "path": "short.png"})"));
  Write("folder_png.json", TestProject("{}", "{}", R"({"source": "png", "path": "folder.json"})"));
  Write("ok.json", TestProject("{}"));
  struct Case {
    std::string args;
    int code;
    std::string message;
  } cases[] = {
      {"render deep.json", 2, "nested deeper than 64 levels"},
      {"render deep_value.json", 2, "nested deeper than 64 levels"},
      {"render wide_value.json", 2, "effect.params.Amount"},
      {"render huge_number.json", 2, "number out of range"},
      {"render folder.json", 2, "not a regular file"},
      {"deps folder.json", 2, "not a regular file"},
      {"render long_duration.json", 2, "comp.duration: beyond the time range"},
      {"render late_key.json", 2, "keys[0].time: beyond the time range"},
      {"render huge_png.json", 2, "60000 x 60000 pixels; a layer is at most 30000 x 30000"},
      {"render short_png.json", 2, "too short for the 20000 x 20000 pixels"},
      {"render folder_png.json", 2, "not a regular file"},
      {"render ok.json --time 1e300 -o t.png", 2, "--time: 1e300 s is beyond the time range"},
      {"render ok.json --frames 999999999 -o t.png", 2, "beyond the time range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Outcome r = Test(c.args);
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_THAT(r.err, HasSubstr(c.message));
    EXPECT_LT(r.err.size(), 1000u) << "messages quote a bounded excerpt";
    // The program runs in a process of its own, so its counters cannot be read from here; what it
    // prints is the only sign of leftovers.
    EXPECT_THAT(r.err, Not(HasSubstr(" left "))) << "nothing outstanding";
  }
}

// Stored sequence data given to a module that keeps none: a warning, the frame, and no handle
// left behind.
TEST_F(Korvath, SequenceDataForAModuleThatKeepsNoneIsAWarning) {
  Write("gradient.json", R"({"effect": {"match_name": "Zarn Gradient", "sequence_data": "AAECAw=="}})");
  Outcome r = Shipped("render gradient.json --frames 0 -o g.png");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_THAT(r.err, HasSubstr("sequence_data: Gradient keeps no sequence data; the stored bytes are ignored"));
  EXPECT_THAT(r.err, Not(HasSubstr(" left ")));
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/g.png"));
}

// Dialog answers that cannot be applied are the project's error; `deps` names the fonts the
// project asked for and fails when this machine lacks them.
TEST_F(Korvath, DialogAnswersThatCannotBeAppliedFailTheProject) {
  auto project = [](const std::string& dialog) {
    return R"({"effect": {"match_name": "Velmora Glintara", "dialog": )" + dialog + "}}";
  };
  // The font cases depend on the machine: DejaVu Sans must be installed with a Bold style and
  // without a Heavy one, and Arial must be absent.
  Write("arial.json", project(R"({"fonts": [{"family": "Arial"}], "text": "Hi"})"));
  Write("style.json", project(R"({"fonts": [{"family": "DejaVu Sans", "style": "Heavy"}], "text": "Hi"})"));
  Write("key.json", project(R"({"colour": 1, "text": "Hi"})"));
  Write("file.json", project(R"({"text_file": "nowhere.txt"})"));
  Write("good.json", project(R"({"fonts": [{"family": "DejaVu Sans", "style": "Bold"}], "text": "Hi"})"));
  struct Case {
    std::string args;
    int code;
    std::vector<std::string> messages;
  } cases[] = {
      {"render arial.json --frames 0", 2, {"effect.dialog: font row 1: no family \"Arial\" is installed; the closest installed: \"DejaVu Sans\""}},
      {"render style.json --frames 0", 2, {"\"DejaVu Sans\" has no style \"Heavy\"; its styles: ", "\"Bold\""}},
      {"render key.json --frames 0", 2, {"unknown answer \"colour\""}},
      {"render file.json --frames 0", 2, {"no text file \"nowhere.txt\""}},
      {"deps arial.json", 1, {"no family \"Arial\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Outcome r = Shipped(c.args);
    EXPECT_EQ(r.code, c.code) << r.err;
    for (const std::string& m : c.messages) EXPECT_THAT(r.err, HasSubstr(m));
    // Picks the font cases by file name, so renaming arial.json or style.json would drop them from
    // this check.
    if (c.args.find("arial") != std::string::npos || c.args.find("style") != std::string::npos) {
      EXPECT_THAT(r.err, Not(HasSubstr("Times New Roman"))) << "the default font is not what was asked for";
    }
    // No case names an output, and a project that fails must not leave the folder "out" behind
    // either.
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/out"));
  }
  // The table looks only at the error text. The list of fonts goes to standard output, so the
  // command is run again to read that.
  Outcome deps = Shipped("deps arial.json");
  EXPECT_THAT(deps.out, HasSubstr("Arial  (missing)"));
  EXPECT_THAT(deps.out, Not(HasSubstr("Times New Roman")));

  // Answers that choose an installed font hide the default font's message; no answers show it.
  Outcome good = Shipped("render good.json --frames 0 -o good.png");
  EXPECT_EQ(good.code, 0) << good.err;
  EXPECT_THAT(good.err, Not(HasSubstr("Unable to find font")));
  Outcome plain = Shipped("render Glintara --frames 0 -o plain.png");
  EXPECT_EQ(plain.code, 0) << plain.err;
  EXPECT_THAT(plain.err, HasSubstr("Unable to find font Times New Roman"));
  EXPECT_EQ(Shipped("deps good.json").code, 0);
}

TEST_F(Korvath, ErrorCodesArePrintedWithTheirNames) {
  Outcome r = Test("render 'Korvath Test Module' --set Mode=Fail --frames 0 -o f.png");
  EXPECT_EQ(r.code, 1);
  // The number, its name and the module's own text must appear together in this order, so that a
  // message can be traced without a table of codes.
  EXPECT_THAT(r.err, HasSubstr("RENDER returned 512 (PF_Err_INTERNAL_STRUCT_DAMAGED): Render failed on purpose."));
}

}  // namespace
}  // namespace host_test
