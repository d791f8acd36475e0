// Runs the real program headless, as a player's machine or CI would.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/reflect/json.h"
#include "tests/app/program_run.h"

namespace tt::testing {

// Runs the built game as a child process and judges it by its exit status, its two output streams
// and the files it leaves behind. The fixture's Start returns only once the process has ended, so
// saves and scripts are put in place first and results read afterwards. In these tests status 0 is
// a run that ended well, 2 a start refused over its flags, data folder, save or script file, and 3
// a script line that failed. Dumps are read from stdout as JSON, while messages are looked for on
// stderr or in log.txt.
TEST_F(ProgramTest, AHeadlessRunLeavesItsSaveAndLog) {
  Outcome r = Start("--headless --frames 120 --data-dir " + Data());
  ASSERT_EQ(r.status, 0) << r.err;
  Json prefs = Json::parse(ReadAll(dir / "data" / "prefs.json"));
  EXPECT_EQ(prefs["version"], 1);
  EXPECT_TRUE(prefs["ints"].is_object());
  EXPECT_TRUE(prefs["floats"].is_object());
  EXPECT_TRUE(prefs["strings"].is_object());
  EXPECT_TRUE(std::filesystem::exists(dir / "data" / "log.txt"));
}

TEST_F(ProgramTest, BadFlagsPrintTheUsageAndExitWithTwo) {
  // None of these passes a data folder or --headless, so the refusal has to come from the flags
  // alone.
  for (const char* args : {"--bogus", "--frames many", "--size 12", "--seed -1"}) {
    Outcome r = Start(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.err.find("usage"), std::string::npos) << args;
  }
}

TEST_F(ProgramTest, AFailingScriptCommandNamesItsLineAndExitsWithThree) {
  WriteScript("# a comment\nframes 2\ndump object Nowhere\nquit\n");
  Outcome r = Start("--headless --data-dir " + Data() + " --script " + Script());
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Nowhere"), std::string::npos) << r.err;

  // Here the command is known and its argument is bad, unlike the missing object above; both end
  // with the same status.
  WriteScript("frames two\n");
  EXPECT_EQ(Start("--headless --data-dir " + Data() + " --script " + Script()).status, 3);
}

TEST_F(ProgramTest, DumpObjectPrintsTheDeclaredFieldsOfItsComponents) {
  WriteScript("frames 1\ndump object Events\nquit\n");
  Outcome r = Start("--headless --data-dir " + Data() + " --script " + Script());
  ASSERT_EQ(r.status, 0) << r.err;
  // Parsing the whole of stdout also proves that nothing but the dump is printed there; a stray
  // log line would make it throw.
  Json dump = Json::parse(r.out);
  EXPECT_EQ(dump["name"], "Events");
  // Starts false so that a dump without any GameEventTrigger fails as well as one whose trigger
  // lacks its events.
  bool hasTrigger = false;
  for (const Json& c : dump["components"])
    if (c["type"] == "GameEventTrigger") hasTrigger = c.contains("events");
  EXPECT_TRUE(hasTrigger) << r.out;
}

TEST_F(ProgramTest, DumpEventPrintsTheLayoutAndTheWiredAnswers) {
  WriteScript("frames 1\ndump event difficultyUpdatedEvent\ndump event noSuchEvent\n");
  Outcome r = Start("--headless --data-dir " + Data() + " --script " + Script());
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("noSuchEvent"), std::string::npos) << r.err;
  Json dump = Json::parse(r.out);
  EXPECT_EQ(dump["event"], "difficultyUpdatedEvent");
  EXPECT_EQ(dump["payload"], Json::parse(R"(["asset difficulty"])"));
  std::vector<std::string> answers;
  for (const Json& a : dump["answers"])
    answers.push_back(a["target"].get<std::string>() + "." + a["method"].get<std::string>());
  // The vectors are compared element by element, so the order of the answers is checked as well as
  // their names.
  EXPECT_EQ(answers, (std::vector<std::string>{"Animals:AnimalController.OnDifficultyUpdate",
                                               "LevelManager:LevelManager.OnDifficultyUpdate"}))
      << r.out;
}

