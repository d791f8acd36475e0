// The touch-only scripts in scripts/, run by the real program as a person
// would play: only taps at screen points and time passing, headless and in a
// window.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "app/script.h"
#include "engine/reflect/json.h"
#include "tests/app/program_run.h"
#ifdef TT_HAS_DESKTOP
#include "engine/platform/desktop/glfw_window.h"
#endif

namespace tt::testing {
namespace {

// The scripts folder is expected beside the assets folder, so the path does not depend on the
// working directory.
std::filesystem::path ScriptFile(const char* name) {
  return std::filesystem::path(TT_TEST_ASSETS).parent_path() / "scripts" / name;
}

// Each `dump object` prints one JSON object, its braces alone on their lines.
std::vector<Json> Dumps(const std::string& out) {
  std::vector<Json> dumps;
  std::istringstream lines(out);
  std::string text;
  for (std::string line; std::getline(lines, line);) {
    // Between objects, other output is skipped until a line that is exactly "{". Braces of nested
    // objects are indented or share their line, so they neither start nor end a dump.
    if (text.empty() && line != "{") continue;
    text += line + "\n";
    if (line == "}") {
      dumps.push_back(Json::parse(text));
      // Empty text is also the sign of being between two dumps, so clearing it readies the loop
      // for the next one.
      text.clear();
    }
  }
  return dumps;
}

// Turns the analytics log, one JSON object to a line, into pairs of event name and level, in file
// order. Lines without `params` and events whose name does not begin with "level_" are left out.
std::vector<std::pair<std::string, std::string>> LevelEvents(const std::string& jsonl) {
  std::vector<std::pair<std::string, std::string>> events;
  std::istringstream lines(jsonl);
  for (std::string line; std::getline(lines, line);) {
    const Json j = Json::parse(line);
    if (!j.contains("params") || j["event"].get<std::string>().rfind("level_", 0) != 0) continue;
    const Json& level = j["params"]["level"];
    // The level may be stored as a number or as text. Both become text, so 1 gives "1" and a
    // string stays as it is, and callers compare one type.
    events.emplace_back(j["event"].get<std::string>(),
                        level.is_string() ? level.get<std::string>() : std::to_string(level.get<int>()));
  }
  return events;
}

class TouchScripts : public ProgramTest {
 protected:
  // A person's means only: taps at screen points, time passing, and looks;
  // no button found by name, no `call` into the game's state.
  static void ExpectTouchOnly(const std::filesystem::path& file) {
    const ScriptParse parsed = ReadScript(file);
    ASSERT_FALSE(parsed.error) << *parsed.error;
    for (const ScriptCommand& c : parsed.commands)
      EXPECT_TRUE(c.name == "tap" || c.name == "wait" || c.name == "frames" || c.name == "dump")
          << file << " line " << c.line << ": " << c.name;
  }
  std::string Log() const { return ReadAll(dir / "data" / "log.txt"); }
  std::string Analytics() const { return ReadAll(dir / "data" / "analytics.jsonl"); }
};

TEST_F(TouchScripts, TapsAloneClearTheFirstTreeOfLevelOne) {
  const auto file = ScriptFile("first-tree-by-touch.txt");
  ExpectTouchOnly(file);
  // The seed is fixed because the taps are recorded: with another layout they could land on
  // something else.
  Outcome r = Start("--headless --seed 7 --data-dir " + Data() + " --script " + file.string());
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<Json> dumps = Dumps(r.out);
  ASSERT_EQ(dumps.size(), 1u) << r.out;
  // Starts at -1, so a dump without a LevelManager does not pass for a level with no trees left.
  int left = -1;
  for (const Json& c : dumps[0]["components"])
    if (c["type"] == "LevelManager") left = c["treesToDestroy"].get<int>();
  const Json prefs = Json::parse(ReadAll(dir / "data" / "prefs.json"));
  // One tree fewer than the level began with: if MaxTrees is 5, 4 must be left. The two numbers
  // come from different places, the dump and the save.
  EXPECT_EQ(left, prefs["ints"]["MaxTrees"].get<int>() - 1);
  // Not one blade into an animal on the way.
  EXPECT_EQ(Log().find("Second Chance"), std::string::npos) << Log();
  EXPECT_EQ(Analytics().find("level_fail"), std::string::npos);
}

// Both shops open from the menu, answer a tap on their buttons and let the
// player out by BACK: taps at the points a finger would press, no names.
TEST_F(TouchScripts, ShopsAnswerTapsAndTheirBackButtonsLeave) {
  WriteScript(
      "frames 30\n"
      "tap 0.12 0.708\nframes 20\ndump object Shop\n"        // SHOP
      "tap 0.5 0.19\nframes 20\ndump object Shop\n"          // BACK
      "tap 0.12 0.583\nframes 20\ndump object SkinShop\n"    // SKINS
      "tap 0.5 0.19\nframes 20\ndump object SkinShop\n");    // BACK
  Outcome r = Start("--headless --data-dir " + Data() + " --script " + Script());
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<std::pair<std::string, bool>> screens;
  for (const Json& d : Dumps(r.out)) screens.emplace_back(d["name"].get<std::string>(), d["activeInHierarchy"].get<bool>());
  const std::vector<std::pair<std::string, bool>> expected = {
      {"Shop", true}, {"Shop", false}, {"SkinShop", true}, {"SkinShop", false}};
  EXPECT_EQ(screens, expected) << r.out;
}

// Commands straight after one another: a press lets its click land before
// the next command looks, and a tap right after a lift waits a frame, so no
// click is lost between them.
TEST_F(TouchScripts, BackToBackPressesAndTapsEachClick) {
  WriteScript(
      "frames 30\npress ShopButton\ndump object Shop\npress ShopBackButton\ndump object Shop\n"
      "tap 0.12 0.708\ntap 0.5 0.19\nframes 2\ndump object Shop\ndump object MainMenu\n");
  Outcome r = Start("--headless --data-dir " + Data() + " --script " + Script());
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<bool> shown;
  for (const Json& d : Dumps(r.out)) shown.push_back(d["activeInHierarchy"].get<bool>());
  // Had the second SHOP been lost, its BACK would have struck PLAY below it.
  EXPECT_EQ(shown, (std::vector<bool>{true, false, false, true})) << r.out;
}

// Adds nothing but the parameter: the string of mode flags that TEST_P reads with GetParam.
class TouchLoop : public TouchScripts, public ::testing::WithParamInterface<const char*> {};

TEST_P(TouchLoop, MainMenuToLevelTwoToGameOverAndBackByTouch) {
  const std::string mode = GetParam();
  if (mode != "--headless") {
#ifdef TT_HAS_DESKTOP
    if (!GlfwWindow::DisplayAvailable()) GTEST_SKIP() << "no display";
#else
    GTEST_SKIP() << "no window in this build";
#endif
  }
  const auto file = ScriptFile("touch-loop.txt");
  ExpectTouchOnly(file);
  // The coins the menus' part spends (a pack, a blade, a paid spin).
  std::ofstream(dir / "data" / "prefs.json") << R"({"version":1,"ints":{"Coins":2000},"floats":{},"strings":{}})";
  Outcome r = Start(mode + " --seed 7 --data-dir " + Data() + " --script " + file.string(), 150);
  ASSERT_EQ(r.status, 0) << r.err;

  std::vector<std::pair<std::string, bool>> screens;
  std::string title, charges;
  float classicSelected = -1;
  for (const Json& d : Dumps(r.out)) {
    screens.emplace_back(d["name"].get<std::string>(), d["activeInHierarchy"].get<bool>());
    for (const Json& c : d["components"]) {
      if (d["name"] == "LevelTitle" && c.contains("text")) title = c["text"].get<std::string>();
      if (d["name"] == "DoubleDamageCount" && c.contains("text")) charges = c["text"].get<std::string>();
      if (d["name"] == "Selection" && c["type"] == "CanvasGroup") classicSelected = c["alpha"].get<float>();
    }
  }
  const std::vector<std::pair<std::string, bool>> expected = {
      {"MainMenu", true}, {"LevelComplete", true}, {"Header", true},   {"LevelTitle", true}, {"Pause", true},
      {"Pause", false},   {"GameOver", true},      {"MainMenu", true}, {"Header", false},
      // The menus: the shop's two tabs, a pack bought, BACK; the skin shop,
      // a blade unlocked, the first one selected again, BACK; the wheel's
      // spin, prize and CONTINUE; the day's gift claimed, close.
      {"Shop", true}, {"CoinBundle100", true}, {"DoubleDamagePack", true}, {"DoubleDamageCount", true},
      {"Shop", false}, {"SkinShop", true}, {"Unlocked", true}, {"Selection", true}, {"SkinShop", false},
      {"Wheel", true}, {"Banner", true}, {"Wheel", false}, {"DailyRewards", true}, {"Claimed", true},
      {"DailyRewards", false}};
  EXPECT_EQ(screens, expected) << r.out;
  EXPECT_EQ(title, "LEVEL 2");
  EXPECT_EQ(charges, "4") << "three to start with and the one bought";
  EXPECT_EQ(classicSelected, 1.0f);
  const Json prefs = Json::parse(ReadAll(dir / "data" / "prefs.json"));
  EXPECT_EQ(prefs["ints"]["DailyCalendar.Claimed"].get<int>(), 1);
  EXPECT_EQ(prefs["ints"]["LevelsCleared"].get<int>(), 0) << "the spin starts the count over";

  const auto events = LevelEvents(Analytics());
  ASSERT_EQ(events.size(), 4u) << Analytics();
  EXPECT_EQ(events[0], (std::pair<std::string, std::string>{"level_start", "1"}));
  EXPECT_EQ(events[1], (std::pair<std::string, std::string>{"level_complete", "1"}));
  EXPECT_EQ(events[2], (std::pair<std::string, std::string>{"level_start", "2"}));
  EXPECT_EQ(events[3].first, "level_fail");
  EXPECT_EQ(events[3].second.rfind("2.", 0), 0u) << events[3].second;
}

// In a window the frames are held to 1/60 s so the recorded taps meet the
// same moments; a small window draws fast enough under software rendering.
INSTANTIATE_TEST_SUITE_P(HeadlessAndWindowed, TouchLoop,
                         ::testing::Values("--headless", "--fixed-frames --size 180x320"));

}  // namespace
}  // namespace tt::testing
