// The built-in player in the real scene, headless: it presses play and clears
// trees without touching an animal, and it holds its throw while an animal blocks the lane.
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

const char* const kRecorded[] = {"tapEvent", "preHitEvent", "treeDestroyedEvent", "levelLoadedEvent",
                                 "preLevelCompleteEvent"};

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
};

TEST_F(AutoPlay, PressesPlayAndClearsEveryTreeOfLevelOneWithoutHittingAnAnimal) {
  // The skills a player may be given: all clear level 1, the trees that come
  // in after the first included (a tree moving in carries its animals along,
  // which must not read as a burst of speed).
  for (const float skill : {AutoPlayer::kDefaultSkill, 1.0f}) {
    SCOPED_TRACE(skill);
    // Each skill starts from a fresh save: level 1, nothing reloading.
    Prefs::DeleteAll();
    Random::InitState(1);
    LoadScene();
    HeardEvents().clear();
    AutoPlayer autoplay(skill, 1);
    for (int s = 0; s < 120 && HeardCount("preLevelCompleteEvent") == 0; ++s) Play(autoplay, 1.0f);
    EXPECT_EQ(HeardCount("levelLoadedEvent"), 1);  // it pressed play
    EXPECT_GE(autoplay.Presses(), 1);
    EXPECT_EQ(HeardCount("preLevelCompleteEvent"), 1);
    EXPECT_GE(HeardCount("treeDestroyedEvent"), 2);
    EXPECT_EQ(HeardCount("preHitEvent"), 0);
    EXPECT_GT(autoplay.Throws(), 5);
    // Every throw went through the pointer: each one raised a tap.
    EXPECT_EQ(HeardCount("tapEvent"), autoplay.Throws());
  }
}

TEST_F(AutoPlay, HoldsItsThrowWhileAnAnimalStandsInTheLane) {
  LoadScene();
  AutoPlayer autoplay(1.0f, 3);
  Play(autoplay, 3.0f);  // play starts and the first tree settles
  auto* player = Get<PlayerController>("Player");
  ASSERT_FALSE(player->freeze);
  auto& animals = Get<AnimalController>("Animals")->animalsUsed;
  ASSERT_FALSE(animals.empty());
  // Every animal stands still, one of them right in front of the thrower.
  for (const Handle<Animal>& h : animals) h->patternController->StopAllRoutines();
  Animal* blocker = animals.front().get();
  // Stepped into the lane when no blade is on its way, so none can hit it.
  auto* blades = Get<ProjectilePool>("Blades");
  auto flying = [&] {
    return std::any_of(blades->GetList().begin(), blades->GetList().end(),
                       [](const Handle<Projectile>& h) { return h && h->gameObject().activeSelf(); });
  };
  for (int i = 0; i < 120 && flying(); ++i) PlayFrame(autoplay);
  ASSERT_FALSE(flying());
  blocker->transform().SetPosition({player->transform().position().x, 0.0f, -2.5f});
  HeardEvents().clear();
  const long before = autoplay.Throws();
  Play(autoplay, 2.0f);
  EXPECT_EQ(autoplay.Throws(), before);
  EXPECT_EQ(HeardCount("preHitEvent"), 0);
  // Out of the way: throwing resumes.
  blocker->transform().SetPosition({player->transform().position().x + 6.0f, 0.0f, 0.0f});
  Play(autoplay, 1.0f);
  EXPECT_GT(autoplay.Throws(), before);
}

}  // namespace
}  // namespace tt::testing
