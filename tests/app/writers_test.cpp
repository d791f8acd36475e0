// What the game writes, run as the real program: outputs kept off the save
// and off special files, journals that stop at their bound, one game per
// data folder even when the folder is deleted under it, and developer
// chatter only in a developer's run.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/app/program_run.h"

namespace tt::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSave = R"({"version":1,"ints":{"Coins":77},"floats":{},"strings":{}})";

size_t Lines(const std::string& text) {
  size_t n = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) n += !line.empty();
  return n;
}

class Writers : public ProgramTest {
 protected:
  fs::path Own(const char* name) const { return dir / "data" / name; }
};

// A link or a flag aimed at the save writes nothing over it: the run stops
// before it plays, with one line and status 2, the save as it was.
TEST_F(Writers, AScreenshotOrRecordingIntoTheDataFolderOrAtASpecialFileIsRefused) {
  std::ofstream(Own("prefs.json")) << kSave;
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  fs::create_directories(dir / "data" / "shots");
  fs::create_symlink(Own("prefs.json"), dir / "link.png");
  ASSERT_EQ(::link(Own("prefs.json").c_str(), (dir / "hard.png").c_str()), 0);
  struct Case {
    std::string target;
    const char* reason;
  };
  const Case cases[] = {
      {Own("prefs.json").string(), "in the data folder"},
      {(dir / "data" / "shots" / ".." / "log.txt").string(), "in the data folder"},
      {(dir / "data" / "shots" / "x.png").string(), "in the data folder"},
      {(dir / "link.png").string(), "in the data folder"},  // resolved through the link
      {(dir / "hard.png").string(), "another name of"},
      {(dir / "fifo").string(), "a FIFO"},
      {"/dev/full", "a device"},
      {dir.path().string(), "a folder"},
  };
  for (const char* flag : {"--screenshot", "--autoplay-record"}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(flag) + " " + c.target);
      Outcome r = Start(std::string("--headless --frames 30 --data-dir ") + Data() + " " + flag + " " + c.target, 20);
      EXPECT_EQ(r.status, 2) << r.err;
      EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
      EXPECT_EQ(Lines(r.err), 1u) << r.err;
      EXPECT_EQ(ReadAll(Own("prefs.json")), kSave);
    }
  }
  EXPECT_FALSE(fs::exists(Own("log.txt")));  // nothing was written at all
}

TEST_F(Writers, AScriptScreenshotIntoTheDataFolderFailsItsLine) {
  std::ofstream(Own("prefs.json")) << kSave;
  WriteScript("frames 2\nscreenshot " + Own("prefs.json").string() + "\nquit\n");
  Outcome r = Start("--headless --data-dir " + Data() + " --script " + Script());
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("in the data folder"), std::string::npos) << r.err;
  EXPECT_NE(ReadAll(Own("prefs.json")).find("\"Coins\""), std::string::npos);
}

// A FIFO named log.txt or analytics.jsonl once hung every start before the
// first frame; now the journal is refused with a line and the game plays.
TEST_F(Writers, FifosAsTheJournalsDoNotHangTheGame) {
  ASSERT_EQ(::mkfifo(Own("log.txt").c_str(), 0644), 0);
  ASSERT_EQ(::mkfifo(Own("analytics.jsonl").c_str(), 0644), 0);
  Outcome r = Start("--headless --frames 60 --data-dir " + Data(), 20);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("log: cannot open " + Own("log.txt").string() + " (a FIFO)"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("analytics: cannot open " + Own("analytics.jsonl").string() + " (a FIFO)"), std::string::npos);
  EXPECT_TRUE(fs::is_fifo(Own("log.txt")));
  EXPECT_TRUE(fs::exists(Own("prefs.json")));
}

// Links planted in the data folder are not followed out of it.
TEST_F(Writers, JournalsThatAreLinksOutOfTheFolderAreNotFollowed) {
  fs::create_symlink(dir / "outside.txt", Own("log.txt"));
  Outcome r = Start("--headless --frames 30 --data-dir " + Data(), 20);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("(a symbolic link)"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir / "outside.txt"));
}

