// Leaving and coming back, the way home from a run, the settings screen and
// the desktop's keys, on the real scene and by taps at the buttons' places.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/application.h"
#include "engine/services/analytics_sdk.h"
#include "engine/services/haptics.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/camera/camera_shake.h"
#include "game/framework/saved_keys.h"
#include "game/level/level.h"
#include "tests/scenarios/scenario.h"
#ifdef TT_HAS_DESKTOP
#include "engine/platform/desktop/window_feed.h"
#endif

namespace tt::testing {
namespace {

// Plays the app from outside, through pointer presses, key presses and pause or focus notices, and
// judges it by what is showing, the time scale and the saved values. The fixture loads no scene by
// itself, so a test can save a level, coins or settings first and have the game start with them.
// Saved values outlast a reload within a test, which is how the tests check that a setting is
// kept. Presses are followed by stepped frames, or by a longer wait where a screen has to change,
// before anything is checked.
class AppLifecycle : public Scenario {
 protected:
  // A finger on the middle of the button, wherever the layout put it.
  void TapButton(const std::string& path) {
    GameObject* o = Object(path);
    ASSERT_NE(o, nullptr) << path;
    // A hidden button would still have a place on the screen, and the tap would land on whatever
    // shows there. The assert ends only this helper; the calling test runs on.
    ASSERT_TRUE(o->activeInHierarchy()) << path << " is not showing";
    const Vec2 at = o->GetComponent<RectTransform>()->ScreenRect().center();
    // Press and release go in on separate frames, so the game sees the finger down before it sees
    // it lifted.
    Input::FeedPointer(at, true);
    Frames(1);
    Input::FeedPointer(at, false);
    Frames(1);
  }
  void Key(const char* name) {
    Input::FeedKey(name, true);
    Frames(1);
    Input::FeedKey(name, false);
    Frames(1);
  }
  static bool Showing(const std::string& path) {
    // A path that finds nothing counts as not showing, so a check for false says little unless the
    // same path is also seen showing.
    GameObject* o = Object(path);
    return o != nullptr && o->activeInHierarchy();
  }
  void PlayFromTheMenu() {
    LoadScene();
    Frames(2);
    TapButton("MainMenu/Safe/PlayButton");
    Seconds(2.5f);
    ASSERT_TRUE(Showing("HUD/Safe/Header/PauseButton"));
  }

