// Throwing in the real scene, headless: taps through the input path, blades
// from the pool, hits on trunks and animals, score, and the interface
// keeping its presses to itself.
#include <algorithm>

#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/physics/shape.h"
#include "engine/render/particle_system.h"
#include "engine/services/analytics_sdk.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/animals/animal.h"
#include "game/animals/animal_controller.h"
#include "game/animals/movement_pattern_controller.h"
#include "game/framework/event_payloads.h"
#include "game/level/level_manager.h"
#include "game/level/stats.h"
#include "game/player/player_controller.h"
#include "game/player/projectile_controller.h"
#include "game/player/projectile_pool.h"
#include "game/powerups/powerup_info.h"
#include "game/powerups/powerups.h"
#include "game/tree/tree_preset.h"
#include "game/tree/trunk.h"
#include "game/tree/trunks_pool.h"
#include "game/ui/ui_manager.h"
#include "tests/scenarios/scenario.h"

namespace tt::testing {
namespace {

const char* const kRecorded[] = {"tapEvent",      "projectileCollidedEvent", "damagedEvent",
                                 "destroyedEvent", "preHitEvent",             "preGameOverEvent",
                                 "gameOverEvent",  "treeMovedEvent"};

class Throwing : public Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    RecordEvents({std::begin(kRecorded), std::end(kRecorded)});
    LoadScene();
    Frames(1);
    player = Get<PlayerController>("Player");
    blades = Get<ProjectilePool>("Blades");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(blades, nullptr);
    StartPlay();
    ASSERT_FALSE(player->freeze);
    HeardEvents().clear();
  }

  PlayerController* player = nullptr;
  ProjectilePool* blades = nullptr;
};

TEST_F(Throwing, ATapOutsideTheInterfaceThrowsOneBladePerCooldown) {
  RemoveAnimals();
  const size_t pooled = blades->GetList().size();
  Tap();
  Tap();  // within the cooldown: heard, but no second blade
  EXPECT_EQ(HeardCount("tapEvent"), 2);
  EXPECT_EQ(FlyingBlades(), 1);
  Seconds(player->shootCoolDown);
  Tap();
  EXPECT_EQ(HeardCount("tapEvent"), 3);
  EXPECT_EQ(HeardCount("projectileCollidedEvent") + FlyingBlades(), 2);
  EXPECT_EQ(blades->GetList().size(), pooled);  // the pool had room: nothing was made
}

TEST_F(Throwing, AHitDamagesTheTrunkByDamageTimesMultiplierAndScoresThePoints) {
  struct Case {
    bool doubleDamage;
    float damage;
    int points;
  };
  for (const Case c :
       {Case{false, 1.0f, PlayerController::kPoints}, Case{true, 2.0f, PlayerController::kDoubleDamagePoints}}) {
    SCOPED_TRACE(c.doubleDamage ? "double damage" : "plain");
    if (c.doubleDamage) AssetDb::Get<GameEvent>("powerActivatedEvent.doubleDamage")->Invoke();
    RemoveAnimals();
    ASSERT_NE(BottomTrunk(), nullptr);
    // The blade's launch push may carry it onto the trunk above the bottom
    // one: the trunk it touched is the one to look at.
    std::vector<std::pair<Trunk*, float>> before;
    for (const Handle<Trunk>& h : Get<TrunksPool>("Tree/Trunks")->GetList())
      if (h && h->gameObject().activeSelf()) before.emplace_back(h.get(), h->health);
    const int score = Stats::Instance()->Score();
    HeardEvents().clear();
    Tap();
    Seconds(0.4f);
    ASSERT_EQ(HeardCount("projectileCollidedEvent"), 1);
    const Collider* touched = LastHeard("projectileCollidedEvent")->Get<Collider>(1);
    ASSERT_NE(touched, nullptr);
    Trunk* trunk = touched->gameObject().GetComponent<Trunk>();
    ASSERT_NE(trunk, nullptr);
    float health = 0.0f;
    for (const auto& [t, h] : before)
      if (t == trunk) health = h;
    if (HeardCount("destroyedEvent") > 0) {
      // Broken by this hit (and back in the pool, where it may be set up
      // again): the damage was at least what it had left.
      EXPECT_LE(health, c.damage);
    } else {
      EXPECT_FLOAT_EQ(trunk->health, health - c.damage);
    }
    EXPECT_EQ(Stats::Instance()->Score(), score + c.points);
    // The hit reported where the blade touched: at the trunk's near side.
    EXPECT_LT(LastHeard("projectileCollidedEvent")->Vector(0).z, trunk->transform().position().z);
    Seconds(0.5f);
  }
}

