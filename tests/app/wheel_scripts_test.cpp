// The automation scripts for the wheel and the daily gifts, run by the real
// program headless on a prepared data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/reflect/json.h"
#include "tests/temp_folder.h"

namespace tt::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Coins, a power-up's charges above the three held at first, or a skin: what
// a wheel prize leaves in the saved ints of a fresh player.
bool HoldsAPrize(const Json& ints) {
  bool prize = ints.value("Coins", 0) > 0;
  for (const char* power : {"power-0-count", "power-1-count", "power-2-count"})
    prize = prize || ints.value(power, 3) > 3;
  for (auto it = ints.begin(); it != ints.end(); ++it)
    prize = prize || (it.key().starts_with("Skin-Unlocked-") && it.value() == 1);
  return prize;
}

class WheelScripts : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(dir / "data"); }
  void Prepare(const Json& ints) {
    Json prefs = {{"version", 1}, {"ints", ints}, {"floats", Json::object()}, {"strings", Json::object()}};
    std::ofstream(dir / "data" / "prefs.json") << prefs.dump();
  }
  // Runs one of scripts/ and returns the exit status.
  int Run(const std::string& script, const std::string& extra = "") {
    const fs::path scripts = fs::path(TT_TEST_ASSETS).parent_path() / "scripts";
    const std::string cmd = "timeout 60 " + std::string(TT_BINARY) + " --headless --seed 4 --data-dir " +
                            (dir / "data").string() + " --script " + (scripts / script).string() + " " + extra + " > " +
                            (dir / "out.txt").string() + " 2>&1 < /dev/null";
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  Json Ints() { return Json::parse(ReadAll(dir / "data" / "prefs.json"))["ints"]; }

  TempFolder dir{"wheel-scripts"};
};

TEST_F(WheelScripts, TheWheelScriptSpinsThePrizeIsGivenAndTheCountStartsOver) {
  Prepare({{"LevelsCleared", 3}, {"Coins", 0}});
  ASSERT_EQ(Run("wheel-spin.txt"), 0) << ReadAll(dir / "out.txt");
  const Json ints = Ints();
  EXPECT_EQ(ints["LevelsCleared"], 0);
  EXPECT_TRUE(HoldsAPrize(ints)) << ints.dump();
}

// The built-in player presses the wheel's buttons as a player would: the
// level it clears makes the wheel due, and it only reaches the next level
// through a spin.
TEST_F(WheelScripts, TheBuiltInPlayerGetsThroughAWheelOpening) {
  Prepare({{"LevelsCleared", 2}});
  const std::string cmd = "timeout 100 " + std::string(TT_BINARY) + " --headless --seed 11 --autoplay-skill 1 " +
                          "--autoplay-until 1 --seconds 600 --data-dir " + (dir / "data").string() + " > " +
                          (dir / "out.txt").string() + " 2>&1 < /dev/null";
  const int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << ReadAll(dir / "out.txt");
  const Json ints = Ints();
  EXPECT_EQ(ints["LevelNumber"], 2) << ints.dump();
  EXPECT_EQ(ints["LevelsCleared"], 0);
}

// The program ends while a paid spin turns (the script's end quits it):
// the coins are gone, so the prize must be on disk too.
TEST_F(WheelScripts, QuittingMidSpinKeepsThePaidSpinsPrize) {
  Prepare({{"Coins", 100}, {"LevelsCleared", 0}});
  const fs::path script = dir / "quit-mid-spin.txt";
  std::ofstream(script) << "frames 30\npress WheelSpinButton\nwait 0.5\npress CoinSpinButton\nwait 1\n";
  const std::string cmd = "timeout 60 " + std::string(TT_BINARY) + " --headless --seed 4 --data-dir " +
                          (dir / "data").string() + " --script " + script.string() + " > " +
                          (dir / "out.txt").string() + " 2>&1 < /dev/null";
  const int raw = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << ReadAll(dir / "out.txt");
  const Json ints = Ints();
  EXPECT_TRUE(HoldsAPrize(ints)) << ints.dump();
}

TEST_F(WheelScripts, TheDailyScriptClaimsTheDayOnceADay) {
  Prepare({{"Coins", 5}});
  ASSERT_EQ(Run("daily-reward.txt", "--date 2026-12-25"), 0) << ReadAll(dir / "out.txt");
  EXPECT_EQ(Ints()["Coins"], 55);
  EXPECT_EQ(Ints()["MY_REWARD_KEY"], 50);
  // The same day again: the claim button is greyed, so the script stops.
  EXPECT_EQ(Run("daily-reward.txt", "--date 2026-12-25"), 3);
  EXPECT_EQ(Ints()["Coins"], 55);
  // The next day pays day 2: a charge of double damage.
  ASSERT_EQ(Run("daily-reward.txt", "--date 2026-12-26"), 0) << ReadAll(dir / "out.txt");
  EXPECT_EQ(Ints()["power-0-count"], 4);
  EXPECT_EQ(Ints()["MY_REWARD_KEY"], 51);
}

TEST_F(WheelScripts, ABadDateIsRefusedWithUsage) {
  EXPECT_EQ(Run("daily-reward.txt", "--date 2026-02-30"), 2);
  EXPECT_NE(ReadAll(dir / "out.txt").find("--date"), std::string::npos);
}

}  // namespace
}  // namespace tt::testing
