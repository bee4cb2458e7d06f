// How users name parameters and effects on the command line: names and check box labels,
// without regard to case, with suggestions for a typo and the candidates of an ambiguous
// name.
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/host/cli/korvath_runner.h"

namespace host_test {
namespace {

using ::testing::HasSubstr;

// Runs korvath once per table row, each with another spelling of an effect or parameter name, and
// checks the exit code, the error text and, after a good render, one entry of the saved project.
// It then asks the info command, as text and as JSON, for the keys under which such parameters are
// stored. All rows save to the same saved.json, so that file is read just after a row that expects
// code 0.
TEST_F(Korvath, ParameterAndEffectNames) {
  struct Case {
    std::string args;
    int code;
    std::string message;
    // The key need not be what the user typed: "Bump Amount" is saved as "Supervised". Rows that
    // expect a failure leave it empty, and it is not read for them.
    std::string saved_key;  // the project saved after a good render holds this key...
    nlohmann::json saved_value;  // ...with this value
  } cases[] = {
      {"'Korvath Test Module' --set 'Invert the colours=true'", 0, "", "Invert", true},
      {"'Korvath Test Module' --set 'Bump Amount=true'", 0, "", "Supervised", true},
      {"'Korvath Test Module' --set amount=42", 0, "", "Amount", 42},
      {"'Korvath Test Module' --set 'held choice=three'", 0, "", "Held Choice", 3},
      {"'korvath test module' --set Mix=0.25", 0, "", "Mix", 0.25},
      {"'Korvath Test Module' --set '#121=5'", 0, "", "#121", 5},
      {"'Korvath Test Module' --set Amout=1", 2, "no parameter \"Amout\"; did you mean \"Amount\"?", "", nullptr},
      {"'Korvath Test Module' --set 'A Name That Is Longer Than 31 C=1'", 2,
       "names 2 parameters: #117 (slider \"A Name That Is Longer Than 31 C\"), #121 (slider", "", nullptr},
      {"'Korvath Test Module' --set Mode=Nope", 2,
       "\"Nope\" is not one of the items \"Copy\", \"Leak a handle\", \"Fail\"", "", nullptr},
      {"'Korvath Tset Module'", 1, "did you mean \"Korvath Test Module\"?", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Outcome r = Test("render " + c.args + " --frames 0 -o f.png --save saved.json");
    EXPECT_EQ(r.code, c.code) << r.err;
    // An empty message is found in any text, so rows without one accept whatever was printed.
    EXPECT_THAT(r.err, HasSubstr(c.message));
    if (c.code == 0) {
      nlohmann::json saved = nlohmann::json::parse(Slurp(dir_ + "/saved.json"));
      EXPECT_EQ(saved["effect"]["params"][c.saved_key], c.saved_value) << saved["effect"]["params"].dump();
    }
  }
  Outcome info = Test("info 'korvath test module'");
  ASSERT_EQ(info.code, 0) << info.err;
  // The name is exactly 31 characters long and belongs to both #117 and #121, so the id serves as
  // the key.
  EXPECT_THAT(info.out, HasSubstr("17  #117  slider  \"A Name That Is Longer Than 31 C\"  default 1  valid 0..10  slider 0..10  [#id]"));
  EXPECT_THAT(info.out, HasSubstr("\"Amount\"  default 10  valid 0..100  slider 0..100\n"));
  info = Test("info 'Korvath Test Module' --json");
  nlohmann::json j = nlohmann::json::parse(info.out);
  EXPECT_EQ(j["params"][17]["key"], "#117");
  EXPECT_EQ(j["params"][6]["key"], "Invert");
}

}  // namespace
}  // namespace host_test
