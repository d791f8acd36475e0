// The program's frame step, in process: what desktop, headless and the
// browser's animation frame all call.
#include "app/game_app.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "tests/temp_folder.h"

namespace tt::testing {
namespace {

class GameAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    options.headless = true;
    options.seed = 1;
    options.dataDir = dir;
    options.assetsDir = TT_TEST_ASSETS;
    Log::SetEcho(false);
  }

  TempFolder dir{"app", TempFolder::Start::Absent};
  Options options;
};

TEST_F(GameAppTest, EachTickIsOneFrameAfterTheDriverUntilTheFrameLimit) {
  options.frames = 3;
  GameApp app;
  std::vector<long> framesBefore;
  app.beforeFrame = [&] { framesBefore.push_back(Time::FrameCount()); };
  ASSERT_EQ(app.Start(options, MakeHeadlessLoop()), 0);
  const long first = Time::FrameCount();
  EXPECT_TRUE(app.Tick());
  EXPECT_TRUE(app.Tick());
  EXPECT_FALSE(app.Tick());
  EXPECT_FALSE(app.Tick());  // an ended run stays ended and runs no frame
  EXPECT_EQ(framesBefore, (std::vector<long>{first, first + 1, first + 2}));
  EXPECT_EQ(app.Finish(), 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json"));
  EXPECT_EQ(SceneManager::Active().ObjectCount(), 0u);  // shut down
}

TEST_F(GameAppTest, AQuitEndsTheRunBeforeTheNextFrameAndAnAppLeftRunningShutsDownWhenItGoes) {
  {
    GameApp app;
    int frames = 0;
    app.beforeFrame = [&] {
      if (++frames == 2) Application::Quit();
    };
    ASSERT_EQ(app.Start(options, MakeHeadlessLoop()), 0);
    EXPECT_TRUE(app.Tick());
    EXPECT_FALSE(app.Tick());  // the quit came during this frame
    EXPECT_EQ(frames, 2);
    EXPECT_GT(SceneManager::Active().ObjectCount(), 0u);
  }
  EXPECT_EQ(SceneManager::Active().ObjectCount(), 0u);
  EXPECT_FALSE(Application::QuitRequested());
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json"));
}

}  // namespace
}  // namespace tt::testing
