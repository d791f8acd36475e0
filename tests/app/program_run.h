#pragma once
// Runs the real program as a player's machine or CI would, each test in a
// folder of its own: the exit status and what it wrote.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/temp_folder.h"

namespace tt::testing {

struct Outcome {
  int status;
  std::string out, err;
};

inline std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(dir / "data"); }

  Outcome Start(const std::string& args, int timeoutSeconds = 60) {
    // A hang (a FIFO read, a wait that never ends) fails the test instead of stalling the suite.
    std::string cmd = "timeout " + std::to_string(timeoutSeconds) + " " + std::string(TT_BINARY) + " " + args + " > " +
                      (dir / "out.txt").string() + " 2> " + (dir / "err.txt").string() + " < /dev/null";
    int raw = std::system(cmd.c_str());
    return Outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadAll(dir / "out.txt"), ReadAll(dir / "err.txt")};
  }
  std::string Data() const { return (dir / "data").string(); }
  void WriteScript(const std::string& text) { std::ofstream(dir / "s.txt") << text; }
  std::string Script() const { return (dir / "s.txt").string(); }

  TempFolder dir{"program"};
};

}  // namespace tt::testing
