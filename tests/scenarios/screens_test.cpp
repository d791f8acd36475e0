// The screens of the real scene, driven through their buttons and the level
// events: which screen shows when, and what each one says.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/math/time.h"
#include "engine/prefs/prefs.h"
#include "engine/services/ad_sdk.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_input.h"
#include "game/framework/game_event.h"
#include "game/level/level_manager.h"
#include "game/level/score_animation.h"
#include "game/services/banner_view.h"
#include "game/ui/dots_manager.h"
#include "game/ui/screen_data.h"
#include "game/ui/ui_animation.h"
#include "game/ui/ui_manager.h"
#include "tests/scenarios/scenario.h"

namespace tt::testing {
namespace {

// Hears an event after its configured answers and notes the time scale then.
class TimeScaleProbe : public Component {
 public:
  // One entry is added each time the event is heard, so comparing the whole vector also proves how
  // often it was heard.
  std::vector<float> scales;
  void OnEvent() { scales.push_back(Time::TimeScale()); }
  // The name given here is the one Probe() looks up to bind the method as a listener, so the two
  // strings must stay the same.
  static void Reflect(TypeBuilder<TimeScaleProbe>& b) {
    b.Name("TimeScaleProbe");
    b.Method("OnEvent", &TimeScaleProbe::OnEvent);
  }
};

class Screens : public Scenario {
 protected:
  // The scene is up before the test body runs. A test that calls LoadScene() again must look its
  // objects up anew, as pointers taken earlier belong to the old scene.
  void SetUp() override {
    Scenario::SetUp();
    LoadScene();
  }

