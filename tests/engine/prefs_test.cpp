#include "engine/prefs/prefs.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log/log.h"
#include "engine/prefs/data_folder.h"
#include "tests/temp_folder.h"

namespace tt {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string. That is not valid JSON, so a test that
// parses a missing save still fails.
std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before the caller's next line opens the store.
void WriteText(const fs::path& path, std::string_view text) { std::ofstream(path, std::ios::binary) << text; }

// The order is that of the directory iterator, which is unspecified, so callers sort the texts or
// expect a single copy. The folder must exist, or the iterator throws.
std::vector<fs::path> CorruptCopies(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().starts_with("prefs.json.corrupt-")) found.push_back(entry.path());
  return found;
}

// The prefix has no trailing dash, so it matches both a bare "prefs.json.tmp" and a suffixed name
// such as "prefs.json.tmp-Ab12Cd".
std::vector<fs::path> Temporaries(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.path().filename().string().starts_with("prefs.json.tmp")) found.push_back(entry.path());
  return found;
}

// Opens every bracket before closing any: depth 3 gives "[[[]]]".
std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Counts from the last Log::ClearRecent, which SetUp calls, so a test sees its own errors and not
// those of the test before.
size_t ErrorLines() {
  size_t n = 0;
  for (const std::string& line : Log::Recent()) n += line.starts_with("ERROR: ");
  return n;
}

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::ClearRecent();
    Prefs::Close();
  }
  void TearDown() override {
    // Closing can still write a pending change, so it comes before the folder is released. The
    // dir_ member outlives TearDown, so that last write has somewhere to go.
    Prefs::Close();
    DataFolder::Release();
    Log::ClearRecent();
  }
  fs::path File() const { return dir_ / "prefs.json"; }
  TempFolder dir_{"prefs"};
};

TEST_F(PrefsTest, ValuesRoundTripThroughTheFile) {
  fs::remove_all(dir_);  // on a new machine the data folder does not exist yet
  Prefs::Open(dir_);
  EXPECT_EQ(Prefs::FilePath(), File());
  Prefs::SetInt("coins", 1250);
  // Written as a subtraction because 2147483648 does not fit an int, so negating that literal
  // would not give an int expression.
  Prefs::SetInt("lowest", -2147483647 - 1);
  Prefs::SetFloat("coins", 0.1f);  // same name, other map
  Prefs::SetFloat("volume", 0.7f);
  // The quotes need escaping in JSON and the last character takes two bytes in UTF-8; both have to
  // come back unchanged.
  Prefs::SetString("skin", "golden \"axe\" \xC3\xA9");
  // No Save is called here: the values reach the file because Close writes what is pending.
  Prefs::Close();

  const nlohmann::json doc = nlohmann::json::parse(ReadText(File()));
  EXPECT_EQ(doc["version"], 1);
  EXPECT_EQ(doc["ints"]["coins"], 1250);
  EXPECT_EQ(doc["floats"]["volume"].dump(), "0.7");  // shortest form, not 0.699999988...

  Prefs::Open(dir_);
  EXPECT_EQ(Prefs::GetInt("coins"), 1250);
  EXPECT_EQ(Prefs::GetInt("lowest"), -2147483647 - 1);
  EXPECT_EQ(Prefs::GetFloat("coins"), 0.1f);
  EXPECT_EQ(Prefs::GetFloat("volume"), 0.7f);
  EXPECT_EQ(Prefs::GetString("skin"), "golden \"axe\" \xC3\xA9");
  // Loading fills the maps but must not count as a change, or every start would cause a write.
  EXPECT_FALSE(Prefs::IsDirty());
  EXPECT_EQ(ErrorLines(), 0u);
}