// The example in README.md, run as a reader would run it.
TEST_F(ProgramTest, TheReadmeExampleScriptRuns) {
  const std::string readme = ReadAll(std::filesystem::path(TT_TEST_ASSETS).parent_path() / "README.md");
  const size_t section = readme.find("## Automation scripts");
  ASSERT_NE(section, std::string::npos);
  const size_t start = readme.find("```text\n", section);
  ASSERT_NE(start, std::string::npos);
  // The opening fence "```text\n" is 8 characters long. The search starts behind it, since from
  // `start` it would find the opening fence again and give an empty script.
  const size_t end = readme.find("```", start + 8);
  ASSERT_NE(end, std::string::npos);
  WriteScript(readme.substr(start + 8, end - start - 8));
  Outcome r = Start("--headless --data-dir " + Data() + " --script " + Script());
  ASSERT_EQ(r.status, 0) << r.err;
  // Searched as text because the example prints more than one dump, and several JSON documents in
  // a row do not parse as one. The space after the colon has to match the dump's layout.
  EXPECT_NE(r.out.find("\"name\": \"Tree\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"event\": \"tapEvent\""), std::string::npos) << r.out;
}

TEST_F(ProgramTest, APrefsFileThatIsNotJsonIsKeptAsideAndTheGameStartsFresh) {
  std::ofstream(dir / "data" / "prefs.json") << "{ this is not json";
  Outcome r = Start("--headless --frames 5 --data-dir " + Data());
  ASSERT_EQ(r.status, 0) << r.err;
  int aside = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir / "data"))
    if (e.path().filename().string().rfind("prefs.json.corrupt-", 0) == 0) {
      ++aside;
      EXPECT_EQ(ReadAll(e.path()), "{ this is not json");
    }
  EXPECT_EQ(aside, 1);
  // The file set aside has to be replaced by a readable save, not just moved away.
  EXPECT_NO_THROW(Json::parse(ReadAll(dir / "data" / "prefs.json")));
  std::string log = ReadAll(dir / "data" / "log.txt");
  size_t errors = 0;
  // Steps on by one character after each hit, so every ERROR in the log is counted; the damaged
  // save may cause just one.
  for (size_t at = log.find("ERROR"); at != std::string::npos; at = log.find("ERROR", at + 1)) ++errors;
  EXPECT_EQ(errors, 1u) << log;
}

// An error deep inside a frame (here an effect whose particle buffer cannot be
// had) still takes the whole way down: what was earned is saved, the error is
// one line, and the process exits with a status rather than dying at exit.
TEST_F(ProgramTest, AnErrorInsideAFrameSavesProgressAndExitsWithAStatus) {
#if defined(__SANITIZE_ADDRESS__)
  // The address sanitizer reports a failed `new` and stops; it never throws
  // bad_alloc, whatever allocator_may_return_null says.
  GTEST_SKIP() << "the address sanitizer never lets an allocation fail with bad_alloc";
#endif
  // The prefab is patched in a private copy, so the assets shared with other tests stay as they
  // are.
  const std::filesystem::path assets = dir / "assets";
  std::filesystem::copy(TT_TEST_ASSETS, assets, std::filesystem::copy_options::recursive);
  const std::filesystem::path poof = assets / "prefabs" / "animal_poof.json";
  Json prefab = Json::parse(ReadAll(poof));
  bool patched = false;
  for (Json& c : prefab["objects"][0]["components"])
    if (c.contains("maxParticles")) {
      // Still below the int limit of 2147483647, so the value reads as a valid number and the
      // trouble comes only when the buffer is allocated.
      c["maxParticles"] = 2000000000;
      patched = true;
    }
  // Without this, a prefab that no longer has the field would run unpatched and the failures below
  // would mislead.
  ASSERT_TRUE(patched);
  // The temporary stream is closed at the end of this statement, so the prefab is fully written
  // before the game starts.
  std::ofstream(poof) << prefab.dump();
  // The coins are awarded before the call that leads to the error, so there is progress to lose;
  // the 7 must then turn up in the save.
  WriteScript(
      "frames 5\ncall Stats Stats.AwardCoins 7\ncall Animals AnimalController.DisableAlreadyUsedAnimals\n"
      "frames 5\nquit\n");
  Outcome r = Start("--headless --assets " + assets.string() + " --data-dir " + Data() + " --script " + Script());
  EXPECT_GT(r.status, 0) << r.err;  // a status, not a signal (-1)
  EXPECT_NE(r.err.find("bad_alloc"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(": maxParticles 2000000000 cannot be allocated"), std::string::npos) << r.err;
  Json prefs = Json::parse(ReadAll(dir / "data" / "prefs.json"));
  EXPECT_EQ(prefs["ints"]["Coins"], 7) << prefs.dump();
}

// Blank lines are skipped and a last line without a newline counts: "a\n\nb" gives 2.
size_t NonEmptyLines(const std::string& text) {
  size_t n = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) n += !line.empty();
  return n;
}

