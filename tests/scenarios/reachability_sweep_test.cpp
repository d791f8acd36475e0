// The reachability sweep: every screen a player can reach, at four screen
// shapes, looked at as a finger would. On each screen every active button
// that shows is hit by a tap at its visible centre (a greyed one too, so its
// tap is not taken by something else), and every screen but play has a way
// out that a tap reaches and that leaves it. A button may hide only behind a
// screen drawn over it with a backdrop across the whole screen, in a scroll
// view that can bring it back, or faded out.
//
// The screens are reached by taps on the buttons a player uses; what only
// play itself brings (a cleared level, a lost run, an animal hit) comes from
// the events play raises.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "engine/services/calendar_date.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_tree.h"
#include "game/animals/animal.h"
#include "game/devtools/developer_mode.h"
#include "game/framework/game_event.h"
#include "game/framework/saved_keys.h"
#include "game/wheel/wheel.h"
#include "tests/scenarios/scenario.h"

namespace tt::testing {
namespace {

struct Shape {
  int width, height;
  Rect safeArea;  // empty: the whole screen
};

std::string ShapeName(const Shape& s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

float VisibleAlpha(const GameObject& o) {
  float alpha = 1.0f;
  for (const GameObject* p = &o; p != nullptr; p = p->parent()) {
    const CanvasGroup* g = p->GetComponent<CanvasGroup>();
    if (g == nullptr || !g->enabled()) continue;
    alpha *= g->alpha;
    if (g->ignoreParentGroups) break;
  }
  return alpha;
}

const Canvas* RootCanvas(const GameObject& o) {
  const Canvas* root = nullptr;
  for (const GameObject* p = &o; p != nullptr; p = p->parent())
    if (const Canvas* c = p->GetComponent<Canvas>()) root = c;
  return root;
}

// Inside a scroll view's mask: scrolling can bring it into view.
bool InScrollView(const GameObject& o) {
  for (const GameObject* p = o.parent(); p != nullptr; p = p->parent())
    if (p->GetComponent<ScrollRect>() != nullptr) return true;
  return false;
}

class ReachabilitySweep : public Scenario, public ::testing::WithParamInterface<Shape> {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    Screen::Set(GetParam().width, GetParam().height);
    Screen::SetSafeArea(GetParam().safeArea);
    CalendarClock::Fix({2026, 12, 25});
  }
  void TearDown() override {
    DeveloperMode::Set(false);
    Scenario::TearDown();
  }

  void StartWith(int coins, int levelsCleared) {
    Prefs::SetInt(SavedKeys::Coins, coins);
    Prefs::SetInt(SavedKeys::LevelsCleared, levelsCleared);
    LoadScene();
    Seconds(1.5f);  // the banner has come in and the menu has settled
  }
  static void Raise(const std::string& id, const Payload& data) { AssetDb::Get<GameEvent>(id)->Invoke(data); }

  void Fail(const std::string& state, const std::string& what) {
    rows.push_back(ShapeName(GetParam()) + " | " + state + " | " + what);
  }

  // A finger on the button, or a row saying why not.
  bool Tap(const std::string& state, const std::string& button) {
    std::string why;
    if (!TryPress(button, why)) {
      Fail(state, "no way out: " + why);
      return false;
    }
    return true;
  }

  // Every active button on the screen as it is now.
  void CheckButtons(const std::string& state) {
    Frames(1);
    std::vector<Selectable*> buttons;  // toggles and text fields too
    SceneManager::Active().FindObjectsOfType(buttons, false);
    for (Selectable* b : buttons) {
      const GameObject& o = b->gameObject();
      if (!o.activeInHierarchy() || VisibleAlpha(o) < 0.01f) continue;
      Vec2 at{-1, -1};
      std::string why;
      if (FingerPoint(*b, at, why)) continue;
      if (!b->IsInteractable() && why.find("not interactable") != std::string::npos) continue;  // greyed, and hit
      if (why.find("hidden by the mask") != std::string::npos && InScrollView(o)) continue;
      if (why.find("would hit") != std::string::npos && HiddenByACover(o, UiInput::Raycast(at))) continue;
      Fail(state, why);
    }
  }

  // Hidden by what is drawn over it: a screen's backdrop across the whole
  // screen drawn above all of the button's own graphics (a modal screen or
  // note, whatever of it takes the tap), or the graphic hit, drawn above it,
  // showing and covering the whole button. A tap that falls to something
  // drawn beneath the button, or to a cover that does not show, is never
  // excused: the button shows and takes nothing.
  static bool HiddenByACover(const GameObject& button, const Graphic* hit) {
    if (hit == nullptr) return false;
    const std::vector<UiNode>& nodes = UiTree::Frame().nodes();
    size_t hitAt = nodes.size(), mineAbove = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
      if (nodes[i].graphic == hit) hitAt = i;
      for (const GameObject* o = &nodes[i].graphic->gameObject(); o != nullptr; o = o->parent())
        if (o == &button) mineAbove = i;
    }
    if (hitAt == nodes.size() || hitAt < mineAbove) return false;
    auto shows = [](const UiNode& n) { return n.alpha * n.graphic->color.a > 0.05f; };
    const Rect screen{0, 0, float(Screen::width()), float(Screen::height())};
    for (size_t i = mineAbove + 1; i < nodes.size(); ++i) {
      const UiNode& n = nodes[i];
      if (n.blocksRaycasts && n.graphic->raycastTarget && shows(n) && Contains(n.layout.ScreenBounds(), screen))
        return true;
    }
    const auto* rect = button.GetComponent<RectTransform>();
    return rect != nullptr && shows(nodes[hitAt]) && Contains(nodes[hitAt].layout.ScreenBounds(), rect->ScreenRect());
  }
  static bool Contains(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x + 0.5f && outer.y <= inner.y + 0.5f && outer.xMax() >= inner.xMax() - 0.5f &&
           outer.yMax() >= inner.yMax() - 0.5f;
  }

