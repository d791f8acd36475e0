// The built-in player through whole runs of the real program, headless: the
// levels it clears and fails, as the analytics record them.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <vector>

#include "engine/reflect/json.h"
#include "tests/app/program_run.h"

namespace tt::testing {
namespace {

struct LevelRecord {
  std::string event;  // "level_start", "level_complete" or "level_fail"
  std::string level;  // as recorded: a number, or a label such as "7.boss"
};

std::vector<LevelRecord> LevelRecords(const std::string& jsonl) {
  std::vector<LevelRecord> records;
  std::istringstream lines(jsonl);
  for (std::string line; std::getline(lines, line);) {
    const Json j = Json::parse(line);
    if (!j.contains("event") || !j.contains("params")) continue;
    const std::string event = j["event"].get<std::string>();
    if (event.rfind("level_", 0) != 0) continue;
    const Json& level = j["params"]["level"];
    records.push_back({event, level.is_string() ? level.get<std::string>() : std::to_string(level.get<int>())});
  }
  return records;
}

// The level numbers "level_complete" reports from a fresh save: the number
// after the advance, less one, so the bonus level before every fourth level
// repeats the number of the level before it (1, 2, 3, 3, 4, 5, 6, 7, 7, 8 ...).
std::vector<std::string> CompletionsInOrder(int count) {
  std::vector<std::string> out;
  int number = 1;
  bool bonus = false;
  while (static_cast<int>(out.size()) < count) {
    if (!bonus) ++number;
    bonus = number % 4 == 0 && !bonus;
    out.push_back(std::to_string(number - 1));
  }
  return out;
}

class AutoplayRun : public ProgramTest {
 protected:
  std::vector<LevelRecord> Run(const std::string& flags) {
    Outcome r = Start("--headless --seconds 600 --seed 1 --data-dir " + Data() + " " + flags);
    EXPECT_EQ(r.status, 0) << r.err;
    return LevelRecords(ReadAll(dir / "data" / "analytics.jsonl"));
  }
};

TEST_F(AutoplayRun, TenMinutesClearFiveLevelsOrMoreInOrderWithTheBonusLevelInItsPlace) {
  std::vector<std::string> completed;
  for (const LevelRecord& r : Run("--autoplay"))
    if (r.event == "level_complete") completed.push_back(r.level);
  ASSERT_GE(completed.size(), 5u);
  EXPECT_EQ(completed, CompletionsInOrder(static_cast<int>(completed.size())));
}

TEST_F(AutoplayRun, ABeginnerFailsSomeTreesAndTheFailuresNameTheLevelAndTree) {
  std::vector<std::string> completed;
  int fails = 0;
  std::string playing;
  const std::regex label(R"((\d+)\.(\d+|boss))");
  for (const LevelRecord& r : Run("--autoplay-skill 0")) {
    if (r.event == "level_start") playing = r.level;
    if (r.event == "level_complete") completed.push_back(r.level);
    if (r.event != "level_fail") continue;
    ++fails;
    std::smatch m;
    ASSERT_TRUE(std::regex_match(r.level, m, label)) << r.level;
    EXPECT_EQ(m[1].str(), playing) << r.level;
  }
  EXPECT_GT(fails, 0);
  // A failed level is played again: the completions still come in order.
  EXPECT_EQ(completed, CompletionsInOrder(static_cast<int>(completed.size())));
}

}  // namespace
}  // namespace tt::testing