// What the game cannot use stops it before it plays, with one message,
// status 2, and nothing of the player's touched.
TEST_F(ProgramTest, ADataFolderSaveOrScriptTheGameCannotUseExitsWithTwo) {
  // For each case `arrange` sets up the folder and returns the flags, the game runs, `message` is
  // looked for on stderr, and `check` then inspects what is left. A null `check` means there is
  // nothing more to inspect.
  struct Case {
    const char* name;
    std::function<std::string(const std::filesystem::path& dir)> arrange;  // the flags
    const char* message;
    std::function<void(const std::filesystem::path& dir)> check;
  };
  const std::filesystem::path d = dir;
  const std::string headless = "--headless --frames 5 ";
  // Lives outside the table because one lambda opens it and another closes it, with the game's run
  // in between.
  int lockFd = -1;
  const Case cases[] = {
      {"a data folder that is a file",
       [&](const auto& dir) {
         std::ofstream(dir / "file") << "mine";
         return headless + "--data-dir " + (dir / "file").string();
       },
       "it is not a folder", [](const auto& dir) { EXPECT_EQ(ReadAll(dir / "file"), "mine"); }},
      {"a missing script file",
       [&](const auto& dir) {
         return headless + "--data-dir " + (dir / "data").string() + " --script " + (dir / "none.txt").string();
       },
       "none.txt: no such file", nullptr},
      {"a directory as the script",
       [&](const auto& dir) {
         return headless + "--data-dir " + (dir / "data").string() + " --script " + dir.string();
       },
       "a directory", nullptr},
      {"a FIFO as the script",
       [&](const auto& dir) {
         // Opening a FIFO for reading blocks until a writer comes, and none does here. A game that
         // simply opened it would hang until `timeout` ended it with status 124 instead of 2.
         EXPECT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
         return headless + "--data-dir " + (dir / "data").string() + " --script " + (dir / "fifo").string();
       },
       "a FIFO", nullptr},
      {"a FIFO as the save",
       [&](const auto& dir) {
         EXPECT_EQ(::mkfifo((dir / "data" / "prefs.json").c_str(), 0644), 0);
         return headless + "--data-dir " + (dir / "data").string();
       },
       "a FIFO", [](const auto& dir) { EXPECT_TRUE(std::filesystem::is_fifo(dir / "data" / "prefs.json")); }},
      // Root reads any file whatever its mode, so the save that cannot be read
      // is a directory in its place; the mode case below runs for others.
      {"a save that cannot be read",
       [&](const auto& dir) {
         std::filesystem::create_directory(dir / "data" / "prefs.json");
         std::ofstream(dir / "data" / "prefs.json" / "inside") << "kept";
         return headless + "--data-dir " + (dir / "data").string();
       },
       "cannot read", [](const auto& dir) { EXPECT_EQ(ReadAll(dir / "data" / "prefs.json" / "inside"), "kept"); }},
      {"a save without read permission",
       [&](const auto& dir) {
         std::ofstream(dir / "data" / "prefs.json") << R"({"version":1,"ints":{"Coins":900}})";
         std::filesystem::permissions(dir / "data" / "prefs.json", std::filesystem::perms::none);
         return headless + "--data-dir " + (dir / "data").string();
       },
       "Permission denied",
       [](const auto& dir) {
         // Reading has to be allowed again first: ReadAll gives an empty string for a file it
         // cannot open, and the comparison would fail.
         std::filesystem::permissions(dir / "data" / "prefs.json", std::filesystem::perms::owner_read);
         EXPECT_EQ(ReadAll(dir / "data" / "prefs.json"), R"({"version":1,"ints":{"Coins":900}})");
       }},
      {"a second game on the same folder",
       [&](const auto& dir) {
         // The test itself plays the first game. An flock lock belongs to the open file, so the
         // child's own open of game.lock conflicts with it for as long as this descriptor stays
         // open.
         lockFd = ::open((dir / "data" / "game.lock").c_str(), O_RDWR | O_CREAT, 0644);
         EXPECT_EQ(::flock(lockFd, LOCK_EX | LOCK_NB), 0);
         return headless + "--data-dir " + (dir / "data").string();
       },
       "another game is running on the data folder",
       [&](const auto& dir) {
         // The second game must be turned away before it writes a save of its own.
         EXPECT_FALSE(std::filesystem::exists(dir / "data" / "prefs.json"));
         ::close(lockFd);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (std::string(c.name) == "a save without read permission" && ::geteuid() == 0) {
      std::cout << "note: '" << c.name << "' is left out: root reads every file\n";
      continue;
    }
    // Every case starts from an empty folder, since a FIFO or directory left at prefs.json would
    // decide the next result. The data folder is made again because most cases put files in it or
    // pass it on.
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d / "data");
    Outcome r = Start(c.arrange(d));
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // The reason has to be the only line, with no further errors or usage text after it.
    EXPECT_EQ(NonEmptyLines(r.err), 1u) << r.err;
    if (c.check) c.check(d);
  }
}

TEST_F(ProgramTest, ScriptLinesThatCouldNeverFinishOrRunAreRefusedWithThree) {
  struct Case {
    std::string line;
    const char* reason;
  };
  // The first two are readable numbers beyond the command's limit, the third is nested 100000 deep
  // against a limit of 64, and 1e39 lies beyond even the float range.
  const Case cases[] = {
      {"wait 1e300", "wait: '1e300' is not a number of seconds from 0 to 10000"},
      {"frames 2147483647", "from 0 to 1000000"},
      {"call Stats Stats.AwardCoins " + std::string(100000, '[') + std::string(100000, ']'), "nests deeper than 64"},
      {"call Stats Stats.AwardCoins 1e39", "takes no argument like 1e39"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line.substr(0, 60));
    WriteScript("frames 1\n" + c.line + "\nquit\n");
    Outcome r = Start("--headless --data-dir " + Data() + " --script " + Script());
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err.substr(0, 500);
    EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err.substr(0, 500);
    // The bracket case is over 200000 characters long, so a message that quoted the whole line
    // would fail here.
    EXPECT_LT(r.err.size(), 2000u);
  }
}

// Paused, game time stands still: a wait then fails at once it cannot pass,
// with one line, instead of spinning; frames still pass, and after resume
// waits run again.
TEST_F(ProgramTest, AWaitWhilePausedFailsWithThreeAndFramesPass) {
  WriteScript("frames 30\npress PlayButton\nwait 2\npress PauseButton\nframes 600\npress ResumeButton\nwait 0.5\n"
              "press PauseButton\nwait 5\nquit\n");
  Outcome r = Start("--headless --data-dir " + Data() + " --script " + Script(), 30);
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_NE(r.err.find("line 9: wait: game time stands still"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("use frames"), std::string::npos) << r.err;
}

TEST_F(ProgramTest, CoinAwardsHoldAtTheLargestIntAndNegativeOnesAreRefused) {
  WriteScript(
      "frames 1\ncall Stats Stats.AwardCoins 2147483647\ncall Stats Stats.AwardCoins 2147483647\n"
      "call Stats Stats.AwardCoins -5\ndump prefs\nquit\n");
  Outcome r = Start("--headless --data-dir " + Data() + " --script " + Script());
  // A refused award is reported on stderr but is no script failure, so the lines after it still
  // run and the status stays 0.
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Json::parse(r.out)["ints"]["Coins"], 2147483647);
  // The dump shows the value while the game runs and this the one in the file; both must be held
  // at the limit.
  EXPECT_EQ(Json::parse(ReadAll(dir / "data" / "prefs.json"))["ints"]["Coins"], 2147483647);
  EXPECT_NE(r.err.find("refused an award of -5 coins"), std::string::npos) << r.err;
}

// Every registered method that takes an amount refuses or holds one that
// would take coins away, heal a trunk or overflow.
TEST_F(ProgramTest, NegativeAndOverflowingAmountsThroughRegisteredMethodsAreRefusedOrHeld) {
  WriteScript(
      "frames 1\ncall Stats Stats.AwardCoins 40\ncall Stats Stats.CollectLevelCompleteCoins -1000\n"
      "call Stats Stats.CollectLevelCompleteCoins 2147483647\ndump prefs\n"
      "call Stats Stats.AwardCoins 5\ndump prefs\nquit\n");
  Outcome r = Start("--headless --data-dir " + Data() + " --script " + Script());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("refused level-complete coins of -1000"), std::string::npos) << r.err;
  // 40 coins plus 2147483647 would overflow an int, so the total is held at the limit, and the
  // later 5 must not move it. The file is read because stdout holds two dumps.
  EXPECT_EQ(Json::parse(ReadAll(dir / "data" / "prefs.json"))["ints"]["Coins"], 2147483647);
}

}  // namespace tt::testing