TEST_F(PrefsTest, ReadsReturnDefaultsWithoutWritingThemBack) {
  WriteText(File(), R"({"version":1,"ints":{"best":9},"floats":{},"strings":{}})");
  Prefs::Open(dir_);
  EXPECT_EQ(Prefs::GetInt("missing", 7), 7);
  EXPECT_EQ(Prefs::GetFloat("best", 2.5f), 2.5f);  // "best" is an int, not a float
  EXPECT_EQ(Prefs::GetString("missing", "none"), "none");
  EXPECT_FALSE(Prefs::HasKey("missing"));
  EXPECT_TRUE(Prefs::HasKey("best"));
  Prefs::SetInt("best", 9);  // unchanged value: nothing to save
  EXPECT_FALSE(Prefs::IsDirty());
  // A default that had been stored by a read would show up in the file from here on, which is what
  // the checks below look for.
  Prefs::Close();

  const nlohmann::json doc = nlohmann::json::parse(ReadText(File()));
  EXPECT_EQ(doc["ints"], nlohmann::json({{"best", 9}}));
  EXPECT_TRUE(doc["floats"].empty());
  EXPECT_TRUE(doc["strings"].empty());
}

TEST_F(PrefsTest, InMemoryWithoutOpen) {
  EXPECT_TRUE(Prefs::FilePath().empty());
  Prefs::SetInt("level", 3);
  Prefs::SetFloat("level", 1.5f);
  Prefs::SetString("name", "x");
  EXPECT_EQ(Prefs::GetInt("level"), 3);
  EXPECT_EQ(Prefs::GetFloat("level"), 1.5f);
  // With no file behind the store, Save still reports success and clears the dirty flag, so
  // callers need not know whether Open was called.
  EXPECT_TRUE(Prefs::Save());
  EXPECT_FALSE(Prefs::IsDirty());

  // One call removes the name from the int and the float map alike; HasKey looks in all of them,
  // so a leftover in either would show.
  Prefs::DeleteKey("level");
  EXPECT_FALSE(Prefs::HasKey("level"));
  EXPECT_TRUE(Prefs::HasKey("name"));
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("name"));
  // Save cleared the flag and only deletions followed, so deleting counts as a change to be saved.
  EXPECT_TRUE(Prefs::IsDirty());
}

TEST_F(PrefsTest, NonFiniteFloatsAreRefusedSoTheFileStaysValid) {
  Prefs::Open(dir_);
  Prefs::SetFloat("speed", 2.0f);
  // JSON has no way to write NaN or infinity. Each refused call keeps the earlier 2.0 and logs one
  // error, hence two errors below.
  Prefs::SetFloat("speed", std::nanf(""));
  Prefs::SetFloat("speed", INFINITY);
  EXPECT_EQ(Prefs::GetFloat("speed"), 2.0f);
  EXPECT_EQ(ErrorLines(), 2u);
  ASSERT_TRUE(Prefs::Save());
  EXPECT_NO_THROW(nlohmann::json::parse(ReadText(File())));
}

