// The program's frame step, in process: what desktop, headless and the
// browser's animation frame all call.
#include "app/game_app.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/scene_manager.h"
#include "engine/log/log.h"
#include "engine/math/time.h"
#include "tests/app/program_run.h"
#include "tests/temp_folder.h"

namespace tt::testing {
namespace {

// Drives GameApp tick by tick inside the test process and checks when a tick runs a frame, when it
// only waits and when it ends the run. The fixture fills Options, which a test may still change
// before Start takes them together with a PlatformLoop. The loops defined here forward to a real
// headless loop and alter only readiness or visibility. Time, SceneManager and Application are
// process-wide, so frame counts are compared with a value read after Start, and the state left
// behind by an ended app is checked too.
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
  // Taken as the base because the counter belongs to the process, not to this app.
  const long first = Time::FrameCount();
  EXPECT_TRUE(app.Tick());
  EXPECT_TRUE(app.Tick());
  EXPECT_FALSE(app.Tick());
  EXPECT_FALSE(app.Tick());  // an ended run stays ended and runs no frame
  // The first callback sees the same count that was read before any tick, so beforeFrame runs
  // ahead of the counter's step. The third tick runs its frame and still returns false, which is
  // why three values are recorded for two true results.
  EXPECT_EQ(framesBefore, (std::vector<long>{first, first + 1, first + 2}));
  EXPECT_EQ(app.Finish(), 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json"));
  EXPECT_EQ(SceneManager::Active().ObjectCount(), 0u);  // shut down
}

TEST_F(GameAppTest, AQuitEndsTheRunBeforeTheNextFrameAndAnAppLeftRunningShutsDownWhenItGoes) {
  {
    // The inner scope destroys the app without a call to Finish, so the checks after it show what
    // destruction alone does.
    GameApp app;
    int frames = 0;
    app.beforeFrame = [&] {
      if (++frames == 2) Application::Quit();
    };
    ASSERT_EQ(app.Start(options, MakeHeadlessLoop()), 0);
    EXPECT_TRUE(app.Tick());
    EXPECT_FALSE(app.Tick());  // the quit came during this frame
    EXPECT_EQ(frames, 2);
    // The end of the run does not clear the scene; the objects stay until the app is finished or
    // destroyed.
    EXPECT_GT(SceneManager::Active().ObjectCount(), 0u);
  }
  EXPECT_EQ(SceneManager::Active().ObjectCount(), 0u);
  // The request is process-wide, so one left set would carry over into the next app in this
  // process.
  EXPECT_FALSE(Application::QuitRequested());
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json"));
}

// The headless loop behind a start-up wait of `waits` ticks, after which it
// is ready, or fails for `failure` when one is given.
class WaitingLoop final : public PlatformLoop {
 public:
  WaitingLoop(int waits, std::string failure) : waits_(waits), failure_(std::move(failure)) {}
  bool Open(const Options& options, std::string& why) override { return inner_->Open(options, why); }
  void Close() override { inner_->Close(); }
  // False with `why` left alone means "not yet"; false with `why` filled means it never will be.
  // With waits 1 and a failure text, the first call only counts down and the second reports the
  // failure.
  bool Ready(std::string& why) override {
    if (waits_ > 0) {
      --waits_;
      return false;
    }
    why = failure_;
    return failure_.empty();
  }
  float NextFrameSeconds() override { return inner_->NextFrameSeconds(); }
  void Present() override { inner_->Present(); }
  bool Screenshot(const std::filesystem::path& file, std::string& why) override {
    return inner_->Screenshot(file, why);
  }

 private:
  std::unique_ptr<PlatformLoop> inner_ = MakeHeadlessLoop();
  int waits_;
  std::string failure_;
};

TEST_F(GameAppTest, ALoopThatIsNotReadyHoldsTheFramesAndOneThatCannotBeEndsTheRunWithBadStartUp) {
  {
    options.frames = 2;
    GameApp app;
    int driven = 0;
    app.beforeFrame = [&] { ++driven; };
    ASSERT_EQ(app.Start(options, std::make_unique<WaitingLoop>(3, "")), 0);
    const long first = Time::FrameCount();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(app.Tick());  // waiting: no frame, no driver
    EXPECT_EQ(app.Frames(), 0);
    EXPECT_EQ(driven, 0);
    EXPECT_EQ(Time::FrameCount(), first);
    EXPECT_TRUE(app.Tick());
    EXPECT_FALSE(app.Tick());  // the frame limit counts frames run, not ticks
    EXPECT_EQ(app.Frames(), 2);
    EXPECT_EQ(app.Finish(), 0);
  }
  {
    GameApp app;
    ASSERT_EQ(app.Start(options, std::make_unique<WaitingLoop>(1, "no WebGL")), 0);
    EXPECT_TRUE(app.Tick());
    EXPECT_FALSE(app.Tick());
    EXPECT_EQ(app.Frames(), 0);
    // Start had already returned 0, so the late failure can only reach the caller through Finish.
    EXPECT_EQ(app.Finish(), 2);
    EXPECT_NE(ReadAll(dir / "log.txt").find("cannot open the window: no WebGL"), std::string::npos);
  }
}

}  // namespace
}  // namespace tt::testing

namespace tt::testing {
namespace {

// A headless loop whose window can be minimised from the test.
class MinimisableLoop final : public PlatformLoop {
 public:
  bool Open(const Options& options, std::string& why) override { return inner_->Open(options, why); }
  void Close() override { inner_->Close(); }
  bool Hidden() const override { return hidden; }
  // Counts instead of sleeping, so the test runs at full speed and can check for one wait per
  // hidden tick.
  void WaitHidden() override { ++waits; }
  float NextFrameSeconds() override { return inner_->NextFrameSeconds(); }
  void Present() override { inner_->Present(); }
  bool Screenshot(const std::filesystem::path& file, std::string& why) override {
    return inner_->Screenshot(file, why);
  }

  bool hidden = false;
  int waits = 0;

 private:
  std::unique_ptr<PlatformLoop> inner_ = MakeHeadlessLoop();
};

TEST_F(GameAppTest, NothingAdvancesWhileTheWindowIsMinimised) {
  options.frames = 10;
  GameApp app;
  int driven = 0;
  app.beforeFrame = [&] { ++driven; };
  auto owned = std::make_unique<MinimisableLoop>();
  // Start takes ownership of the loop, so this pointer is good only while the app keeps it; it is
  // not used after Finish.
  MinimisableLoop* loop = owned.get();
  ASSERT_EQ(app.Start(options, std::move(owned)), 0);
  EXPECT_TRUE(app.Tick());
  EXPECT_TRUE(app.Tick());
  const long frames = Time::FrameCount();
  const double game = Time::GameTime(), real = Time::UnscaledTime();
  loop->hidden = true;
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(app.Tick());  // the frame limit is not reached either
  EXPECT_EQ(loop->waits, 50);
  EXPECT_EQ(Time::FrameCount(), frames);
  EXPECT_EQ(Time::GameTime(), game);
  EXPECT_EQ(Time::UnscaledTime(), real);
  EXPECT_EQ(driven, 2) << "no script, driver or built-in player acts while hidden";
  loop->hidden = false;
  EXPECT_TRUE(app.Tick());
  // Exactly one frame follows the 50 hidden ticks: they are not made up for afterwards.
  EXPECT_EQ(Time::FrameCount(), frames + 1);
  EXPECT_EQ(app.Finish(), 0);
}

}  // namespace
}  // namespace tt::testing
