// A project that korvath saved loads again, wherever it and its files are moved together,
// and renders the same frames.
#include <cstring>
#include <filesystem>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/png_io.h"
#include "tests/host/cli/korvath_runner.h"

namespace host_test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

bool SameFrame(const std::string& a, const std::string& b) {
  std::string error;
  auto wa = host::ReadPng(a, &error);
  auto wb = host::ReadPng(b, &error);
  if (!wa || !wb || wa->Width() != wb->Width() || wa->Height() != wb->Height() || wa->Deep() != wb->Deep())
    return false;
  for (A_long y = 0; y < wa->Height(); ++y)
    if (std::memcmp(wa->Row<char>(y), wb->Row<char>(y), static_cast<std::size_t>(wa->Width()) * wa->PixelSize()))
      return false;
  return true;
}

TEST_F(Korvath, SaveMoveLoadAndRenderAgainGivesTheSameFrames) {
  // A text over a PNG layer, the text from a file, both beside the project.
  host::World layer;
  ASSERT_EQ(layer.Allocate(96, 64, false, true), PF_Err_NONE);
  layer.Fill(PF_Pixel{255, 40, 90, 160});
  std::string error;
  std::filesystem::create_directories(dir_ + "/work/src");
  ASSERT_TRUE(host::WritePng(layer, dir_ + "/work/src/layer.png", &error)) << error;
  Write("work/src/words.txt", "Moved\nintact");
  Write("work/src/p.json", R"({"comp": {"frame_rate": 10, "duration": 0.2},
    "layer": {"source": "png", "path": "layer.png"},
    "effect": {"match_name": "Velmora Glintara",
               "dialog": {"fonts": [{"family": "DejaVu Sans", "style": "Book"}], "text_file": "words.txt"}}})");
  Outcome first = Shipped("render work/src/p.json -o 'a/f_{frame}.png' --save work/saved/s.json");
  ASSERT_EQ(first.code, 0) << first.err;

  nlohmann::json saved = nlohmann::json::parse(Slurp(dir_ + "/work/saved/s.json"));
  EXPECT_EQ(saved["layer"]["path"], "../src/layer.png") << "relative to the saved file";
  EXPECT_TRUE(saved["effect"].contains("sequence_data"));
  EXPECT_FALSE(saved["effect"].contains("dialog")) << "the sequence data holds the dialog's settings";

  std::filesystem::rename(dir_ + "/work", dir_ + "/moved");
  Outcome again = Shipped("render moved/saved/s.json -o 'b/f_{frame}.png'");
  ASSERT_EQ(again.code, 0) << again.err;
  EXPECT_THAT(again.err, Not(HasSubstr("warning")));
  for (const char* f : {"/f_0000.png", "/f_0001.png"})
    EXPECT_TRUE(SameFrame(dir_ + "/a" + f, dir_ + "/b" + f)) << f;
}

// The module raises a slider past its valid range when a supervised check box changes; the
// saved project keeps the value as the module left it and loads again.
TEST_F(Korvath, ValuesTheModuleSetBeyondTheValidRangeLoadAgain) {
  Outcome r = Test("render 'Korvath Test Module' --set Amount=100 --set 'Bump Amount=true' --frames 0 -o a.png "
                   "--save s.json");
  ASSERT_EQ(r.code, 0) << r.err;
  nlohmann::json saved = nlohmann::json::parse(Slurp(dir_ + "/s.json"));
  EXPECT_EQ(saved["effect"]["params"]["Amount"], nlohmann::json({{"stored", 101}}));
  r = Test("render s.json --frames 0 -o b.png --save t.json");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(SameFrame(dir_ + "/a.png", dir_ + "/b.png"));
  EXPECT_EQ(nlohmann::json::parse(Slurp(dir_ + "/t.json"))["effect"]["params"]["Amount"], saved["effect"]["params"]["Amount"]);
  // A user's value beyond the range is still refused.
  Write("u.json", R"({"effect": {"match_name": "Korvath Test Module", "params": {"Amount": 101}}})");
  r = Test("render u.json --frames 0 -o c.png");
  EXPECT_EQ(r.code, 2);
  EXPECT_THAT(r.err, HasSubstr("101 is outside the valid range 0..100"));
}

// Dialog answers beside stored sequence data are not played: loading says so.
TEST_F(Korvath, DialogAnswersBesideStoredSequenceDataAreIgnoredWithAWarning) {
  Test("render 'Korvath Test Module' --frames 0 -o a.png --save s.json");
  nlohmann::json j = nlohmann::json::parse(Slurp(dir_ + "/s.json"));
  ASSERT_TRUE(j["effect"].contains("sequence_data"));
  j["effect"]["dialog"] = {{"text", "x"}};
  Write("s.json", j.dump());
  Outcome r = Test("render s.json --frames 0 -o b.png");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_THAT(r.err, HasSubstr("effect.dialog: ignored, the stored sequence_data already holds the dialog's settings"));
}

}  // namespace
}  // namespace host_test