// Invalid UTF-8 once made every later save throw, so nothing more was kept.
TEST_F(PrefsTest, TextThatIsNotUtf8StillSaves) {
  Prefs::Open(dir_);
  Prefs::SetString("name", "ab\xff\xfe");
  Prefs::SetInt("coins", 5);
  ASSERT_TRUE(Prefs::Save());
  const nlohmann::json doc = nlohmann::json::parse(ReadText(File()));
  // Each invalid byte becomes U+FFFD, which is EF BF BD in UTF-8, so two bad bytes give two
  // replacement characters after "ab".
  EXPECT_EQ(doc["strings"]["name"], "ab\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(doc["ints"]["coins"], 5);
}

TEST_F(PrefsTest, SaveReplacesTheFileWholeAndLeavesNoTemporary) {
  WriteText(dir_ / "prefs.json.tmp", "{ half a write from a crash");
  // Only the ints map is present. A missing floats or strings map is accepted, whereas a missing
  // version makes the file broken.
  WriteText(File(), R"({"version":1,"ints":{"old":1}})");
  Prefs::Open(dir_);
  EXPECT_EQ(Prefs::GetInt("old"), 1);  // the leftover temporary is ignored
  Prefs::SetInt("new", 2);
  ASSERT_TRUE(Prefs::Save());

  // The game writes a temporary of its own and renames it; another's stays.
  EXPECT_EQ(Temporaries(dir_), std::vector<fs::path>{dir_ / "prefs.json.tmp"});
  const nlohmann::json doc = nlohmann::json::parse(ReadText(File()));
  EXPECT_EQ(doc["ints"], nlohmann::json({{"new", 2}, {"old", 1}}));
}

TEST_F(PrefsTest, TheHolderOfTheFolderClearsTemporariesLeftByAKilledGame) {
  WriteText(dir_ / "prefs.json.tmp-Ab12Cd", "{ half a write");
  std::string why;
  // While this process holds the lock no other game can be halfway through writing that temporary,
  // so it must be a leftover. It has to be gone by the time Open returns.
  ASSERT_TRUE(DataFolder::Claim(dir_, why)) << why;
  Prefs::Open(dir_);
  EXPECT_TRUE(Temporaries(dir_).empty());
  EXPECT_EQ(ErrorLines(), 0u);
}

// A full disk (here: a file size limit, which root cannot step over either)
// fails the write; the old save stays whole and one line says so.
TEST_F(PrefsTest, AFailedWriteKeepsTheOldFileAndStaysDirty) {
  WriteText(File(), R"({"version":1,"ints":{"old":1}})");
  const std::string before = ReadText(File());
  Prefs::Open(dir_);
  // 4096 characters cannot fit under the 1024 byte limit set below, so the write is bound to fail
  // partway.
  Prefs::SetString("big", std::string(4096, 'x'));

  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write call returns an error that Save can report.
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again without privileges.
  small.rlim_cur = 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The results are kept and checked after the limit is lifted, because it applies to every file
  // this process writes, test output included.
  const bool first = Prefs::Save();
  const bool second = Prefs::Save();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);

  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  EXPECT_TRUE(Prefs::IsDirty());
  EXPECT_EQ(ReadText(File()), before);
  EXPECT_TRUE(Temporaries(dir_).empty());
  EXPECT_EQ(ErrorLines(), 1u);  // one line per failing streak, not per retry
  EXPECT_NE(Log::Recent().back().find("unchanged"), std::string::npos) << Log::Recent().back();

  // Nothing is set again: the change that failed to save is still pending and goes out once there
  // is room.
  EXPECT_TRUE(Prefs::Save());
  EXPECT_EQ(nlohmann::json::parse(ReadText(File()))["strings"]["big"].get<std::string>().size(), 4096u);
}

TEST_F(PrefsTest, TickWritesOnceDirtyForOneSecondOfRealTime) {
  Prefs::Open(dir_);
  // These 5 s must not be carried over either, or the 0.6 s tick after the next change would
  // already write.
  Prefs::Tick(5.0f);  // clean: time passing alone writes nothing
  EXPECT_FALSE(fs::exists(File()));

  Prefs::SetInt("score", 1);
  // The time runs from the first change: 0.6 + 0.3 = 0.9 s is still short, and the last 0.1 s
  // completes the second. If the second SetInt restarted the count, it would stand at only 0.4 s
  // by then.
  Prefs::Tick(0.6f);
  Prefs::SetInt("score", 2);  // later changes do not push the write back
  Prefs::Tick(0.3f);
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_TRUE(Prefs::IsDirty());

  Prefs::Tick(0.1f);
  EXPECT_FALSE(Prefs::IsDirty());
  ASSERT_TRUE(fs::exists(File()));
  EXPECT_EQ(nlohmann::json::parse(ReadText(File()))["ints"]["score"], 2);

  // The next change starts a fresh interval.
  Prefs::SetInt("score", 3);
  // Half a second alone must not write, which shows that the second used up by the previous save
  // was reset.
  Prefs::Tick(0.5f);
  EXPECT_TRUE(Prefs::IsDirty());
  Prefs::Tick(0.5f);
  EXPECT_FALSE(Prefs::IsDirty());
}

