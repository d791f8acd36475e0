// The built-in player in the real scene, headless: it presses play and clears
// trees without touching an animal, holds its throw while an animal blocks the
// lane (until its patience runs out), sees nothing behind the stack, taps again
// after a tap the cooldown swallowed and uses a held power-up on a boss tree.
#include "app/auto_player.h"

#include <algorithm>

#include "game/animals/animal.h"
#include "game/animals/animal_controller.h"
#include "game/animals/movement_pattern_controller.h"
#include "game/player/player_controller.h"
#include "game/player/projectile_pool.h"
#include "tests/scenarios/scenario.h"

namespace tt::testing {
namespace {

const char* const kRecorded[] = {"tapEvent",
                                 "preHitEvent",
                                 "gameOverEvent",
                                 "treeDestroyedEvent",
                                 "levelLoadedEvent",
                                 "preLevelCompleteEvent",
                                 "powerActivatedEvent.slowAnimals",
                                 "powerActivatedEvent.doubleDamage"};

class AutoPlay : public Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    RecordEvents({std::begin(kRecorded), std::end(kRecorded)});
  }
  void Play(AutoPlayer& autoplay, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) PlayFrame(autoplay);
  }
  void PlayFrame(AutoPlayer& autoplay) {
    autoplay.BeforeFrame();
    Frames(1);
  }
  // Play under way, every animal standing still; the one returned in the
  // lane when `inLane`, else all of them well aside.
  Animal* StillAnimals(AutoPlayer& autoplay) {
    Play(autoplay, 3.0f);  // play starts and the first tree settles
    auto& animals = Get<AnimalController>("Animals")->animalsUsed;
    EXPECT_FALSE(animals.empty());
    if (animals.empty()) return nullptr;
    for (const Handle<Animal>& h : animals) h->patternController->StopAllRoutines();
    // Moved only when no blade is on its way, so none can hit it.
    auto* blades = Get<ProjectilePool>("Blades");
    auto flying = [&] {
      return std::any_of(blades->GetList().begin(), blades->GetList().end(),
                         [](const Handle<Projectile>& h) { return h && h->gameObject().activeSelf(); });
    };
    for (int i = 0; i < 120 && flying(); ++i) PlayFrame(autoplay);
    EXPECT_FALSE(flying());
    const Vec3 thrower = Get<PlayerController>("Player")->transform().position();
    for (const Handle<Animal>& h : animals) h->transform().SetPosition({thrower.x + 6.0f, 0.0f, 0.0f});
    return animals.front().get();
  }
};

TEST_F(AutoPlay, PressesPlayAndClearsEveryTreeOfLevelOne) {
  // Level 1 is for everyone: the perfect player clears it on every seed
  // tried and untouched on nearly all (its patience is a person's: after a
  // few seconds of waiting it asks for less room), the default one (human:
  // impatient now and then) on most, the trees that come in after the first
  // included (a tree moving in carries its animals along, which must not
  // read as a burst of speed).
  struct Case {
    float skill;
    int untouchedAtLeast;  // of the seeds, runs with no animal hit
    int clearedAtLeast;    // of the seeds, runs that cleared the level
  };
  for (const Case c : {Case{1.0f, 3, 4}, Case{AutoPlayer::kDefaultSkill, 2, 3}}) {
    SCOPED_TRACE(c.skill);
    int untouched = 0, cleared = 0;
    for (uint32_t seed = 1; seed <= 4; ++seed) {
      SCOPED_TRACE(seed);
      // Each run starts from a fresh save: level 1, nothing reloading.
      Prefs::DeleteAll();
      Random::InitState(seed);
      LoadScene();
      HeardEvents().clear();
      AutoPlayer autoplay(c.skill, seed);
      for (int s = 0; s < 120 && HeardCount("preLevelCompleteEvent") == 0 && HeardCount("gameOverEvent") == 0; ++s)
        Play(autoplay, 1.0f);
      EXPECT_EQ(HeardCount("levelLoadedEvent"), 1);  // it pressed play
      EXPECT_GE(autoplay.Presses(), 1);
      EXPECT_GT(autoplay.Throws(), 5);
      // Every throw went through the pointer: each one raised a tap.
      EXPECT_EQ(HeardCount("tapEvent"), autoplay.Throws());
      cleared += HeardCount("preLevelCompleteEvent");
      if (HeardCount("preHitEvent") == 0) {
        ++untouched;
        EXPECT_EQ(HeardCount("preLevelCompleteEvent"), 1);
        EXPECT_GE(HeardCount("treeDestroyedEvent"), 2);
      }
    }
    EXPECT_GE(untouched, c.untouchedAtLeast);
    EXPECT_GE(cleared, c.clearedAtLeast);
  }
}