// A frame carries a blade up to 0.4 m past the moment it touched: the hit,
// its sparks and the blade itself are put back where it touched, on the
// trunk's surface, not inside the trunk or anywhere else.
TEST_F(Throwing, ATappedBladeIsPutBackWhereItTouchedTheTrunk) {
  RemoveAnimals();
  ParticleSystem* sparks = Get<ProjectileController>("Player/Launcher")->shootFX.get();
  ASSERT_NE(sparks, nullptr);
  for (int shot = 0; shot < 3; ++shot) {
    SCOPED_TRACE(shot);
    HeardEvents().clear();
    Tap(0.5f, 0.6f);
    Projectile* blade = nullptr;
    for (const Handle<Projectile>& h : blades->GetList())
      if (h && h->gameObject().activeSelf()) blade = h.get();
    ASSERT_NE(blade, nullptr);
    for (int frame = 0; frame < 40 && HeardCount("projectileCollidedEvent") == 0; ++frame) Frames(1);
    ASSERT_EQ(HeardCount("projectileCollidedEvent"), 1);
    const Collider* trunk = LastHeard("projectileCollidedEvent")->Get<Collider>(events::ProjectileCollided::other);
    ASSERT_NE(trunk, nullptr);
    ASSERT_TRUE(trunk->gameObject().CompareTag("Trunk"));
    const WorldShape b = blade->GetComponentInChildren<Collider>(true)->Shape();
    const WorldShape t = trunk->Shape();
    EXPECT_NEAR(Geometry::CoreDistance(b, t) - b.radius - t.radius, 0.0f, 0.02f) << "apart from the trunk's surface";
    EXPECT_LT((sparks->transform().position() - blade->transform().position()).Magnitude(), 1e-4f);
    Seconds(player->shootCoolDown + 0.5f);
  }
}

// Blades touch whatever part of the stack their random push and the stack's
// dips bring them to: the trunk above the one in play, two trunks up, the
// chest. After any such order of touches the trunks still standing are the
// top of the stack, with no broken trunk above a standing one, and a tap's
// blade at the throw line reaches the lowest of them.
TEST_F(Throwing, AfterAnyOrderOfHitsABladeAtTheThrowLineReachesTheLowestStandingTrunk) {
  constexpr int kChest = -1;
  struct Case {
    const char* name;
    std::vector<int> touches;  // slots from the bottom of the stack, or kChest
  };
  const Case cases[] = {
      {"the bottom trunk twice", {0, 0}},
      {"the bottom trunk damaged, then the one above broken", {0, 1, 1}},
      {"the one above broken first", {1, 1}},
      {"two up, then the bottom", {2, 2, 0}},
      {"the chest while trunks stand", {kChest, kChest, kChest}},
      {"up and down the stack", {1, 0, 2, 1, 3, 0}},
  };
  // The cases reach four trunks up; a first tree may be shorter. The zone
  // lives for the process, so it gets its heights back however this ends.
  struct TallFirstTrees {
    TreePreset* zone = AssetDb::Get<TreePreset>("zoneMeadow");
    HeightLimits kept = zone->heightLimits;
    TallFirstTrees() { zone->heightLimits = {5, 6}; }
    ~TallFirstTrees() { zone->heightLimits = kept; }
  } tall;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadScene();
    Frames(1);
    StartPlay();
    RemoveAnimals();
    std::vector<Trunk*> stack;
    for (const Handle<Trunk>& h : Get<TrunksPool>("Tree/Trunks")->GetList())
      if (h && h->gameObject().activeSelf()) stack.push_back(h.get());
    std::sort(stack.begin(), stack.end(), [](Trunk* a, Trunk* b) {
      return a->transform().localPosition.y < b->transform().localPosition.y;
    });
    ASSERT_GE(stack.size(), 4u);
    auto* chest = Get<TopTrunk>("Tree/ChestSlot/Chest");
    for (int slot : c.touches) {
      Trunk* touched = slot == kChest ? chest : stack[static_cast<size_t>(slot)];
      if (touched->gameObject().activeSelf()) touched->TakeDamage(1.0f);  // what a blade's touch calls
      Frames(3);
    }
    Seconds(0.5f);  // every dip and sinking over
    Trunk* lowest = nullptr;
    for (Trunk* t : stack) {
      if (!t->destroyed) {
        if (lowest == nullptr) lowest = t;
      } else {
        EXPECT_EQ(lowest, nullptr) << "a broken trunk above a standing one";
      }
    }
    ASSERT_NE(lowest, nullptr);
    const float health = lowest->health;
    HeardEvents().clear();
    Tap();
    Seconds(0.4f);
    ASSERT_EQ(HeardCount("projectileCollidedEvent"), 1) << "the blade passed the tree";
    EXPECT_TRUE(lowest->destroyed || lowest->health < health) << "the blade struck another trunk";
    EXPECT_GT(chest->health, 0.0f);
  }
}