// A journal near its bound rotates once: the new one starts small, the old
// one is kept as NAME.1, and neither passes the bound.
TEST_F(Writers, TheJournalsStopAtTheirBound) {
  const std::string filler(256 * 1024 - 10, 'x');  // the next line passes the bound
  std::ofstream(Own("log.txt")) << filler << "\n";
  std::ofstream(Own("analytics.jsonl")) << filler << "\n";
  Outcome r = Start("--headless --autoplay --seed 5 --seconds 120 --data-dir " + Data());
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* name : {"log.txt", "analytics.jsonl"}) {
    SCOPED_TRACE(name);
    const fs::path file = Own(name), old = fs::path(file.string() + ".1");
    ASSERT_TRUE(fs::exists(old));
    EXPECT_EQ(ReadAll(old).substr(0, 10), filler.substr(0, 10));
    EXPECT_LE(fs::file_size(old), 256u * 1024u);
    EXPECT_GT(fs::file_size(file), 0u);
    EXPECT_LT(fs::file_size(file), 100u * 1024u);
  }
}

TEST_F(Writers, ADeletedDataFolderStillKeepsASecondGameOut) {
  const std::string flags = "--headless --data-dir " + Data();
  const std::string cmd = std::string(TT_BINARY) + " " + flags + " --seconds 600 > /dev/null 2>&1 & echo $!";
  FILE* p = ::popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  int pid = 0;
  ASSERT_EQ(std::fscanf(p, "%d", &pid), 1);
  ::pclose(p);
  // The first game holds its folder once its log exists.
  for (int i = 0; i < 200 && !fs::exists(Own("log.txt")); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  ASSERT_TRUE(fs::exists(Own("log.txt")));
  fs::remove_all(dir / "data");
  Outcome r = Start(flags + " --frames 5", 20);
  ::kill(pid, SIGKILL);
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_NE(r.err.find("another game is running"), std::string::npos) << r.err;
}

TEST_F(Writers, DataFolderNamesTheSystemCannotTakeExitWithTwoAndOneLine) {
  fs::create_symlink(dir / "loop-b", dir / "loop-a");
  fs::create_symlink(dir / "loop-a", dir / "loop-b");
  const std::string tooLong = (dir / std::string(5000, 'd')).string();
  for (const std::string& folder : {tooLong, (dir / "loop-a").string(), (dir / "loop-a" / "deeper").string()}) {
    SCOPED_TRACE(folder.substr(0, 80));
    Outcome r = Start("--headless --frames 5 --data-dir " + folder, 20);
    EXPECT_EQ(r.status, 2) << r.err.substr(0, 400);
    EXPECT_NE(r.err.find("cannot be used"), std::string::npos) << r.err.substr(0, 400);
    EXPECT_EQ(Lines(r.err), 1u) << r.err.substr(0, 400);
    EXPECT_LT(r.err.size(), 500u);
  }
}

TEST_F(Writers, ABadFlagIsQuotedBackCutShort) {
  Outcome r = Start("--" + std::string(100000, 'x'));
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("(100002 bytes)"), std::string::npos) << r.err.substr(0, 300);
  EXPECT_LT(r.err.size(), 5000u);
}

// The built-in player's taps go through the same pointer checks as a
// finger's, whose "Tapping UI?" lines are a developer's only.
TEST_F(Writers, DeveloperLinesOnlyInADevelopersRun) {
#ifdef TT_DEVELOPER_BUILD
  GTEST_SKIP() << "a developer build always logs them";
#endif
  const std::string flags = "--headless --autoplay --seed 3 --seconds 20 --data-dir " + Data();
  ASSERT_EQ(Start(flags).status, 0);
  EXPECT_EQ(ReadAll(Own("log.txt")).find("Tapping UI?"), std::string::npos);
  ASSERT_EQ(Start(flags + " --dev").status, 0);
  EXPECT_NE(ReadAll(Own("log.txt")).find("Tapping UI?"), std::string::npos);
}

}  // namespace
}  // namespace tt::testing