TEST_F(AutoPlay, HoldsItsThrowWhileAnAnimalStandsInTheLaneUntilItsPatienceRunsOut) {
  LoadScene();
  AutoPlayer autoplay(1.0f, 3);
  Animal* blocker = StillAnimals(autoplay);
  ASSERT_NE(blocker, nullptr);
  const Vec3 thrower = Get<PlayerController>("Player")->transform().position();
  blocker->transform().SetPosition({thrower.x, 0.0f, -2.5f});
  HeardEvents().clear();
  const long before = autoplay.Throws();
  // Short of its patience it holds the throw (it may have waited a little
  // already, for the animals to settle).
  Play(autoplay, autoplay.skill().giveUpAfter - 4.0f);
  EXPECT_EQ(autoplay.Throws(), before);
  EXPECT_EQ(HeardCount("preHitEvent"), 0);
  // Then it throws anyway, as a person would, into the animal.
  Play(autoplay, 5.0f);
  EXPECT_GT(autoplay.Throws(), before);
  EXPECT_EQ(HeardCount("preHitEvent"), 1);
}

TEST_F(AutoPlay, ThrowsResumeOnceTheLaneIsClear) {
  LoadScene();
  AutoPlayer autoplay(1.0f, 3);
  Animal* blocker = StillAnimals(autoplay);
  ASSERT_NE(blocker, nullptr);
  const Vec3 thrower = Get<PlayerController>("Player")->transform().position();
  blocker->transform().SetPosition({thrower.x, 0.0f, -2.5f});
  const long before = autoplay.Throws();
  Play(autoplay, 1.0f);
  EXPECT_EQ(autoplay.Throws(), before);
  blocker->transform().SetPosition({thrower.x + 6.0f, 0.0f, 0.0f});
  Play(autoplay, 1.0f);
  EXPECT_GT(autoplay.Throws(), before);
}

TEST_F(AutoPlay, DoesNotWaitForAnAnimalItNeverSawBehindTheStack) {
  // An animal that stands behind the trunks from the start is hidden from
  // the thrower; the trunks take the blades, so it throws on.
  LoadScene();
  AutoPlayer autoplay(1.0f, 3);
  Play(autoplay, 3.0f);
  auto& animals = Get<AnimalController>("Animals")->animalsUsed;
  ASSERT_FALSE(animals.empty());
  const Vec3 centre = Get<AnimalController>("Animals")->center->position();
  const Vec3 thrower = Get<PlayerController>("Player")->transform().position();
  // Far side of the tree, on the line from the thrower through its axis.
  const Vec3 away = (Vec3{centre.x - thrower.x, 0.0f, centre.z - thrower.z}).Normalized();
  for (const Handle<Animal>& h : animals) h->patternController->StopAllRoutines();
  for (size_t i = 0; i < animals.size(); ++i)
    animals[i]->transform().SetPosition(i == 0 ? Vec3{centre.x + away.x * 2.5f, 0.0f, centre.z + away.z * 2.5f}
                                               : Vec3{thrower.x + 6.0f, 0.0f, 0.0f});
  AutoPlayer fresh(1.0f, 3);  // one that has not seen it go there
  const long before = fresh.Throws();
  Play(fresh, 1.5f);
  EXPECT_GT(fresh.Throws(), before);
}

TEST_F(AutoPlay, TapsAgainAtOnceWhenTheCooldownSwallowedATap) {
  LoadScene();
  AutoPlayer autoplay(1.0f, 3);
  ASSERT_NE(StillAnimals(autoplay), nullptr);
  auto* player = Get<PlayerController>("Player");
  // For a second every tap finds the cooldown running, as if it had just
  // thrown; a player who notices taps again, without waiting a whole
  // cooldown each time.
  HeardEvents().clear();
  for (int i = 0; i < 60; ++i) {
    autoplay.BeforeFrame();
    player->timeElapsed = 0.05f;
    Frames(1);
  }
  const float cooldowns = 1.0f / player->shootCoolDown;
  EXPECT_GT(HeardCount("tapEvent"), 2.0f * cooldowns);
}

TEST_F(AutoPlay, UsesAHeldPowerUpOnTheBossTree) {
  LoadScene();
  AutoPlayer autoplay(1.0f, 1);
  for (int s = 0; s < 120 && HeardCount("preLevelCompleteEvent") == 0; ++s) Play(autoplay, 1.0f);
  ASSERT_EQ(HeardCount("preLevelCompleteEvent"), 1);
  EXPECT_GE(HeardCount("powerActivatedEvent.slowAnimals") + HeardCount("powerActivatedEvent.doubleDamage"), 1);
}

}  // namespace
}  // namespace tt::testing