TEST_F(PrefsTest, ASaveAskedForAFewTicksAheadWritesOnceThenOrAtClose) {
  Prefs::Open(dir_);
  // Later counts are compared with this base and not with zero, since the store is shared by all
  // tests in the process.
  const int before = Prefs::WriteCount();
  Prefs::SaveAfterTicks(2);
  Prefs::SetInt("level", 2);
  // Ticks of zero length keep the one-second rule out of play, so only the countdown can cause the
  // write: the first tick leaves one to go, the second writes.
  Prefs::Tick(0.0f);
  EXPECT_EQ(Prefs::WriteCount(), before);
  Prefs::SetInt("coins", 5);  // what changes meanwhile goes in the same write
  Prefs::Tick(0.0f);
  EXPECT_EQ(Prefs::WriteCount(), before + 1);
  EXPECT_FALSE(Prefs::IsDirty());
  EXPECT_EQ(nlohmann::json::parse(ReadText(File()))["ints"]["coins"], 5);
  // The request is used up and the store is clean, so even 5 s bring no second write.
  Prefs::Tick(5.0f);
  EXPECT_EQ(Prefs::WriteCount(), before + 1);

  // Quitting before the tick still writes, even a store that never changed
  // (a fresh folder shows its saved state).
  fs::remove(File());
  // The store is clean at this point, so a write at Close can come only from this request.
  Prefs::SaveAfterTicks(2);
  EXPECT_TRUE(Prefs::Close());
  EXPECT_TRUE(fs::exists(File()));
  EXPECT_EQ(Prefs::WriteCount(), before + 2);
}

TEST_F(PrefsTest, BrokenFilesAreMovedAsideAndTheStoreStartsFresh) {
  struct Case {
    const char* text;
    const char* what;  // part of the reason in the error line
  };
  const Case cases[] = {
      {"", "parse"},
      {"{\"version\":1,", "parse"},
      {"[1,2]", "top level"},
      {R"({"ints":{"a":1}})", "version"},
      {R"({"version":1,"ints":[1]})", "ints"},
      {R"({"version":1,"ints":{"a":1.5}})", "ints/a"},
      {R"({"version":1,"ints":{"a":"1"}})", "ints/a"},
      {R"({"version":1,"ints":{"a":2147483648}})", "ints/a"},
      {R"({"version":1,"ints":{"a":-2147483649}})", "ints/a"},
      {R"({"version":1,"ints":{"a":18446744073709551615}})", "ints/a"},
      {R"({"version":1,"floats":{"a":null}})", "floats/a"},
      {R"({"version":1,"floats":{"a":1e300}})", "floats/a"},
      {R"({"version":1,"strings":{"a":3}})", "strings/a"},
      {R"({"version":1,"strings":{"ok":"x","a":{}}})", "strings/a"},
      {R"({"version":1,"floats":{"a":1e39}})", "floats/a is 1e+39, outside float range"},
      {R"({"version":1,"floats":{"a":-1e39}})", "floats/a"},
      {R"({"version":1,"floats":{"a":3.4028236e38}})", "outside float range"},  // rounds to infinity
  };
  // Nested 100,000 deep, a save once crashed before it could be set aside.
  const std::string deep = R"({"version":1,"strings":{"a":)" + Nested(100000) + "}}";
  const std::string huge = R"({"version":1,"ints":{"a":")" + std::string(10 << 20, 'x') + "\"}}";
  std::vector<Case> all(std::begin(cases), std::end(cases));
  all.push_back({deep.c_str(), "nested deeper than 64 levels at line 1, column"});
  all.push_back({huge.c_str(), " bytes), not a whole number"});
  for (const Case& c : all) {
    SCOPED_TRACE(std::string(c.text).substr(0, 80));
    Prefs::Close();
    Log::ClearRecent();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    WriteText(File(), c.text);

    Prefs::Open(dir_);
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_FALSE(Prefs::HasKey("ok"));  // nothing half-loaded
    EXPECT_FALSE(fs::exists(File()));
    const std::vector<fs::path> copies = CorruptCopies(dir_);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadText(copies[0]), c.text);
    EXPECT_EQ(copies[0].filename().string().size(), std::string("prefs.json.corrupt-YYYYMMDD-HHMMSS").size());

    ASSERT_EQ(Log::Recent().size(), 1u);
    EXPECT_NE(Log::Recent()[0].find("ERROR: "), std::string::npos);
    EXPECT_NE(Log::Recent()[0].find(File().string()), std::string::npos);
    EXPECT_NE(Log::Recent()[0].find(c.what), std::string::npos) << Log::Recent()[0];
    EXPECT_LT(Log::Recent()[0].size(), 500u);  // values are quoted cut short

    // The fresh store saves normally over the place of the broken one.
    Prefs::SetInt("a", 1);
    ASSERT_TRUE(Prefs::Save());
    EXPECT_EQ(nlohmann::json::parse(ReadText(File()))["ints"]["a"], 1);
  }
}

