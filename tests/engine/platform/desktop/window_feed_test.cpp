// The real mouse and fed taps (the built-in player, scripts) share one
// pointer: a mouse that did not move must leave a fed tap where it landed.
#ifdef TT_HAS_DESKTOP

#include "engine/platform/desktop/window_feed.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/input/input.h"

namespace tt {
namespace {

// Hand-built or polled WindowInput goes through FeedWindowInput and ApplyWindowKeys, and the
// results are read back from the static state of Input and Application. That state outlives a
// test, so the fixture resets Input on both sides of each one, and the tests that use Application
// reset it themselves. Where a test spans several frames, Input::EndFrame separates them, so one
// frame's press or release is not read as the next one's. Tests that open a real window skip when
// no display answers.
WindowEvent Pointer(WindowEvent::Type type, Vec2 at) {
  WindowEvent e;
  e.type = type;
  e.position = at;
  return e;
}

class WindowFeed : public testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
};

TEST_F(WindowFeed, AFedTapSurvivesAPollOfAMouseThatDidNotMove) {
  WindowInput resting;
  resting.pointer = Vec2{5.0f, 900.0f};  // where the real cursor rests
  Input::FeedPointer(Vec2{270.0f, 300.0f}, true);
  // The input holds a pointer position but no events. Were the position alone enough to move the
  // pointer, the tap would end up at (5, 900).
  FeedWindowInput(resting, Vec2{});
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::MousePosition(), (Vec2{270.0f, 300.0f}));
  // Released a frame later, still where it was tapped.
  Input::EndFrame();
  Input::FeedPointer(Vec2{270.0f, 300.0f}, false);
  FeedWindowInput(resting, Vec2{});
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::MousePosition(), (Vec2{270.0f, 300.0f}));
}

TEST_F(WindowFeed, TheRealMouseMovesAndClicksInsideTheField) {
  // A landscape window: the field starts 420 pixels from the left edge.
  const Vec2 field{420.0f, 0.0f};
  WindowInput in;
  // Event positions count from the window's corner and Input's from the field's, so x is 500 - 420
  // = 80 and y stays 100.
  in.events = {Pointer(WindowEvent::Type::PointerMove, {500.0f, 100.0f})};
  FeedWindowInput(in, field);
  EXPECT_EQ(Input::MousePosition(), (Vec2{80.0f, 100.0f}));
  EXPECT_FALSE(Input::GetMouseButton(0));

  // This replaces the earlier move, so the press has to bring its own position: 600 - 420 = 180.
  in.events = {Pointer(WindowEvent::Type::PointerDown, {600.0f, 200.0f})};
  FeedWindowInput(in, field);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::MousePosition(), (Vec2{180.0f, 200.0f}));
  // A fed tap and a real move in one frame: the move is newer, it wins.
  Input::EndFrame();
  Input::FeedPointer(Vec2{10.0f, 10.0f}, false);
  // The release comes from the fed tap and the position from the move. Its x, 430 - 420 = 10,
  // equals the fed x, so y (20 against 10) shows which one won.
  in.events = {Pointer(WindowEvent::Type::PointerMove, {430.0f, 20.0f})};
  FeedWindowInput(in, field);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::MousePosition(), (Vec2{10.0f, 20.0f}));
}

TEST_F(WindowFeed, AnOpenWindowThatNobodyTouchesLeavesAFedTapAlone) {
  if (!GlfwWindow::DisplayAvailable()) GTEST_SKIP() << "no display";
  GlfwWindow window;
  WindowConfig config;
  config.width = config.height = 64;
  config.vsync = false;
  std::string error;
  ASSERT_TRUE(window.Open(config, error)) << error;
  for (int frame = 0; frame < 3; ++frame) {
    // Pressed in frame 0 and fed as released at the same spot afterwards, so a button-down is due
    // in the first frame alone.
    Input::FeedPointer(Vec2{32.0f, 20.0f}, frame == 0);
    window.PollEvents();
    FeedWindowInput(window.Input(), Vec2{});
    EXPECT_EQ(Input::MousePosition(), (Vec2{32.0f, 20.0f})) << "frame " << frame;
    EXPECT_EQ(Input::GetMouseButtonDown(0), frame == 0);
    Input::EndFrame();
  }
  window.Close();
}

WindowEvent KeyDown(std::string_view key, bool control = false) {
  WindowEvent e;
  e.type = WindowEvent::Type::KeyDown;
  e.key = key;
  e.control = control;
  return e;
}

TEST_F(WindowFeed, F11TogglesFullscreenAndCtrlQQuits) {
  if (!GlfwWindow::DisplayAvailable()) GTEST_SKIP() << "no display";
  Application::Reset();
  GlfwWindow window;
  WindowConfig config;
  config.width = config.height = 64;
  config.vsync = false;
  std::string error;
  ASSERT_TRUE(window.Open(config, error)) << error;
  WindowInput in;
  in.events = {KeyDown("F11")};
  ApplyWindowKeys(in, window);
  EXPECT_TRUE(window.Fullscreen());
  // The call leaves the event list as it was, so the same key press is applied again and switches
  // back.
  ApplyWindowKeys(in, window);
  EXPECT_FALSE(window.Fullscreen());
  in.events = {KeyDown("Q")};
  ApplyWindowKeys(in, window);
  EXPECT_FALSE(Application::QuitRequested()) << "a plain Q is no quit";
  in.events = {KeyDown("Q", true)};
  ApplyWindowKeys(in, window);
  EXPECT_TRUE(Application::QuitRequested());
  Application::Reset();
  window.Close();
}

TEST_F(WindowFeed, LeavingTheWindowReachesTheAppAsPauseOrFocus) {
  Application::Reset();
  std::vector<std::string> heard;
  // Both listeners hold the local list by reference, so neither may be called once this test has
  // returned.
  Application::AddPauseListener([&](bool paused) { heard.push_back(paused ? "paused" : "resumed"); });
  Application::AddFocusListener([&](bool focused) { heard.push_back(focused ? "focused" : "unfocused"); });
  WindowInput in;
  for (WindowEvent::Type type : {WindowEvent::Type::FocusLost, WindowEvent::Type::Paused, WindowEvent::Type::Resumed,
                                 WindowEvent::Type::FocusGained}) {
    WindowEvent e;
    e.type = type;
    in.events.push_back(e);
  }
  FeedWindowInput(in, Vec2{});
  EXPECT_EQ(heard, (std::vector<std::string>{"unfocused", "paused", "resumed", "focused"}));
  heard.clear();
  // The same four events go in again; with false the two focus changes are dropped and the pause
  // pair still arrives in order.
  FeedWindowInput(in, Vec2{}, false);  // a driven run: only minimising counts
  EXPECT_EQ(heard, (std::vector<std::string>{"paused", "resumed"}));
  Application::Reset();
}

}  // namespace
}  // namespace tt
#endif
