// Fever and the power-ups met through real play: taps throw blades, blades
// hit trunks and animals, and the thrower feeds the gauge, scores the hits and
// spends the second chance.
#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/null_audio_device.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "game/animals/animal.h"
#include "game/animals/animal_controller.h"
#include "game/animals/movement_pattern_controller.h"
#include "game/framework/game_event.h"
#include "game/level/stats.h"
#include "game/player/player_controller.h"
#include "game/player/projectile_pool.h"
#include "game/powerups/fever_controller.h"
#include "game/powerups/powerup_info.h"
#include "game/powerups/powerups.h"
#include "game/tree/trunk.h"
#include "game/tree/trunks_pool.h"
#include "game/ui/ui_manager.h"
#include "tests/scenarios/scenario.h"

namespace tt::testing {
namespace {

const char* const kRecorded[] = {"damagedEvent",
                                 "destroyedEvent",
                                 "preHitEvent",
                                 "preGameOverEvent",
                                 "secondChanceGivenEvent",
                                 "feverModeStateChangedEvent",
                                 "powerDeactivatedEvent.doubleDamage"};

class PowerPlay : public Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    RecordEvents({std::begin(kRecorded), std::end(kRecorded)});
    LoadScene();
    Frames(1);
    player = Get<PlayerController>("Player");
    fever = Get<FeverController>("Fever");
    blades = Get<ProjectilePool>("Blades");
    ASSERT_NE(player, nullptr);
    ASSERT_NE(fever, nullptr);
    ASSERT_NE(blades, nullptr);
    StartPlay();
    ASSERT_FALSE(player->freeze);
    if (NullAudioDevice* rec = Audio::Recorder()) rec->ClearPlays();
    HeardEvents().clear();
  }

  static bool Played(const std::string& clip) {
    NullAudioDevice* rec = Audio::Recorder();
    return rec != nullptr && std::any_of(rec->Plays().begin(), rec->Plays().end(),
                                         [&](const NullAudioDevice::PlayRecord& p) { return p.clip == clip; });
  }
  // One animal stood still in the lane between the thrower and the tree.
  Animal* AnimalInTheLane() {
    const auto animals = AnimalsInPlay();
    if (animals.empty()) return nullptr;
    Animal* animal = animals.front();
    animal->patternController->StopAllRoutines();
    animal->transform().SetPosition({player->transform().position().x, 0.0f, -3.2f});
    return animal;
  }
  // Every trunk event that paid points since the events were last cleared.
  static int PaidHits() { return HeardCount("damagedEvent") + HeardCount("destroyedEvent"); }

  // The next tap fills the gauge.
  void AlmostFull() { fever->currentAmount = fever->maxAmount - fever->incrementStep * 0.5f; }

  PlayerController* player = nullptr;
  FeverController* fever = nullptr;
  ProjectilePool* blades = nullptr;
};

TEST_F(PowerPlay, EachOrdinaryShotFeedsTheGaugeByItsStep) {
  RemoveAnimals();
  Tap();
  // Two frames of drain went by since the shot.
  EXPECT_NEAR(fever->currentAmount, fever->incrementStep, fever->decrementStep * 3.0f / 60.0f);
  EXPECT_FALSE(fever->activated);
  EXPECT_TRUE(Played("shoot"));
  EXPECT_FALSE(Played("shoot_fever"));
}

TEST_F(PowerPlay, TheShotThatFillsTheGaugeStartsFeverAndTheNextTapThrowsAtOnce) {
  RemoveAnimals();
  AlmostFull();
  Tap();
  ASSERT_TRUE(fever->activated);
  EXPECT_EQ(player->mode, PlayerMode::Fever);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.5f);
  EXPECT_TRUE(Played("fever_mode"));
  EXPECT_TRUE(Played("shoot_fever"));
  // Well inside the cooldown, and still a second blade.
  ASSERT_EQ(FlyingBlades(), 1);
  Tap();
  EXPECT_EQ(FlyingBlades(), 2);

  // Every hit in fever pays three, and fever shots feed nothing.
  Seconds(0.6f);
  const int paid = PaidHits();
  ASSERT_GE(paid, 2);
  EXPECT_EQ(Stats::Instance()->Score(), 3 * paid);
  EXPECT_TRUE(fever->activated);
  EXPECT_LE(fever->currentAmount, 100.0f);
}

