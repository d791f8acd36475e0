/*
 * Checks the process-wide log in its three outlets: the file, the in-memory list of recent lines,
 * and the text formatter. Since the log is static state, the fixture turns echo off, clears the
 * recent lines on both sides of each test and closes the file afterwards. The formatter test needs
 * none of this and runs without the fixture.
 */
#include "engine/log/log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "tests/temp_folder.h"

namespace tt {
namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::ClearRecent();
  }
  void TearDown() override {
    // Runs before the fixture's members are destroyed, so the file is closed while dir_ still
    // exists.
    Log::Close();
    Log::ClearRecent();
  }
  std::string FileText(const std::string& folder = "") const {
    std::ifstream in(dir_.path() / folder / "log.txt");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  TempFolder dir_{"log", TempFolder::Start::Absent};
};

TEST_F(LogTest, ErrorsCarryTheirPrefixInTheBufferAndTheFile) {
  // No file is open yet, so this line shows up in the recent list but not in the file text below.
  Log::Info("before open");
  Log::Open(dir_ / "nested");  // the folder does not exist yet
  Log::Info("plain");
  Log::Error("broken thing");

  // Error lines are flushed at once: readable while the log is still open.
  EXPECT_EQ(FileText("nested"), "plain\nERROR: broken thing\n");
  EXPECT_EQ(Log::Recent(), (std::vector<std::string>{"before open", "plain", "ERROR: broken thing"}));
}

TEST_F(LogTest, OpenAppendsAcrossSessionsAndCloseFlushes) {
  Log::Open(dir_);
  Log::Info("first run");
  Log::Close();
  Log::Open(dir_);
  Log::Info("second run");
  Log::Close();
  Log::Info("after close goes nowhere on disk");
  EXPECT_EQ(FileText(), "first run\nsecond run\n");
}

TEST_F(LogTest, RecentKeepsOnlyTheNewestLines) {
  for (size_t i = 0; i < Log::kRecentLines + 10; ++i) Log::Format("line {}", i);
  ASSERT_EQ(Log::Recent().size(), Log::kRecentLines);
  EXPECT_EQ(Log::Recent().front(), "line 10");
  EXPECT_EQ(Log::Recent().back(), "line " + std::to_string(Log::kRecentLines + 9));
}

TEST(LogFormat, FillsHolesInOrder) {
  struct Case {
    std::string got, want;
  };
  // A hole without an argument stays as "{}", a surplus argument is dropped, and "{x}" does not
  // count as a hole.
  const Case cases[] = {
      {Log::FormatText("no holes"), "no holes"},
      {Log::FormatText("{} + {} = {}", 1, 2.5, "3.5"), "1 + 2.5 = 3.5"},
      {Log::FormatText("{}{}", 'a', std::string("b")), "ab"},
      {Log::FormatText("flag {}", true), "flag true"},
      {Log::FormatText("missing {} and {}", 1), "missing 1 and {}"},
      {Log::FormatText("extra {}", 1, 2), "extra 1"},
      {Log::FormatText("{x}", 1), "{x}"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

}  // namespace
}  // namespace tt