TEST_F(PrefsTest, EdgeValuesThatAreNotBroken) {
  // 3.4028235e38 is how the largest float is written: a little above it.
  WriteText(File(), R"({"version":1,"ints":{"max":2147483647,"min":-2147483648},
                         "floats":{"whole":3,"largest":3.4028235e38,"lowest":-3.4028235e38},"extra":"ignored"})");
  Prefs::Open(dir_);
  EXPECT_EQ(Prefs::GetInt("max"), 2147483647);
  EXPECT_EQ(Prefs::GetInt("min"), -2147483647 - 1);
  // A whole number is accepted for a float, while the reverse, 1.5 for an int, counts as broken.
  EXPECT_EQ(Prefs::GetFloat("whole"), 3.0f);
  EXPECT_EQ(Prefs::GetFloat("largest"), std::numeric_limits<float>::max());
  // lowest() is the most negative float; min() would be the smallest positive one.
  EXPECT_EQ(Prefs::GetFloat("lowest"), std::numeric_limits<float>::lowest());
  EXPECT_TRUE(CorruptCopies(dir_).empty());
  EXPECT_EQ(ErrorLines(), 0u);

  // The largest float once saved as a value the next start set aside.
  Prefs::SetInt("max", 1);
  // Changing an unrelated int is enough: the save writes the floats out again too, and the
  // reopened store must accept what was written.
  ASSERT_TRUE(Prefs::Save());
  Prefs::Close();
  Prefs::Open(dir_);
  EXPECT_EQ(Prefs::GetFloat("largest"), std::numeric_limits<float>::max());
  EXPECT_TRUE(CorruptCopies(dir_).empty());
  EXPECT_EQ(ErrorLines(), 0u);
}

// Copies are named by the second, so two broken files in quick succession want the same name and
// the later one must not replace the earlier. Should the clock move on between the two, the names
// differ anyway and the test still holds.
TEST_F(PrefsTest, ASecondBrokenFileInTheSameSecondKeepsTheFirstCopy) {
  WriteText(File(), "first");
  Prefs::Open(dir_);
  WriteText(File(), "second");
  Prefs::Open(dir_);
  std::vector<std::string> texts;
  for (const fs::path& p : CorruptCopies(dir_)) texts.push_back(ReadText(p));
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"first", "second"}));
}

