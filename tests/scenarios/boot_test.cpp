#include "tests/scenarios/scenario.h"

namespace tt::testing {

TEST_F(Scenario, TheGameSceneLoadsAndRuns) {
  LoadScene();
  Frames(10);
  EXPECT_FALSE(SceneManager::Active().roots().empty());
  for (const std::string& line : Log::Recent()) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
}

}  // namespace tt::testing
