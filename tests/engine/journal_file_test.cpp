/*
 * Writes to real files in a temporary folder to check two promises of JournalFile: its size stays
 * bounded by rotating into a single ".1" copy, and it opens regular files only. A refusal comes
 * back as a failed call with the reason in why, which the tests compare word for word for FIFOs,
 * links and devices.
 */
#include "engine/log/journal_file.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "tests/temp_folder.h"

namespace tt {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(JournalFile, StaysWithinItsBoundKeepingOneRotatedCopy) {
  TempFolder dir("journal");
  JournalFile file;
  std::string why;
  ASSERT_TRUE(file.Open(dir / "log.txt", why, 1000)) << why;
  const std::string line(99, 'x');  // 100 bytes with its newline
  // A line is 99 letters, a digit and a newline, 101 bytes. Nine make 909 and a tenth would make
  // 1010, so a file holds at most nine.
  for (int i = 0; i < 35; ++i) ASSERT_TRUE(file.AppendLine(line + std::to_string(i % 10), why)) << why;
  file.Close();

  // 35 lines of 101 bytes: three files' worth, of which the oldest is gone.
  EXPECT_LE(fs::file_size(dir / "log.txt"), 1000u);
  EXPECT_LE(fs::file_size(dir / "log.txt.1"), 1000u);
  EXPECT_FALSE(fs::exists(dir / "log.txt.2"));
  const std::string newest = ReadAll(dir / "log.txt");
  // The last i is 34, so the newest line ends in 4.
  EXPECT_EQ(newest.substr(newest.size() - 101), line + "4\n");

  // A reopened file counts what it already holds.
  ASSERT_TRUE(file.Open(dir / "log.txt", why, 1000));
  EXPECT_EQ(file.Size(), fs::file_size(dir / "log.txt"));
}

TEST(JournalFile, RefusesWhatIsNotARegularFileWithoutBlocking) {
  TempFolder dir("journal");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  fs::create_directory(dir / "folder");
  // The link dangles on purpose: an open that followed it and created its target would leave
  // elsewhere.txt behind.
  fs::create_symlink(dir / "elsewhere.txt", dir / "link");
  struct Case {
    fs::path file;
    std::string why;
  };
  const Case cases[] = {
      {dir / "fifo", "a FIFO"},
      {dir / "link", "a symbolic link"},
      {"/dev/null", "a device"},
  };
  for (const Case& c : cases) {
    JournalFile file;
    std::string why;
    EXPECT_FALSE(file.Open(c.file, why)) << c.file;
    EXPECT_EQ(why, c.why) << c.file;
    // OpenOutput has to refuse the same files for the same reasons, but signals it with -1.
    EXPECT_EQ(JournalFile::OpenOutput(c.file, why), -1) << c.file;
    EXPECT_EQ(why, c.why) << c.file;
  }
  JournalFile file;
  std::string why;
  EXPECT_FALSE(file.Open(dir / "folder", why));
  // The link's target was never made.
  EXPECT_FALSE(fs::exists(dir / "elsewhere.txt"));
}

TEST(JournalFile, AFIFOWithAReaderIsRefusedToo) {
  TempFolder dir("journal");
  const fs::path fifo = dir / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  // Without O_NONBLOCK this open would wait for a writer. With a reader present, a non-blocking
  // open for writing succeeds instead of failing, so the refusal has to come from the file's type.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  JournalFile file;
  std::string why;
  EXPECT_FALSE(file.Open(fifo, why));
  EXPECT_EQ(why, "a FIFO");
  ::close(reader);
}

}  // namespace
}  // namespace tt