TEST_F(PrefsTest, AFileTooBigForASaveIsMovedAside) {
  {
    // The inner block closes the stream, so the whole file is on disk before Open looks at it.
    std::ofstream out(File(), std::ios::binary);
    out << R"({"version":1,"strings":{"a":")";
    // The string alone is one byte over 16 MiB. The JSON around it is well formed, so size is the
    // only ground for refusing it.
    out << std::string((16 << 20) + 1, 'x') << "\"}}";
  }
  Prefs::Open(dir_);
  EXPECT_FALSE(fs::exists(File()));
  EXPECT_EQ(CorruptCopies(dir_).size(), 1u);
  ASSERT_EQ(ErrorLines(), 1u);
  EXPECT_NE(Log::Recent()[0].find("bytes"), std::string::npos) << Log::Recent()[0];
}

// A save that is there but cannot be read is never set aside, read as
// empty or written over: Open refuses, and the store stays in memory only.
TEST_F(PrefsTest, ASaveThatCannotBeReadIsLeftAloneAndNeverOverwritten) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* why;
  };
  // If Open simply read whatever it found, a FIFO without a writer would block it and /dev/zero
  // would never end. The reason logged has to name the kind of file.
  const Case cases[] = {
      // Root reads any file whatever its mode; a directory in its place
      // cannot be read by anyone.
      {"a directory", [](const fs::path& f) { fs::create_directory(f); }, "directory"},
      {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, "FIFO"},
      {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "device"},
      {"no read permission",
       [](const fs::path& f) {
         WriteText(f, R"({"version":1,"ints":{"coins":500}})");
         fs::permissions(f, fs::perms::none);
       },
       "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.name) == "no read permission" && ::geteuid() == 0) {
      std::cout << "note: the no-read-permission case is left out: root reads every file (the directory, FIFO and "
                   "device cases still run)\n";
      continue;
    }
    Prefs::Close();
    Log::ClearRecent();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.make(File());
    // symlink_status describes the link itself and not the device behind it, so a link replaced by
    // a regular file would be noticed below.
    const fs::file_status before = fs::symlink_status(File());

    EXPECT_FALSE(Prefs::Open(dir_));
    ASSERT_EQ(ErrorLines(), 1u);
    EXPECT_NE(Log::Recent()[0].find(File().string()), std::string::npos) << Log::Recent()[0];
    EXPECT_NE(Log::Recent()[0].find(c.why), std::string::npos) << Log::Recent()[0];
    EXPECT_TRUE(Prefs::FilePath().empty());
    // In the no-permission case this is the change that would wipe out the 500 coins if the store
    // were still tied to the file.
    Prefs::SetInt("coins", 0);
    EXPECT_TRUE(Prefs::Save());
    Prefs::Close();

    EXPECT_EQ(fs::symlink_status(File()).type(), before.type());
    EXPECT_TRUE(CorruptCopies(dir_).empty());
    EXPECT_TRUE(Temporaries(dir_).empty());
  }
}

TEST_F(PrefsTest, OneGamePerDataFolder) {
  std::string why;
  // Another game: a lock on the same file through a description of its own.
  const int other = ::open((dir_ / DataFolder::kLockFileName).c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(other, 0);
  // LOCK_NB makes a conflicting lock fail at once; without it, a second game would hang until the
  // first one quit.
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  EXPECT_FALSE(DataFolder::Claim(dir_, why));
  EXPECT_NE(why.find("another game is running on the data folder " + dir_.path().string()), std::string::npos) << why;
  ::close(other);  // it quits

  EXPECT_TRUE(DataFolder::Claim(dir_, why)) << why;
  EXPECT_TRUE(DataFolder::Holds(dir_));
  // flock treats a second description as a rival even inside one process, so Claim cannot just
  // open the file and lock it again. It has to notice that the folder is already held.
  EXPECT_TRUE(DataFolder::Claim(dir_, why));  // claiming again is harmless
  const int late = ::open((dir_ / DataFolder::kLockFileName).c_str(), O_RDWR);
  EXPECT_NE(::flock(late, LOCK_EX | LOCK_NB), 0);  // and now the late one is refused
  ::close(late);
}

TEST_F(PrefsTest, ADataFolderThatIsAFileCannotBeClaimed) {
  fs::remove_all(dir_);
  WriteText(dir_, "not a folder");
  std::string why;
  EXPECT_FALSE(DataFolder::Claim(dir_, why));
  EXPECT_NE(why.find("not a folder"), std::string::npos) << why;
  // A refused claim must leave what it found untouched.
  EXPECT_EQ(ReadText(dir_), "not a folder");
  fs::remove(dir_);
}

}  // namespace
}  // namespace tt