  // Ends in a slash so that a row's name can follow directly. It is a plain C string, so one side
  // has to be made a std::string before the two can be joined.
  static constexpr const char* kSettingsRow = "Settings/Safe/Panel/";
};

// --- Leaving and coming back -------------------------------------------

struct Leaving {
  const char* how;
  // The two calls are a pair: comeBack takes back what leave did, so the next way starts with the
  // app present again.
  std::function<void()> leave;
  std::function<void()> comeBack;
};

#ifdef TT_HAS_DESKTOP
// Sends the event through the desktop's window input rather than calling Application directly, so
// the translation from window event to pause is tested too.
void FeedWindowEvent(WindowEvent::Type type) {
  WindowInput in;
  WindowEvent e;
  e.type = type;
  in.events.push_back(e);
  FeedWindowInput(in, Vec2{});
}
#endif

std::vector<Leaving> WaysOfLeaving() {
  std::vector<Leaving> ways = {
      // The page's visibility change and a phone's app switch reach the game
      // as the app's pause; a phone turned to landscape as a focus loss.
      {"hidden page", [] { Application::NotifyPause(true); }, [] { Application::NotifyPause(false); }},
      {"phone turned", [] { Application::NotifyFocus(false); }, [] { Application::NotifyFocus(true); }},
  };
#ifdef TT_HAS_DESKTOP
  ways.push_back({"window lost focus", [] { FeedWindowEvent(WindowEvent::Type::FocusLost); },
                  [] { FeedWindowEvent(WindowEvent::Type::FocusGained); }});
  ways.push_back({"window minimised", [] { FeedWindowEvent(WindowEvent::Type::Paused); },
                  [] { FeedWindowEvent(WindowEvent::Type::Resumed); }});
#endif
  return ways;
}

TEST_F(AppLifecycle, LeavingMidRunOpensThePauseScreenAndComingBackLeavesPlayWaiting) {
  for (const Leaving& way : WaysOfLeaving()) {
    SCOPED_TRACE(way.how);
    PlayFromTheMenu();
    way.leave();
    Frames(1);
    EXPECT_TRUE(Showing("Pause"));
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    way.comeBack();
    const double before = Time::GameTime();
    Seconds(1.0f);
    EXPECT_TRUE(Showing("Pause")) << "play must not run on by itself";
    // Exact equality is right here: at a time scale of 0, a second of frames adds nothing to the
    // game time.
    EXPECT_EQ(Time::GameTime(), before);
    TapButton("Pause/Safe/Panel/ResumeButton");
    EXPECT_FALSE(Showing("Pause"));
    EXPECT_EQ(Time::TimeScale(), 1.0f);
  }
}

TEST_F(AppLifecycle, LeavingWhereNoFingerCouldPauseChangesNothing) {
  LoadScene();
  Frames(2);
  Application::NotifyFocus(false);  // the main menu
  Frames(1);
  EXPECT_FALSE(Showing("Pause"));
  EXPECT_EQ(Time::TimeScale(), 1.0f);

  PlayFromTheMenu();
  TapButton("HUD/Safe/Header/PauseButton");
  // If a second pause were stacked on the first, the single RESUME tap below would leave the
  // screen up or the time scale at 0.
  Application::NotifyPause(true);  // already paused: one pause, not two
  Frames(1);
  TapButton("Pause/Safe/Panel/ResumeButton");
  EXPECT_FALSE(Showing("Pause"));
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

// --- HOME -----------------------------------------------------------------

TEST_F(AppLifecycle, HomeGoesToTheMainMenuOfTheSameLevelKeepingTheRun) {
  RecordEvents({"gameOverEvent"});
  Prefs::SetInt(SavedKeys::LevelNumber, 3);
  PlayFromTheMenu();
  // Written after the run has begun, so starting play can't overwrite it, and 42 must come through
  // the reload unchanged.
  Prefs::SetInt(SavedKeys::Score, 42);  // the run so far
  const int coins = Prefs::GetInt(SavedKeys::Coins);
  TapButton("HUD/Safe/Header/PauseButton");
  TapButton("Pause/Safe/Panel/HomeButton");
  Seconds(3.0f);  // the fader's black-out and the reload
  EXPECT_TRUE(Showing("MainMenu"));
  EXPECT_FALSE(Showing("Pause"));
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_EQ(Level::LevelNumber(), 3);
  EXPECT_EQ(Prefs::GetInt(SavedKeys::Score), 42);
  EXPECT_EQ(Prefs::GetInt(SavedKeys::Coins), coins);
  EXPECT_EQ(HeardCount("gameOverEvent"), 0) << "going home is no game over";
  // The analytics are checked apart from the event, since a failed level could be logged without
  // gameOverEvent being raised.
  for (const AnalyticsRecord& r : AnalyticsSdk::Recorded()) EXPECT_NE(r.event, "level_fail");
}

// --- Settings -------------------------------------------------------------

TEST_F(AppLifecycle, SettingsOpenFromTheMenuAndFromPauseAndCloseBackToThem) {
  LoadScene();
  Frames(2);
  TapButton("MainMenu/Safe/SettingsButton");
  EXPECT_TRUE(Showing("Settings"));
  TapButton(std::string(kSettingsRow) + "SettingsCloseButton");
  EXPECT_FALSE(Showing("Settings"));
  EXPECT_TRUE(Showing("MainMenu"));

  PlayFromTheMenu();
  TapButton("HUD/Safe/Header/PauseButton");
  TapButton("Pause/Safe/SettingsButton");
  EXPECT_TRUE(Showing("Settings"));
  TapButton(std::string(kSettingsRow) + "SettingsCloseButton");
  EXPECT_TRUE(Showing("Pause"));
  // Closing the settings must uncover the pause screen without setting the run going.
  EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(AppLifecycle, TheSoundSwitchIsTheSoundManagersOwnAndTheVolumeScalesEverySound) {
  LoadScene();
  Frames(2);
  TapButton("MainMenu/Safe/SettingsButton");
  const std::string sound = std::string(kSettingsRow) + "SoundRow/SettingsSoundButton";
  TapButton(sound);
  // The saved flag means muted, so 1 goes with the label OFF.
  EXPECT_EQ(Prefs::GetInt(SavedKeys::MuteSFX), 1);
  EXPECT_EQ(Get<Text>(sound + "/State")->text, "OFF");
  // The menu's own sound icon lies behind the settings screen and has to follow the same switch.
  EXPECT_EQ(Get<Image>("MainMenu/Safe/SoundButton/Icon")->sprite.shape, SpriteShape::SoundOff);
  TapButton(sound);
  EXPECT_EQ(Prefs::GetInt(SavedKeys::MuteSFX), 0);

  const std::string down = std::string(kSettingsRow) + "VolumeRow/VolumeDownButton";
  for (int i = 0; i < 3; ++i) TapButton(down);
  // Three taps of a tenth each, from 1.0 down to 0.7.
  EXPECT_FLOAT_EQ(Prefs::GetFloat(SavedKeys::EffectsVolume), 0.7f);
  EXPECT_EQ(Get<Text>(std::string(kSettingsRow) + "VolumeRow/Value")->text, "70%");
  NullAudioDevice* device = Audio::Recorder();
  ASSERT_NE(device, nullptr);
  // Drops the sounds played before this point, some of them while the volume was still higher.
  device->ClearPlays();
  TapButton(std::string(kSettingsRow) + "SettingsCloseButton");
  TapButton("MainMenu/Safe/PlayButton");
  Seconds(2.5f);
  RemoveAnimals();
  Tap();
  Seconds(0.5f);
  // With nothing played, the loop below would pass without checking a single sound.
  ASSERT_FALSE(device->Plays().empty());
  // The setting is a ceiling, not the expected value: a sound played at half volume would come out
  // at 0.35. The small margin is for float rounding.
  for (const NullAudioDevice::PlayRecord& play : device->Plays()) EXPECT_LE(play.volume, 0.7f + 1e-5f) << play.clip;

  // Saved: the next launch plays at the same volume.
  LoadScene();
  EXPECT_FLOAT_EQ(Audio::Volume(), 0.7f);
}

TEST_F(AppLifecycle, VibrationOffMeansNoHapticPulseAtAll) {
  // Static, so the lambda needs no capture and still has a live counter if it is called after this
  // test has ended. It is set back to 0 because a static keeps its value when the test is
  // repeated.
  static int pulses = 0;
  pulses = 0;
  Haptics::SetMotor([](std::string_view) { ++pulses; });
  // On comes first: it proves that these throws do cause pulses, and the saved off setting would
  // otherwise carry over into the second pass.
  for (bool vibration : {true, false}) {
    SCOPED_TRACE(vibration ? "on" : "off");
    pulses = 0;
    Haptics::ClearRecorded();
    LoadScene();
    Frames(2);
    if (!vibration) {
      TapButton("MainMenu/Safe/SettingsButton");
      TapButton(std::string(kSettingsRow) + "VibrationRow/VibrationButton");
      // The default of 1 stands for an unset key, so a 0 here can only have been saved by the
      // button.
      EXPECT_EQ(Prefs::GetInt(SavedKeys::Vibration, 1), 0);
      TapButton(std::string(kSettingsRow) + "SettingsCloseButton");
    }
    TapButton("MainMenu/Safe/PlayButton");
    Seconds(2.5f);
    RemoveAnimals();
    for (int i = 0; i < 4; ++i) {
      Tap();
      Seconds(0.4f);
    }
    if (vibration) {
      EXPECT_GT(pulses, 0);
    } else {
      EXPECT_EQ(pulses, 0);
      // Nothing may even be recorded, so the pulses are not just held back from the motor.
      EXPECT_TRUE(Haptics::Recorded().empty());
    }
  }
}

TEST_F(AppLifecycle, ReducedMotionKeepsTheCameraFromShaking) {
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
    LoadScene();
    Frames(2);
    if (reduced) {
      TapButton("MainMenu/Safe/SettingsButton");
      TapButton(std::string(kSettingsRow) + "MotionRow/ReducedMotionButton");
      EXPECT_EQ(Prefs::GetInt(SavedKeys::ReducedMotion), 1);
      TapButton(std::string(kSettingsRow) + "SettingsCloseButton");
    }
    CameraShake* shake = CameraShake::Instance();
    ASSERT_NE(shake, nullptr);
    shake->shakedPosition = Vec3{123, 456, 789};  // a mark the shake would overwrite
    shake->Shake(0.5f, 2.0f);                     // as a hit on the top trunk asks
    Frames(10);
    // One line covers both passes: with full motion the mark must be gone, with reduced motion it
    // must be untouched.
    EXPECT_EQ(shake->shakedPosition == (Vec3{123, 456, 789}), reduced);
  }
}

// The saved values differ from what a fresh start gives, so progress that was kept and settings
// that were lost would both show.
TEST_F(AppLifecycle, ResetProgressAsksFirstThenStartsAfreshKeepingTheSettings) {
  Prefs::SetInt(SavedKeys::LevelNumber, 6);
  Prefs::SetInt(SavedKeys::Coins, 900);
  Prefs::SetInt(SavedKeys::HighScore, 300);
  Prefs::SetInt(SavedKeys::MuteSFX, 1);
  Prefs::SetInt(SavedKeys::Vibration, 0);
  LoadScene();
  Frames(2);
  TapButton("MainMenu/Safe/SettingsButton");
  const std::string reset = std::string(kSettingsRow) + "ResetProgressButton";
  const std::string card = "Settings/ResetConfirm/Card/";
  TapButton(reset);
  ASSERT_TRUE(Showing("Settings/ResetConfirm"));
  TapButton(card + "ResetCancelButton");
  EXPECT_FALSE(Showing("Settings/ResetConfirm"));
  // Waits as long as the confirmed reset gets below, so a reset that came late after CANCEL would
  // be caught.
  Seconds(3.0f);
  EXPECT_EQ(Prefs::GetInt(SavedKeys::Coins), 900);

  TapButton(reset);
  TapButton(card + "ResetConfirmButton");
  Seconds(3.0f);
  EXPECT_TRUE(Showing("MainMenu"));
  EXPECT_FALSE(Showing("Settings"));
  EXPECT_EQ(Level::LevelNumber(), 1);
  EXPECT_EQ(Prefs::GetInt(SavedKeys::Coins), 0);
  EXPECT_EQ(Prefs::GetInt(SavedKeys::HighScore), 0);
  EXPECT_EQ(Prefs::GetInt(SavedKeys::MuteSFX), 1);
  // A wiped key would read as the default of 1 and fail, so this shows the setting itself was
  // kept.
  EXPECT_EQ(Prefs::GetInt(SavedKeys::Vibration, 1), 0);
}

// --- Keys -----------------------------------------------------------------

TEST_F(AppLifecycle, EnterPressesTheScreensMainButtonAndEscOrPPausesAndResumes) {
  LoadScene();
  Frames(2);
  Key("Enter");  // PLAY
  Seconds(2.5f);
  EXPECT_FALSE(Showing("MainMenu"));
#if defined(TT_DEVELOPER_BUILD)
  // A developer build keeps P for the developer freeze; only Esc pauses there.
  const std::vector<const char*> pauseKeys = {"Escape"};
#else
  const std::vector<const char*> pauseKeys = {"Escape", "P"};
#endif
  for (const char* key : pauseKeys) {
    SCOPED_TRACE(key);
    Key(key);
    EXPECT_TRUE(Showing("Pause"));
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    // The same key has to work both ways, opening the pause screen and closing it.
    Key(key);
    EXPECT_FALSE(Showing("Pause"));
    EXPECT_EQ(Time::TimeScale(), 1.0f);
  }
  Key("Escape");
  Key("Enter");  // RESUME
  EXPECT_FALSE(Showing("Pause"));
  // Over the settings screen, Enter is its DONE.
  Key("Escape");
  TapButton("Pause/Safe/SettingsButton");
  Key("Enter");
  EXPECT_FALSE(Showing("Settings"));
  // One Enter closes only the screen on top; had it reached RESUME as well, the pause screen would
  // be gone too.
  EXPECT_TRUE(Showing("Pause"));
}

TEST_F(AppLifecycle, SpaceThrowsOnlyWhilePlayTakesTaps) {
  LoadScene();
  Frames(2);
  Key("Space");
  EXPECT_EQ(FlyingBlades(), 0) << "the main menu";
  TapButton("MainMenu/Safe/PlayButton");
  Seconds(2.5f);
  RemoveAnimals();
  // Fed by hand instead of through Key, so the blade is counted one frame after the press, while
  // it is still in the air.
  Input::FeedKey("Space", true);
  Frames(1);
  EXPECT_EQ(FlyingBlades(), 1);
  Input::FeedKey("Space", false);
  // Gives the blade time to land, so the zero below can't be spoiled by this throw.
  Seconds(1.0f);
  Key("Escape");
  Key("Space");
  EXPECT_EQ(FlyingBlades(), 0) << "paused";
}

}  // namespace
}  // namespace tt::testing