// A blade still in flight when the tree, the level or the run ends could
// find an animal after the end: a second chance spent over the coin shower,
// a run lost after the level was won. Each end takes every flying blade out
// with its hit sparks where it was; after the chest's burst taps throw
// nothing until the next tree has moved in.
TEST_F(Throwing, BladesInFlightGoWithTheirSparksWhenTheChestBurstsTheLevelEndsOrTheRunEnds) {
  struct Case {
    const char* name;
    void (*end)();
  };
  const Case cases[] = {
      {"the chest bursts",
       [] {
         auto* chest = Get<TopTrunk>("Tree/ChestSlot/Chest");
         for (Trunk* t = BottomTrunk(); t != nullptr; t = BottomTrunk()) t->TakeDamage(t->maxHealth);
         chest->TakeDamage(chest->maxHealth);
       }},
      {"the level ends",
       [] {
         Get<LevelManager>("LevelManager")->treesToDestroy = 1;
         AssetDb::Get<GameEvent>("treeDestroyedEvent")->Invoke();
       }},
      {"the run ends",
       [] {
         Get<SecondChancePower>("Powerups/SecondChance")->powerupInfo->SetCount(0);
         AssetDb::Get<GameEvent>("onHitEvent")->Invoke();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadScene();
    Frames(1);
    StartPlay();
    player = Get<PlayerController>("Player");
    player->transform().SetEulerAngles({0, 180, 0});  // away from the tree: it flies on
    Tap();
    ASSERT_EQ(FlyingBlades(), 1);
    Projectile* blade = nullptr;
    for (const Handle<Projectile>& h : Get<ProjectilePool>("Blades")->GetList())
      if (h && h->gameObject().activeSelf()) blade = h.get();
    const Vec3 at = blade->transform().position();
    auto* sparks = Get<ParticleSystem>("HitSparks");
    sparks->Stop();
    c.end();
    EXPECT_EQ(FlyingBlades(), 0);
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_NEAR((sparks->transform().position() - at).Magnitude(), 0.0f, 1e-4f);
    Seconds(player->shootCoolDown);
    HeardEvents().clear();
    Tap();
    EXPECT_EQ(FlyingBlades(), 0) << "a tap after the end throws nothing";
  }
}

// The game-over card shows the run's score; the header behind it keeps
// showing the same score, not the reset that follows the failure.
TEST_F(Throwing, TheHeaderKeepsTheRunsScoreBehindTheGameOverCard) {
  Get<SecondChancePower>("Powerups/SecondChance")->powerupInfo->SetCount(0);
  Stats::Instance()->SetScore(7);
  AssetDb::Get<GameEvent>("onHitEvent")->Invoke();
  Frames(2);
  ASSERT_EQ(HeardCount("gameOverEvent"), 1);
  ASSERT_EQ(Stats::Instance()->Score(), 0);
  EXPECT_EQ(Object("HUD/Safe/Header/Score")->GetComponent<Text>()->text, "7");
}

// A restart starts play at once while the first tree still rises, and the
// rise moves a fixed step per rendered frame: at 27 frames a second it lasts
// almost a second. A blade that struck the rising stack would cut the rise
// short, and the tree would never move in. Taps throw nothing until it has.
TEST_F(Throwing, AfterARestartTapsThrowNothingUntilTheFirstTreeHasRisenAndMovedIn) {
  for (const int fps : {60, 27}) {
    SCOPED_TRACE(fps);
    Prefs::SetInt("Reloading", 1);
    LoadScene();
    RemoveAnimals();
    HeardEvents().clear();
    const float dt = 1.0f / static_cast<float>(fps);
    const Vec2 at{0.5f * float(Screen::width()), 0.4f * float(Screen::height())};
    int frames = 0;
    for (; frames < 200 && HeardCount("treeMovedEvent") == 0; frames += 2) {
      Input::FeedPointer(at, true);
      FrameLoop::Step(dt);
      Input::FeedPointer(at, false);
      FrameLoop::Step(dt);
      ASSERT_EQ(FlyingBlades() + HeardCount("projectileCollidedEvent"), 0) << "thrown at frame " << frames;
    }
    ASSERT_EQ(HeardCount("treeMovedEvent"), 1);
    EXPECT_GT(frames, 25) << "the rise alone takes 25 frames";
    Seconds(0.5f);
    Tap();
    EXPECT_EQ(FlyingBlades() + HeardCount("projectileCollidedEvent"), 1) << "once it stands, a tap throws";
  }
}

// The launcher counts the blades that get past a tree with a trunk
// standing, the measure of a gap in the stack: a blade that strikes the
// trunk in play is no such blade, one thrown clean over the tree is.
TEST_F(Throwing, ABladePastTheStandingTreeCountsAsAPassThroughAndAHitDoesNot) {
  RemoveAnimals();
  auto* launcher = Get<ProjectileController>("Player/Launcher");
  ASSERT_EQ(launcher->passThroughs, 0);
  Tap();
  Seconds(0.6f);
  ASSERT_EQ(HeardCount("damagedEvent"), 1);
  EXPECT_EQ(launcher->passThroughs, 0);
  player->transform().SetPosition(player->transform().position() + Vec3{0, 30, 0});
  Seconds(player->shootCoolDown);
  Tap();
  Seconds(0.6f);
  EXPECT_EQ(launcher->passThroughs, 1);
  EXPECT_TRUE(LogHas("A blade passed the tree with"));
}

TEST_F(Throwing, ABladeThatTouchesNothingIsBackInThePoolAfterOneSecondOfScaledTime) {
  RemoveAnimals();
  player->transform().SetEulerAngles({0, 180, 0});  // away from the tree
  Time::SetTimeScale(1.5f);
  Tap();  // its frame and one more
  ASSERT_EQ(FlyingBlades(), 1);
  Frames(36);  // 38 frames: 0.63 s of real time, 0.95 s of game time
  EXPECT_EQ(FlyingBlades(), 1);
  Frames(4);  // 0.7 s
  EXPECT_EQ(FlyingBlades(), 0);
  EXPECT_EQ(HeardCount("projectileCollidedEvent"), 0);
  Time::SetTimeScale(1.0f);
}

TEST_F(Throwing, AnAnimalHitWithoutASecondChanceRaisesPreGameOverWithTheScoreBeforeAnyReset) {
  auto& animals = Get<AnimalController>("Animals")->animalsUsed;
  ASSERT_FALSE(animals.empty());
  Animal* animal = animals.front().get();
  // Stood still in the lane between the thrower and the tree.
  animal->patternController->StopAllRoutines();
  animal->transform().SetPosition({player->transform().position().x, 0.0f, -3.2f});
  // Spent after the load: the load itself hands out a free one.
  Get<SecondChancePower>("Powerups/SecondChance")->powerupInfo->SetCount(0);
  Stats::Instance()->SetHighScore(3);
  Stats::Instance()->SetScore(7);
  Tap();
  for (int i = 0; i < 60 && HeardCount("preHitEvent") == 0; ++i) Frames(1);
  ASSERT_EQ(HeardCount("preHitEvent"), 1);
  EXPECT_EQ(HeardCount("preGameOverEvent"), 0);  // not before the face has shown
  Seconds(3.0f);
  ASSERT_EQ(HeardCount("preGameOverEvent"), 1);
  EXPECT_EQ(LastHeard("preGameOverEvent")->Int(0), 7);
  EXPECT_TRUE(LastHeard("preGameOverEvent")->Bool(1));
  ASSERT_EQ(HeardCount("gameOverEvent"), 1);
  EXPECT_EQ(Stats::Instance()->Score(), 0);
  EXPECT_EQ(Stats::Instance()->HighScore(), 7);
  // The run is over: taps throw nothing any more.
  Tap();
  EXPECT_EQ(FlyingBlades(), 0);
}

// A blade that finds an animal after the run has ended (one still in
// flight, or a second hit while the first face plays) ends nothing again:
// no second failure report, and the game-over screen keeps the score it
// showed, which the first game over has already reset in the stats.
TEST_F(Throwing, AnAnimalHitAfterTheGameOverEndsNothingAgain) {
  Get<SecondChancePower>("Powerups/SecondChance")->powerupInfo->SetCount(0);
  Stats::Instance()->SetHighScore(20);
  Stats::Instance()->SetScore(7);
  AnalyticsSdk::ClearRecorded();
  auto fails = [] {
    int n = 0;
    for (const AnalyticsRecord& r : AnalyticsSdk::Recorded()) n += r.event == "level_fail";
    return n;
  };
  GameEvent* hit = AssetDb::Get<GameEvent>("onHitEvent");
  hit->Invoke();
  Frames(2);
  ASSERT_EQ(HeardCount("gameOverEvent"), 1);
  ASSERT_EQ(fails(), 1);
  const auto score = [] { return Object("GameOver/Safe/Panel/Score")->GetComponent<Text>()->text; };
  const std::string shown = score();
  EXPECT_EQ(shown, "Score\n7");
  ASSERT_EQ(Stats::Instance()->Score(), 0);
  hit->Invoke();
  Frames(2);
  EXPECT_EQ(HeardCount("preGameOverEvent"), 1);
  EXPECT_EQ(HeardCount("gameOverEvent"), 1);
  EXPECT_EQ(fails(), 1);
  EXPECT_EQ(score(), shown);
  EXPECT_EQ(Stats::Instance()->HighScore(), 20);
}

TEST_F(Throwing, ATrunkDamagedWhileFrozenScoresNothingAndADestroyedOneStillScores) {
  RemoveAnimals();
  Trunk* trunk = BottomTrunk();
  ASSERT_NE(trunk, nullptr);
  ASSERT_EQ(trunk->health, 2.0f);
  const int score = Stats::Instance()->Score();
  Tap();
  player->ToggleFreeze(true);  // frozen while the blade is on its way
  Seconds(0.4f);
  ASSERT_EQ(HeardCount("damagedEvent"), 1);
  EXPECT_EQ(Stats::Instance()->Score(), score);
  player->ToggleFreeze(false);
  Seconds(player->shootCoolDown);
  Tap();
  player->ToggleFreeze(true);
  Seconds(0.4f);
  ASSERT_EQ(HeardCount("destroyedEvent"), 1);
  EXPECT_EQ(Stats::Instance()->Score(), score + PlayerController::kPoints);
}

TEST_F(Throwing, AClickOnAButtonThrowsNothing) {
  RemoveAnimals();
  GameObject* canvas = SceneManager::Active().CreateObject("TestCanvas");
  canvas->AddComponent<Canvas>()->sortingOrder = 50;
  GameObject* o = SceneManager::Active().CreateObject("TestButton", canvas);
  auto* rect = o->AddComponent<RectTransform>();
  rect->sizeDelta = {400, 300};  // about the screen's middle
  o->AddComponent<Image>();
  o->AddComponent<Button>();
  Log::SetDeveloper(true);  // the line is a developer's
  Frames(1);
  Tap(0.5f, 0.5f);
  EXPECT_EQ(HeardCount("tapEvent"), 0);
  EXPECT_EQ(FlyingBlades(), 0);
  EXPECT_TRUE(LogHas("Debug: Tapping UI? true"));
  Tap(0.5f, 0.2f);  // below it
  EXPECT_EQ(HeardCount("tapEvent"), 1);
  EXPECT_TRUE(LogHas("Debug: Tapping UI? false"));
  // The same answer again is not written again: no line (and no string) per check.
  Log::Info("-- more taps below --");
  for (int i = 0; i < 3; ++i) {
    Seconds(player->shootCoolDown);
    Tap(0.5f, 0.2f);
  }
  EXPECT_EQ(HeardCount("tapEvent"), 4);
  const auto& lines = Log::Recent();
  auto mark = std::find_if(lines.rbegin(), lines.rend(),
                           [](const std::string& l) { return l.find("-- more taps") != std::string::npos; });
  ASSERT_NE(mark, lines.rend());
  EXPECT_TRUE(std::none_of(lines.rbegin(), mark,
                           [](const std::string& l) { return l.find("Tapping UI?") != std::string::npos; }));
}

}  // namespace
}  // namespace tt::testing
