// Runs the korvath program as a user runs it, in a fresh folder of its own, and keeps what
// it printed and its exit code.
#pragma once

#include <string>

#include <gtest/gtest.h>

namespace host_test {

struct Outcome {
  int code = -1;
  std::string out, err;
};

std::string Slurp(const std::string& path);

class Korvath : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs korvath in dir_ with args (already quoted for the shell), the test module playing
  // quirks when given.
  Outcome RunKorvath(const std::string& args, const std::string& quirks = "");
  // With the test module's folder as the plug-ins folder.
  Outcome Test(const std::string& args);
  // With the shipped modules' folder.
  Outcome Shipped(const std::string& args);
  // Writes text into dir_/name.
  void Write(const std::string& name, const std::string& text);

  std::string dir_;
};

}  // namespace host_test