TEST_F(PowerPlay, InFeverAnAnimalHitChangesNothing) {
  AlmostFull();
  Tap();
  ASSERT_TRUE(fever->activated);
  Seconds(1.0f);  // the animals have floated up out of the lane
  const int held = Get<SecondChancePower>("Powerups/SecondChance")->Count();
  ASSERT_NE(AnimalInTheLane(), nullptr);
  Tap();
  Seconds(0.5f);
  ASSERT_EQ(HeardCount("preHitEvent"), 1);
  Seconds(2.0f);
  EXPECT_EQ(HeardCount("preGameOverEvent"), 0);
  EXPECT_EQ(HeardCount("secondChanceGivenEvent"), 0);
  EXPECT_EQ(Get<SecondChancePower>("Powerups/SecondChance")->Count(), held);
}

TEST_F(PowerPlay, ATreeDestroyedInFeverEndsItAtOnce) {
  RemoveAnimals();
  AlmostFull();
  Tap();
  ASSERT_TRUE(fever->activated);
  Seconds(0.5f);
  AssetDb::Get<GameEvent>("treeDestroyedEvent")->Invoke();
  EXPECT_FALSE(fever->activated);
  EXPECT_EQ(player->mode, PlayerMode::Normal);
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(fever->currentAmount, 0.0f);
}

TEST_F(PowerPlay, DoubleDamageFromItsButtonScoresTwoAndHitsTwiceAsHardForItsTime) {
  RemoveAnimals();
  auto* power = Get<DoubleDamagePower>("Powerups/DoubleDamage");
  Get<Button>("PowerHUD/PowerupButtons/DoubleDamageButton")->Click();
  ASSERT_TRUE(power->Active());
  struct Case {
    const char* when;
    float damage;
    int points;
  };
  for (const Case c : {Case{"running", 2.0f, 2}, Case{"ended", 1.0f, 1}}) {
    SCOPED_TRACE(c.when);
    if (c.damage == 1.0f) {
      Seconds(power->timeLimit);
      ASSERT_EQ(HeardCount("powerDeactivatedEvent.doubleDamage"), 1);
    }
    Trunk* trunk = BottomTrunk();
    ASSERT_NE(trunk, nullptr);
    // A fresh trunk, so the hit damages without destroying it.
    trunk->health = 5.0f;
    const int score = Stats::Instance()->Score();
    Tap();
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(trunk->health, 5.0f - c.damage);
    EXPECT_EQ(Stats::Instance()->Score(), score + c.points);
  }
}

TEST_F(PowerPlay, AHeldSecondChanceSavesTheRunOnceAndTheAnimalsMoveOn) {
  auto* chance = Get<SecondChancePower>("Powerups/SecondChance");
  chance->powerupInfo->SetCount(1);
  Animal* animal = AnimalInTheLane();
  ASSERT_NE(animal, nullptr);
  Tap();
  Seconds(0.4f);
  ASSERT_EQ(HeardCount("preHitEvent"), 1);
  for (Animal* a : AnimalsInPlay()) EXPECT_TRUE(a->freeze);
  Seconds(3.0f);  // the expression, then the count-down
  EXPECT_EQ(HeardCount("secondChanceGivenEvent"), 1);
  EXPECT_EQ(HeardCount("preGameOverEvent"), 0);
  EXPECT_EQ(chance->Count(), 0);
  for (Animal* a : AnimalsInPlay()) EXPECT_FALSE(a->freeze);

  // Spent: the next hit ends the run.
  Seconds(chance->cooldownTime);
  ASSERT_EQ(AnimalInTheLane(), animal);
  Seconds(player->shootCoolDown);
  Tap();
  Seconds(3.5f);
  EXPECT_EQ(HeardCount("preHitEvent"), 2);
  EXPECT_EQ(HeardCount("secondChanceGivenEvent"), 1);
  EXPECT_EQ(HeardCount("preGameOverEvent"), 1);
}

}  // namespace
}  // namespace tt::testing