  // An object counts as shown when it and its parents are active. A wrong path fails the test
  // instead of passing as hidden. Transparency is not looked at, so screens that fade are checked
  // through the alpha of their CanvasGroup.
  static bool Shown(const std::string& path) {
    GameObject* o = Object(path);
    EXPECT_NE(o, nullptr) << path;
    return o != nullptr && o->activeInHierarchy();
  }
  static std::string TextOf(const std::string& path) {
    Text* t = Get<Text>(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? t->text : "";
  }
  // Invokes the event asset directly, so a test can bring up a result screen without playing up to
  // it. Listeners read the payload by position and the fixture makes those reads strict, so the
  // order and types of the boxed values matter.
  static void Raise(const std::string& id, const Payload& data) { AssetDb::Get<GameEvent>(id)->Invoke(data); }

  // The shapes the header's dots show, first dot first.
  static std::vector<SpriteShape> Dots() {
    std::vector<SpriteShape> out;
    for (const Handle<GameplayDot>& d : Get<DotsManager>("HUD/Safe/Header/Dots")->dots)
      out.push_back(d->rend->sprite.shape);
    return out;
  }

  // Puts a probe into the active scene and appends it to the response of each trigger entry for
  // the event. Being last in the list, it hears the event after the listeners configured there.
  // Call it once the scene is loaded, since a later load would leave the probe behind. If no entry
  // matches, scales stays empty and the caller's comparison fails.
  static TimeScaleProbe* Probe(const std::string& eventId) {
    Registry::Add<TimeScaleProbe>();
    auto* probe = SceneManager::Active().CreateObject("Probe")->AddComponent<TimeScaleProbe>();
    std::vector<GameEventTrigger*> triggers;
    SceneManager::Active().FindObjectsOfType(triggers, true);
    for (GameEventTrigger* t : triggers)
      for (EventData& e : t->events)
        if (e.gameEvent != nullptr && e.gameEvent->Id() == eventId)
          e.response.listeners.push_back(
              MethodBinding::Make(probe, Registry::Of<TimeScaleProbe>().FindMethods("OnEvent").front()));
    return probe;
  }
};

// A ring marks a tree still to come, a filled circle one that has been reached.
constexpr SpriteShape kOpen = SpriteShape::Ring;
constexpr SpriteShape kReached = SpriteShape::Circle;

// With three trees the dots start as circle, ring, ring, and the first destroyed tree turns them
// into circle, circle, ring.
TEST_F(Screens, TheMainMenuShowsTheLevelAndPlayOpensTheHeaderWithOneDotPerTree) {
  EXPECT_TRUE(Shown("MainMenu"));
  EXPECT_FALSE(Shown("HUD/Safe/Header"));
  EXPECT_EQ(TextOf("MainMenu/Safe/LevelNumber"), "LEVEL 1");
  const int trees = Get<LevelManager>("LevelManager")->treesToDestroy;
  // With a single tree the loop at the end would check nothing.
  ASSERT_GE(trees, 2);

  Press("PlayButton");
  Frames(2);
  EXPECT_FALSE(Shown("MainMenu"));
  EXPECT_TRUE(Shown("HUD/Safe/Header"));
  EXPECT_EQ(TextOf("HUD/Safe/Header/LevelTitle"), "LEVEL 1");
  std::vector<SpriteShape> expected(static_cast<size_t>(trees), kOpen);
  expected[0] = kReached;
  EXPECT_EQ(Dots(), expected);

  // Tree by tree the dot of the tree now in play is marked.
  for (int tree = 1; tree < trees; ++tree) {
    // Called directly, without felling a tree. The loop makes one call fewer than there are trees,
    // so the last tree is never reported and the level does not end here.
    Get<LevelManager>("LevelManager")->OnTreeDestroyed();
    expected[static_cast<size_t>(tree)] = kReached;
    EXPECT_EQ(Dots(), expected) << "after tree " << tree;
  }
}

// An invisible group could still swallow taps, so the test checks both the alpha and what a
// raycast at the button hits.
TEST_F(Screens, ThePowerUpButtonsShowAndTakeTapsOnlyInPlayWithTheirCountsFromTheStart) {
  // What a finger on the double-damage button would reach.
  auto reached = [this] {
    Frames(1);
    const tt::Rect r = Get<RectTransform>("PowerHUD/PowerupButtons/DoubleDamageButton")->ScreenRect();
    Graphic* hit = UiInput::Raycast(r.center());
    // The hit may be a child of the button, such as its badge, so the start of the path is
    // compared and not the whole of it.
    return hit != nullptr && hit->gameObject().Path().starts_with("PowerHUD/PowerupButtons/DoubleDamageButton");
  };
  auto* group = Get<CanvasGroup>("PowerHUD");
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(reached());
  // Hidden, the buttons still heard the counts the power-ups announced at load.
  EXPECT_EQ(TextOf("PowerHUD/PowerupButtons/DoubleDamageButton/Badge/Count"), "3");
  EXPECT_EQ(TextOf("PowerHUD/PowerupButtons/SlowAnimalsButton/Badge/Count"), "3");

  // Press runs two frames, one with the pointer down and one with it up, and the group must be
  // fully visible by then with no further wait.
  Press("PlayButton");
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(reached());
}

TEST_F(Screens, TheHeaderTitlesALevelByNumberAndABonusLevelByName) {
  struct Case {
    int level, trees;
    bool bonus;
    const char* title;
  };
  // The two bonus cases carry different level numbers and share one title, which shows that the
  // number plays no part in it.
  const Case cases[] = {{7, 4, false, "LEVEL 7"}, {4, 1, true, "BONUS LEVEL"}, {12, 1, true, "BONUS LEVEL"}};
  for (const Case& c : cases) {
    // Each case needs a fresh scene: in the old one the dots of the case before would stay, and
    // the count would be wrong.
    LoadScene();
    auto* header = Get<GameplayUIData>("HUD/Safe/Header");
    header->OnLevelLoaded(Payload{Box(c.level), Box(c.trees), Box(c.bonus)});
    EXPECT_EQ(TextOf("HUD/Safe/Header/LevelTitle"), c.title);
    EXPECT_EQ(Dots().size(), static_cast<size_t>(c.trees)) << c.title;
    // The dots are built once a scene.
    header->OnLevelLoaded(Payload{Box(c.level), Box(c.trees + 3), Box(c.bonus)});
    // In the first case the second call asks for 7 trees, and the count must still be 4.
    EXPECT_EQ(Dots().size(), static_cast<size_t>(c.trees)) << c.title;
  }
}

TEST_F(Screens, GameOverShowsScoreAndBestAndPulsesOnlyANewBest) {
  struct Case {
    int score, best;
    bool newBest;
    const char* heading;
  };
  // For a new best the score and the best are the same number, so the heading has to follow the
  // flag in the payload.
  const Case cases[] = {{120, 150, false, "Best"}, {200, 200, true, "<color=orange>New Best</color>"}};
  for (const Case& c : cases) {
    LoadScene();
    EXPECT_FALSE(Shown("GameOver"));
    // The values are score, best and the new best flag. The last two complete the payload and are
    // not checked here.
    Raise("gameOverEvent", Payload{Box(c.score), Box(c.best), Box(c.newBest), Box(3), Box(std::string("3.1"))});
    EXPECT_TRUE(Shown("GameOver"));
    EXPECT_EQ(TextOf("GameOver/Safe/Panel/Score"), "Score\n" + std::to_string(c.score));
    EXPECT_EQ(TextOf("GameOver/Safe/Panel/Best"), std::to_string(c.best));
    EXPECT_EQ(TextOf("GameOver/Safe/Panel/BestHeading"), c.heading);
    auto* screen = Get<GameOverScreenData>("GameOver");
    // Required in both cases, so that a heading which keeps its size means the pulse was not
    // played, not that there is none to play.
    ASSERT_TRUE(screen->newBestAnimation);
    // A pulse grows the heading; without a new best it keeps its size.
    Frames(10);
    // Ten frames are a sixth of a second, which has to fall inside the pulse for the scale to be
    // above 1.
    const float scale = Object("GameOver/Safe/Panel/BestHeading")->transform().localScale.x;
    if (c.newBest) {
      EXPECT_GT(scale, 1.0f);
    } else {
      EXPECT_FLOAT_EQ(scale, 1.0f);
    }
    // The restart goes back to the main menu of the same level.
    Press("RestartButton");
    Seconds(1.0f);
    EXPECT_TRUE(Shown("MainMenu"));
    EXPECT_FALSE(Shown("HUD/Safe/Header"));
  }
}

TEST_F(Screens, LevelCompleteShowsCoinsAndTheWayToTheWheel) {
  struct Case {
    int cleared, required;
    bool met;
    int coins;
    float fill;
    const char* info;
  };
  // The fill is cleared levels over required ones: 2 of 3 gives 0.667, 3 of 3 gives a full bar and
  // the claim text.
  const Case cases[] = {{2, 3, false, 35, 2.0f / 3.0f, ""}, {3, 3, true, 50, 1.0f, "Free Spin Available, CLAIM!"}};
  for (const Case& c : cases) {
    LoadScene();
    // The values are level, cleared, required, requirement met, bonus level and coins. The fifth
    // one picks the screen: false brings up LevelComplete, true BonusLevelComplete.
    Raise("preLevelCompleteEvent",
          Payload{Box(5), Box(c.cleared), Box(c.required), Box(c.met), Box(false), Box(c.coins)});
    EXPECT_TRUE(Shown("LevelComplete"));
    EXPECT_FALSE(Shown("BonusLevelComplete"));
    EXPECT_NEAR(Get<Image>("LevelComplete/Safe/Panel/Progress/Fill")->fillAmount, c.fill, 1e-5f);
    EXPECT_EQ(TextOf("LevelComplete/Safe/Panel/Coins"), "+" + std::to_string(c.coins) + "<sprite=0>");
    EXPECT_EQ(TextOf("LevelComplete/Safe/Panel/Info"), c.info);
    // The UI manager has to take over the flag from the same event that fills the screen.
    EXPECT_EQ(Get<UIManager>("UIManager")->wheelRequirementMet, c.met);
  }
  // The last case left LevelComplete showing, so a new scene is needed before it can be expected
  // hidden.
  LoadScene();
  Raise("preLevelCompleteEvent", Payload{Box(4), Box(1), Box(3), Box(false), Box(true), Box(40)});
  EXPECT_TRUE(Shown("BonusLevelComplete"));
  EXPECT_FALSE(Shown("LevelComplete"));
  EXPECT_EQ(TextOf("BonusLevelComplete/Safe/Panel/Coins"), "+40<sprite=0>");
}

TEST_F(Screens, PauseAndResumeSetTheTimeScaleAfterTheirEvents) {
  // Both probes must be in place before the first button is pressed, or they would miss the event.
  TimeScaleProbe* paused = Probe("pauseButtonPressedEvent");
  TimeScaleProbe* resumed = Probe("resumeButtonPressedEvent");
  Press("PlayButton");
  Frames(2);
  EXPECT_FALSE(Shown("Pause"));

  Press("PauseButton");
  // The probe still saw 1 while the scale is 0 right after, so the pause takes hold only once the
  // event's listeners have answered.
  EXPECT_EQ(paused->scales, std::vector<float>{1.0f});
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  EXPECT_TRUE(Shown("Pause"));

  Time::SetTimeScale(0.5f);  // whatever it was, resuming answers first
  Press("ResumeButton");
  // The value 0.5 is neither the paused 0 nor the resumed 1, so seeing it proves that the scale
  // had not yet been changed when the listeners ran.
  EXPECT_EQ(resumed->scales, std::vector<float>{0.5f});
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FALSE(Shown("Pause"));
}

TEST_F(Screens, BannersPlayForTheBossTreeABonusLevelAndFever) {
  // A banner shows and hides by fading, so its alpha is read and not whether its object is active.
  auto alpha = [](const std::string& path) { return Get<CanvasGroup>(path)->alpha; };
  // A tree that is not the boss must leave the banner hidden; this also proves that the later 1
  // comes from the flag.
  Raise("nextTreeEvent", Payload{Box(false)});
  Seconds(0.5f);
  EXPECT_EQ(alpha("Banners/BossBanner"), 0.0f);
  Raise("nextTreeEvent", Payload{Box(true)});
  Seconds(0.5f);
  EXPECT_EQ(alpha("Banners/BossBanner"), 1.0f);
  // It leaves by itself.
  Seconds(2.5f);
  // Three seconds have now passed since the boss tree was announced.
  EXPECT_EQ(alpha("Banners/BossBanner"), 0.0f);

  // The manager's handler is called directly with level 4, one tree and the bonus flag set.
  Get<UIManager>("UIManager")->OnLeveLoaded(Payload{Box(4), Box(1), Box(true)});
  Seconds(0.5f);
  EXPECT_EQ(alpha("Banners/BonusBanner"), 1.0f);

  // Fever starting while the bonus banner shows waits for the slot.
  Raise("feverModeStateChangedEvent", Payload{Box(true)});
  Seconds(0.5f);
  EXPECT_EQ(alpha("Banners/FeverBanner"), 0.0f);
  EXPECT_EQ(alpha("Banners/BonusBanner"), 1.0f);
  // The bonus banner is 1.0 seconds old at the checks above and 1.6 at those below. In between it
  // must leave and the fever banner must fade in fully, so changing either banner's timing can
  // break this step.
  Seconds(0.6f);
  EXPECT_EQ(alpha("Banners/BonusBanner"), 0.0f);
  EXPECT_EQ(alpha("Banners/FeverBanner"), 1.0f);
  Raise("feverModeStateChangedEvent", Payload{Box(false)});
  Seconds(0.5f);
  EXPECT_EQ(alpha("Banners/FeverBanner"), 0.0f) << "the fever banner leaves when fever ends";
  // The object stays active after the fade: only its alpha went to 0.
  EXPECT_TRUE(Shown("Banners/FeverBanner"));
}

TEST_F(Screens, HitPopUpsSayWhatTheHitWasWorth) {
  struct Case {
    int count;
    bool fever, doubled, bonus;
    const char* text;
  };
  // The rows also fix which label wins when several flags are set: fever goes before the double
  // hit, and the bonus before both. The count is printed as given, so a doubled hit worth 2 reads
  // +2 and is not doubled again.
  const Case cases[] = {
      {1, false, false, false, "+1"},
      {5, true, true, false, "<color=orange>fever!</color>+5"},
      {2, false, true, false, "<color=orange>2X Hit!</color>+2"},
      {10, true, true, true, "<color=orange>+</color>+10<sprite=0> BONUS!"},
  };
  for (const Case& c : cases) {
    auto* pool = Get<ScoreAnimationPool>("Popups/ScorePopups");
    ScoreAnimation* popup = pool->GetItem();
    ASSERT_NE(popup, nullptr);
    // Text and visibility are checked with no frame in between, so Animate must set both before it
    // returns.
    popup->Animate(c.count, c.fever, c.doubled, c.bonus);
    EXPECT_TRUE(popup->gameObject().activeInHierarchy());
    EXPECT_EQ(popup->counterText->text, c.text);
  }
}

// The result panels once cut the header's score in half: its lower part
// peeked out under the ribbon. Each panel stands below the header, the score
// and the fever gauge, and inside the screen, at every portrait shape.
TEST_F(Screens, TheResultPanelsStandBelowTheHeaderAndInsideTheScreenOnEveryShape) {
  struct Shape {
    int width, height;
    Rect safeArea;
  };
  // The second shape has a safe area that leaves out 60 pixels at the bottom and 110 at the top:
  // it runs from 60 to 2230 of 2340. The last shape is the landscape one and takes the other
  // branch below.
  const Shape shapes[] = {
      {540, 960, {}}, {1080, 2340, {0, 60, 1080, 2340 - 60 - 110}}, {1080, 2520, {}}, {1536, 2048, {}}, {960, 540, {}}};
  struct Result {
    const char* panel;
    const char* event;
    Payload data;
  };
  const Result results[] = {
      {"LevelComplete/Safe/Panel", "preLevelCompleteEvent",
       Payload{Box(5), Box(3), Box(3), Box(true), Box(false), Box(50)}},
      {"BonusLevelComplete/Safe/Panel", "preLevelCompleteEvent",
       Payload{Box(4), Box(1), Box(3), Box(false), Box(true), Box(40)}},
      {"GameOver/Safe/Panel", "gameOverEvent",
       Payload{Box(120), Box(150), Box(false), Box(3), Box(std::string("3.1"))}},
  };
  for (const Shape& shape : shapes) {
    for (const Result& r : results) {
      const std::string where = std::to_string(shape.width) + "x" + std::to_string(shape.height) + ", " + r.panel;
      // The size and safe area are set before the load, so the new scene starts out with them.
      Screen::Set(shape.width, shape.height);
      Screen::SetSafeArea(shape.safeArea);
      LoadScene();
      Press("PlayButton");
      Seconds(1.5f);
      // The header gives its direct children, while the gauge adds its nested parts too. The list
      // is a copy, so the gauge's parts can be appended without touching the scene.
      std::vector<GameObject*> header(Object("HUD/Safe/Header")->children().begin(),
                                      Object("HUD/Safe/Header")->children().end());
      std::vector<RectTransform*> gauge;  // its star hangs below the bar
      Object("PowerHUD/Safe/FeverGauge")->GetComponentsInChildren(gauge);
      for (RectTransform* g : gauge) header.push_back(&g->gameObject());
      // Y grows upwards, so a rectangle's y is its lower edge. Starting from the top of the
      // screen, the minimum ends at the lowest edge found: widgets at 900 and 850 on a 960 high
      // screen give 850.
      float headerBottom = static_cast<float>(Screen::height());
      std::vector<Rect> widgets;
      for (GameObject* o : header)
        if (o->activeInHierarchy()) {
          widgets.push_back(o->GetComponent<RectTransform>()->ScreenRect());
          headerBottom = std::min(headerBottom, widgets.back().y);
        }

      // The widgets were measured before this point, so the comparison holds even if the result
      // screen hides or moves the header.
      Raise(r.event, r.data);
      Seconds(1.0f);  // the panel's pop-in has ended
      ASSERT_TRUE(Shown(r.panel)) << where;
      std::vector<RectTransform*> parts;
      Object(r.panel)->GetComponentsInChildren(parts);
      for (RectTransform* part : parts) {
        const Rect b = part->ScreenRect();
        const std::string name = where + "/" + part->gameObject().name;
        // In landscape a single height cannot part the panel from widgets beside it, so each part
        // is tested against each widget's rectangle.
        if (Screen::Landscape()) {
          // A wide screen's header runs along its top, its widgets beside the panel.
          for (const Rect& w : widgets) EXPECT_FALSE(b.Overlaps(w)) << name << " reaches into the header";
        } else {
          EXPECT_LT(b.y + b.height, headerBottom) << name << " reaches into the header";
        }
        EXPECT_GE(b.y, 0.0f) << name;
        EXPECT_GE(b.x, 0.0f) << name;
        EXPECT_LE(b.x + b.width, static_cast<float>(shape.width)) << name;
      }
    }
  }
}

// The second chance's countdown once drew over the pause screen. The pause
// and result screens cover everything of play: the HUD, the power-ups, the
// pop-ups, the banners and the hit effects.
TEST_F(Screens, ThePauseAndResultScreensDrawAboveEverythingOfPlay) {
  for (const char* screen : {"Pause", "LevelComplete", "BonusLevelComplete", "GameOver"}) {
    // The canvases are looked up by path and compared as loaded, without opening the screens. The
    // order must be strictly greater, as equal orders would not settle which one draws on top.
    const Canvas* top = Get<Canvas>(screen);
    ASSERT_NE(top, nullptr) << screen;
    for (const char* play : {"HUD", "PowerHUD", "Popups", "Banners", "AnimalHitUI"}) {
      const Canvas* under = Get<Canvas>(play);
      ASSERT_NE(under, nullptr) << play;
      EXPECT_GT(top->sortingOrder, under->sortingOrder) << screen << " draws under " << play;
    }
  }
}

// The wheel's CONTINUE once ended a few pixels above the ad banner and close
// under the spin button. With the banner shown, the button's face and drop
// keep a margin from both on every shape.
TEST_F(Screens, TheWheelsContinueButtonKeepsClearOfTheSpinButtonAndTheBanner) {
  struct Shape {
    int width, height;
    Rect safeArea;
  };
  const Shape shapes[] = {
      {540, 960, {}}, {1080, 2340, {0, 60, 1080, 2340 - 60 - 110}}, {1080, 2520, {}}, {1536, 2048, {}}};
  for (const Shape& shape : shapes) {
    const std::string where = std::to_string(shape.width) + "x" + std::to_string(shape.height);
    Screen::Set(shape.width, shape.height);
    Screen::SetSafeArea(shape.safeArea);
    Prefs::SetInt("LevelsCleared", 3);  // the free spin is due
    LoadScene();
    // The banner arrives only after the ad SDK's load delay, and half a second is added to be past
    // it. Its rectangle is needed below.
    Seconds(AdSdk::kDefaultLoadDelay + 0.5f);
    const GameObject* banner = Get<BannerView>("Banner")->CurrentView()->BannerObject();
    ASSERT_NE(banner, nullptr) << where;
    const Rect slot = banner->Find("Slot")->GetComponent<RectTransform>()->ScreenRect();
    Press("WheelSpinButton");
    Seconds(0.8f);
    ASSERT_TRUE(Object("Wheel/Safe/FreeSpinButton")->activeInHierarchy()) << where;
    // 16 canvas units: 8 px on a 540 x 960 screen (the old layout overlapped by 3).
    const float margin =
        16.0f * Canvas::ScaleFor(Canvas::kReferenceResolution, {float(shape.width), float(shape.height)});
    const Rect spinDrop = Get<RectTransform>("Wheel/Safe/FreeSpinButton/Drop")->ScreenRect();
    // Both parts are measured, since either could be the button's lowest edge.
    for (const char* part : {"Wheel/Safe/WheelContinueButton/Face", "Wheel/Safe/WheelContinueButton/Drop"}) {
      const Rect r = Get<RectTransform>(part)->ScreenRect();
      // The gap runs from the top of the banner's slot to the bottom of the part. With a margin of
      // 8 and a slot ending at 100, the part may start at 108 or higher.
      EXPECT_GE(r.y - (slot.y + slot.height), margin) << where << ", " << part << " is close to the banner";
    }
    // Towards the spin button the check is only that the face ends below the other button's drop;
    // the margin is not asked for here.
    const Rect face = Get<RectTransform>("Wheel/Safe/WheelContinueButton/Face")->ScreenRect();
    EXPECT_LT(face.y + face.height, spinDrop.y) << where << ": CONTINUE runs into the spin button";
  }
}

}  // namespace
}  // namespace tt::testing
