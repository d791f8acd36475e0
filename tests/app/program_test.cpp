// Runs the real program headless, as a player's machine or CI would.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/reflect/json.h"

namespace tt::testing {

namespace {

struct Outcome {
  int status;
  std::string out, err;
};

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("tt-program-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  Outcome Start(const std::string& args) {
    std::string cmd = std::string(TT_BINARY) + " " + args + " > " + (dir / "out.txt").string() + " 2> " +
                      (dir / "err.txt").string() + " < /dev/null";
    int raw = std::system(cmd.c_str());
    return Outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadAll(dir / "out.txt"), ReadAll(dir / "err.txt")};
  }
  std::string Data() const { return (dir / "data").string(); }
  void WriteScript(const std::string& text) { std::ofstream(dir / "s.txt") << text; }
  std::string Script() const { return (dir / "s.txt").string(); }

  std::filesystem::path dir;
};

}  // namespace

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

  WriteScript("frames two\n");
  EXPECT_EQ(Start("--headless --data-dir " + Data() + " --script " + Script()).status, 3);
}

TEST_F(ProgramTest, DumpObjectPrintsTheDeclaredFieldsOfItsComponents) {
  WriteScript("frames 1\ndump object Events\nquit\n");
  Outcome r = Start("--headless --data-dir " + Data() + " --script " + Script());
  ASSERT_EQ(r.status, 0) << r.err;
  Json dump = Json::parse(r.out);
  EXPECT_EQ(dump["name"], "Events");
  bool hasTrigger = false;
  for (const Json& c : dump["components"])
    if (c["type"] == "GameEventTrigger") hasTrigger = c.contains("events");
  EXPECT_TRUE(hasTrigger) << r.out;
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
  EXPECT_NO_THROW(Json::parse(ReadAll(dir / "data" / "prefs.json")));
  std::string log = ReadAll(dir / "data" / "log.txt");
  size_t errors = 0;
  for (size_t at = log.find("ERROR"); at != std::string::npos; at = log.find("ERROR", at + 1)) ++errors;
  EXPECT_EQ(errors, 1u) << log;
}

// An error deep inside a frame (here an effect whose particle buffer cannot be
// had) still takes the whole way down: what was earned is saved, the error is
// one line, and the process exits with a status rather than dying at exit.
TEST_F(ProgramTest, AnErrorInsideAFrameSavesProgressAndExitsWithAStatus) {
  const std::filesystem::path assets = dir / "assets";
  std::filesystem::copy(TT_TEST_ASSETS, assets, std::filesystem::copy_options::recursive);
  const std::filesystem::path poof = assets / "prefabs" / "animal_poof.json";
  Json prefab = Json::parse(ReadAll(poof));
  bool patched = false;
  for (Json& c : prefab["objects"][0]["components"])
    if (c.contains("maxParticles")) {
      c["maxParticles"] = 2000000000;
      patched = true;
    }
  ASSERT_TRUE(patched);
  std::ofstream(poof) << prefab.dump();
  WriteScript("frames 5\ncall Stats Stats.AwardCoins 7\ncall Animals AnimalController.DisableAlreadyUsedAnimals\n"
              "frames 5\nquit\n");
  Outcome r = Start("--headless --assets " + assets.string() + " --data-dir " + Data() + " --script " + Script());
  EXPECT_GT(r.status, 0) << r.err;  // a status, not a signal (-1)
  EXPECT_NE(r.err.find("bad_alloc"), std::string::npos) << r.err;
  Json prefs = Json::parse(ReadAll(dir / "data" / "prefs.json"));
  EXPECT_EQ(prefs["ints"]["Coins"], 7) << prefs.dump();
}

}  // namespace tt::testing