  // A way out a finger reaches, without taking it yet.
  void Reachable(const std::string& state, const char* exit) {
    Vec2 at;
    std::string why;
    if (!FingerPoint(exit, at, why)) Fail(state, "no way out: " + why);
  }

  // Checks the screen, then leaves it by a tap on `exit`; `left` says it is gone.
  template <class Left>
  void Screen(const std::string& state, const char* exit, Left left, float settle = 1.5f) {
    CheckButtons(state);
    if (exit == nullptr) return;
    if (!Tap(state, exit)) return;
    Seconds(settle);
    if (!left()) Fail(state, std::string("a tap on ") + exit + " did not leave the screen");
  }
  static auto Hidden(const char* path) {
    return [path] {
      GameObject* o = Object(path);
      return o == nullptr || !o->activeInHierarchy();
    };
  }
  static constexpr auto kStays = [] { return true; };

  std::vector<std::string> rows;
};

TEST_P(ReachabilitySweep, EveryButtonTakesATapAtItsCentreAndEveryScreenHasAWayOut) {
  // The run: menu, play, pause, a second chance, the level's and the bonus
  // level's end, a lost run.
  StartWith(0, 0);
  Screen("menu", "PlayButton", Hidden("MainMenu"), 2.5f);
  Screen("play", nullptr, kStays);
  if (Tap("play", "PauseButton")) Frames(2);
  Screen("pause", nullptr, kStays);
  // The settings from the pause screen, and its reset question.
  if (Tap("pause", "SettingsButton")) Frames(2);
  Screen("settings", nullptr, kStays);
  Reachable("settings", "SettingsCloseButton");
  if (Tap("settings", "ResetProgressButton")) Frames(2);
  Screen("reset question", "ResetCancelButton", Hidden("Settings/ResetConfirm"), 0.5f);
  Screen("settings", "SettingsCloseButton", Hidden("Settings"), 0.5f);
  Screen("pause", "ResumeButton", Hidden("Pause"));
  std::vector<Animal*> animals;
  SceneManager::Active().FindObjectsOfType(animals, false);
  ASSERT_FALSE(animals.empty());
  animals.front()->OnHit();  // as a blade would; a second chance is held
  Seconds(2.6f);
  ASSERT_TRUE(Object("AnimalHitUI")->activeInHierarchy());
  Screen("second chance", nullptr, kStays);
  Seconds(3);
  Raise("preLevelCompleteEvent", Payload{Box(1), Box(1), Box(3), Box(false), Box(false), Box(35)});
  Seconds(1.5f);
  Screen("level complete", "PlayNextButton", Hidden("LevelComplete"), 3.0f);
  Raise("preLevelCompleteEvent", Payload{Box(4), Box(1), Box(3), Box(false), Box(true), Box(40)});
  Seconds(1.5f);
  Screen("bonus complete", "PlayNextButton", Hidden("BonusLevelComplete"), 3.0f);
  Raise("gameOverEvent", Payload{Box(120), Box(150), Box(false), Box(3), Box(std::string("3.1"))});
  Seconds(1.5f);
  Screen("game over", "RestartButton", Hidden("GameOver"), 3.0f);

  // The settings from the main menu.
  StartWith(0, 0);
  if (Tap("menu", "SettingsButton")) Frames(2);
  Screen("settings from the menu", "SettingsCloseButton", Hidden("Settings"), 0.5f);

  // The shops without coins: both tabs, the no-coins notes.
  StartWith(0, 0);
  if (Tap("menu", "ShopButton")) Seconds(0.5f);
  Screen("shop, power-ups tab", nullptr, kStays);
  Reachable("shop, power-ups tab", "ShopBackButton");
  if (Tap("shop, power-ups tab", "CoinsTabButton")) Seconds(0.3f);
  Screen("shop, coins tab", nullptr, kStays);
  Reachable("shop, coins tab", "ShopBackButton");
  if (Tap("shop, coins tab", "PowersTabButton")) Seconds(0.3f);
  if (Tap("shop, power-ups tab", "DoubleDamagePackButton")) Seconds(0.5f);
  Screen("shop, no-coins note", "ShopNoCoinsOkButton", Hidden("Shop/NoCoins"), 0.5f);
  Screen("shop", "ShopBackButton", Hidden("Shop"), 0.5f);
  if (Tap("menu", "SkinShopButton")) Seconds(0.5f);
  Screen("skin shop", nullptr, kStays);
  Reachable("skin shop", "SkinShopBackButton");
  if (Tap("skin shop", "SkinGoldenButton")) Seconds(0.5f);
  Screen("skin shop, no-coins note", "SkinShopNoCoinsOkButton", Hidden("SkinShop/NoCoins"), 0.5f);
  Screen("skin shop", "SkinShopBackButton", Hidden("SkinShop"), 0.5f);

  // With coins and a wheel due: the unlock panel, the wheel, the calendar.
  StartWith(1000, 3);
  if (Tap("menu", "SkinShopButton")) Seconds(0.5f);
  if (Tap("skin shop", "UnlockRandomButton")) Seconds(3);
  Screen("unlock panel", "UnlockPanelCloseButton", Hidden("SkinShop/Unlocked"), 0.5f);
  if (Tap("skin shop", "SkinShopBackButton")) Seconds(0.5f);
  if (Tap("menu", "WheelSpinButton")) Seconds(1);
  Screen("wheel before a spin", nullptr, kStays);
  Reachable("wheel before a spin", "WheelContinueButton");
  if (Tap("wheel before a spin", "FreeSpinButton")) Seconds(0.5f);
  Screen("wheel during a spin", nullptr, kStays);  // it ends by itself
  const Wheel* disc = Get<Wheel>("Wheel/Safe/Stage/Mount/Disc");
  for (int i = 0; i < 60 * 20 && disc->Spinning(); ++i) Frames(1);
  Seconds(0.5f);
  Screen("prize banner", "PrizeCollectButton", Hidden("Wheel/Banner"), 1.0f);
  Screen("wheel after a spin", "WheelContinueButton", Hidden("Wheel"), 1.0f);
  if (Tap("menu", "DailyRewardsButton")) Seconds(1);
  Screen("daily calendar before a claim", nullptr, kStays);
  Reachable("daily calendar before a claim", "DailyRewardsCloseButton");
  if (Tap("daily calendar before a claim", "DailyClaimButton")) Seconds(2);
  Screen("daily calendar after a claim", "DailyRewardsCloseButton", Hidden("DailyRewards"), 1.0f);

  // The developer panel, as with --dev.
  DeveloperMode::Set(true);
  StartWith(0, 0);
  if (Tap("menu", "DebugPanelButton")) Seconds(0.5f);
  Screen("developer panel", "DebugPanelButton", [] { return VisibleAlpha(*Object("DevTools/Panel")) < 0.01f; }, 0.5f);

  std::string table;
  for (const std::string& row : rows) table += "\n  " + row;
  EXPECT_TRUE(rows.empty()) << "shape | screen | what a finger meets:" << table;
}

INSTANTIATE_TEST_SUITE_P(Shapes, ReachabilitySweep,
                         ::testing::Values(Shape{540, 960, {}}, Shape{1080, 2340, {0, 60, 1080, 2340 - 60 - 110}},
                                           Shape{768, 1024, {}}, Shape{960, 540, {}}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return ShapeName(info.param); });

}  // namespace
}  // namespace tt::testing