namespace tt {
namespace {

// A save that asks for more than the game can give is brought into range
// when read (and written so at the next save), with a line for each value.
TEST(PrefsRanges, ValuesOutsideTheirRangeAreBroughtIntoItOnReadAndSet) {
  TempFolder dir("prefs-range");
  std::ofstream(dir / "prefs.json") << R"({"version":1,"ints":{"Trees":10000000,"Level":-2147483648,"Free":-5}})";
  Log::SetEcho(false);
  Log::ClearRecent();
  Prefs::DeclareIntRange("Trees", 1, 100);
  Prefs::DeclareIntRange("Level", 1, 1000000);
  ASSERT_TRUE(Prefs::Open(dir));
  EXPECT_EQ(Prefs::GetInt("Trees"), 100);
  EXPECT_EQ(Prefs::GetInt("Level"), 1);
  EXPECT_EQ(Prefs::GetInt("Free"), -5);  // no range, no bound
  EXPECT_TRUE(Prefs::IsDirty());
  Prefs::SetInt("Trees", 2147483647);
  EXPECT_EQ(Prefs::GetInt("Trees"), 100);
  Prefs::DeclareIntRange("Free", 0, 10);  // declared late: applies at once
  EXPECT_EQ(Prefs::GetInt("Free"), 0);
  ASSERT_TRUE(Prefs::Close());
  size_t lines = 0;
  for (const std::string& line : Log::Recent()) lines += line.find("outside") != std::string::npos;
  EXPECT_EQ(lines, 4u);
  EXPECT_NE(Log::Recent().front().find("prefs: Trees is 10000000, outside 1..100; taken as 100"), std::string::npos)
      << Log::Recent().front();
  Prefs::ClearIntRanges();
  ASSERT_TRUE(Prefs::Open(dir));
  EXPECT_EQ(Prefs::GetInt("Trees"), 100);
  EXPECT_EQ(Prefs::GetInt("Level"), 1);
  Prefs::Close();
}

}  // namespace
}  // namespace tt

namespace tt {
namespace {

// Another game's save is not broken: it is kept whole under its own name,
// and the game hears once where, to tell the player.
TEST(PrefsVersions, ASaveOfANewerOrUnknownVersionIsKeptAsideOnce) {
  Log::SetEcho(false);
  for (const std::string text : {R"({"version":2,"ints":{"Coins":900}})", R"({"version":"two","ints":{}})",
                                 R"({"version":0,"ints":{"Coins":5}})"}) {
    SCOPED_TRACE(text);
    TempFolder dir("prefs-version");
    std::ofstream(dir / "prefs.json") << text;
    Log::ClearRecent();
    ASSERT_TRUE(Prefs::Open(dir));
    EXPECT_FALSE(Prefs::HasKey("Coins"));
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json"));
    const std::string kept = Prefs::TakeKeptAside();
    EXPECT_TRUE(std::filesystem::path(kept).filename().string().starts_with("prefs.json.newer-")) << kept;
    std::ifstream in(kept);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text);
    EXPECT_EQ(Prefs::TakeKeptAside(), "");
    ASSERT_EQ(Log::Recent().size(), 1u);
    EXPECT_NE(Log::Recent()[0].find("is another version's"), std::string::npos) << Log::Recent()[0];
    Prefs::Close();
  }
}

}  // namespace
}  // namespace tt
