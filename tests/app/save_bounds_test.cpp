// Saves that ask for more than the game can give, run as the real program:
// each value is brought into range with one line, and the game plays on.
// Under the sanitizer preset the edge values prove no step after them
// overflows.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/reflect/json.h"
#include "tests/app/program_run.h"

namespace tt::testing {
namespace {

class SaveBounds : public ProgramTest {
 protected:
  void Save(const std::string& ints) {
    std::ofstream(dir / "data" / "prefs.json") << R"({"version":1,"ints":{)" + ints + R"(},"floats":{},"strings":{}})";
  }
  Json Saved() const { return Json::parse(ReadAll(dir / "data" / "prefs.json"))["ints"]; }
};

// Ten million trees once built ten million progress dots (16 GB).
TEST_F(SaveBounds, TenMillionTreesStartAtOnceWithTheCountClamped) {
  Save(R"("MaxTrees": 10000000, "HasData": 1)");
  const auto start = std::chrono::steady_clock::now();
  Outcome r = Start("--headless --frames 30 --data-dir " + Data(), 30);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(r.status, 0) << r.err;
  // Generous for a loaded machine; the unbounded build took 25 s at a hundredth of this.
  EXPECT_LT(seconds, 10.0);
  EXPECT_LE(Saved()["MaxTrees"].get<int>(), 100);
  const std::string log = ReadAll(dir / "data" / "log.txt");
  EXPECT_NE(log.find("prefs: MaxTrees is 10000000, outside 1..100; taken as 100"), std::string::npos) << log;
}

// The five values that overflowed: a level and a zone and a claim count at
// the top of the int range, levels cleared and trees at the bottom. A level
// is played through, a zone moved on and a gift claimed on top of them.
TEST_F(SaveBounds, EdgeValuesAtTheEndsOfTheIntRangePlayOn) {
  Save(R"("LevelNumber": 2147483647, "ZoneIndex": 2147483647, "ZoneLevel": 2147483647,
          "DailyCalendar.Claimed": 2147483647, "DailyCalendar.LastClaimDay": 1,
          "LevelsCleared": -2147483648, "MaxTrees": -2147483648, "HasData": 1)");
  WriteScript("frames 30\npress DailyRewardsButton\nwait 1\npress DailyClaimButton\nwait 1\n"
              "press DailyRewardsCloseButton\nwait 1\nquit\n");
  Outcome r = Start("--headless --data-dir " + Data() + " --script " + Script());
  ASSERT_EQ(r.status, 0) << r.err;
  Outcome played = Start("--headless --autoplay --autoplay-skill 1 --seed 3 --seconds 90 --data-dir " + Data());
  ASSERT_EQ(played.status, 0) << played.err;
  const Json ints = Saved();
  EXPECT_LE(ints["LevelNumber"].get<int>(), 1000001);
  EXPECT_GE(ints["LevelsCleared"].get<int>(), 0);
  EXPECT_GE(ints["MaxTrees"].get<int>(), 1);
  EXPECT_LE(ints["DailyCalendar.Claimed"].get<int>(), 1000001);
  EXPECT_EQ(played.err.find("runtime error"), std::string::npos) << played.err;
  EXPECT_EQ(r.err.find("runtime error"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace tt::testing

namespace tt::testing {
namespace {

// A save a newer game wrote is kept whole, and the player hears where before
// a new one starts: the panel covers the main menu until OK is tapped.
TEST_F(SaveBounds, ANewerVersionsSaveIsKeptAsideAndThePlayerIsTold) {
  const std::string newer = R"({"version":2,"ints":{"Coins":900,"LevelNumber":12}})";
  std::ofstream(dir / "data" / "prefs.json") << newer;
  WriteScript("frames 30\ndump object SaveKept/Panel/Card/Message\npress SaveKeptOkButton\nframes 5\n"
              "dump object SaveKept/Panel\nquit\n");
  Outcome r = Start("--headless --data-dir " + Data() + " --script " + Script());
  ASSERT_EQ(r.status, 0) << r.err;
  std::string kept;
  for (const auto& e : std::filesystem::directory_iterator(dir / "data"))
    if (e.path().filename().string().starts_with("prefs.json.newer-")) kept = e.path().string();
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(ReadAll(kept), newer);
  const size_t split = r.out.find("\n}\n{");
  ASSERT_NE(split, std::string::npos) << r.out;
  const Json message = Json::parse(r.out.substr(0, split + 2)), panel = Json::parse(r.out.substr(split + 3));
  EXPECT_EQ(message["activeInHierarchy"], true) << message.dump();
  EXPECT_NE(message.dump().find("This save is from a newer version; it was kept in " + kept + "."), std::string::npos)
      << message.dump();
  EXPECT_EQ(panel["activeInHierarchy"], false);
  EXPECT_EQ(Saved()["Coins"], nullptr);  // a new save, the old one untouched beside it
}

}  // namespace
}  // namespace tt::testing
