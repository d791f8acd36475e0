// The game's answers to what a player does, in the real scene: each throw,
// each tap the cooldown swallowed, each trunk hit and break, an animal struck
// and a close call are heard and felt; fever plays its loop while it runs.
// Taps go through the pointer, as a finger's do.
#include <algorithm>
#include <string>

#include "engine/audio/audio.h"
#include "engine/audio/null_audio_device.h"
#include "engine/services/haptics.h"
#include "game/animals/animal.h"
#include "game/animals/animal_controller.h"
#include "game/animals/movement_pattern_controller.h"
#include "game/audio/sound_manager.h"
#include "game/player/near_miss.h"
#include "game/player/player_controller.h"
#include "game/powerups/fever_controller.h"
#include "tests/scenarios/scenario.h"

namespace tt::testing {
namespace {

// Drives the real scene through pointer taps and checks the answers in three recorders: clips
// played, haptic pulses felt and game events heard. Each test sets up its animals, calls Forget()
// to empty the recorders, acts, lets frames or seconds pass, then asks Played(), Felt() or
// HeardCount(). Forget() must come just before the action, because the recorders accumulate and an
// older entry would satisfy a later check. The fever test differs: it fills the gauge directly and
// watches the looping source itself.
class Feedback : public Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    RecordEvents({"preHitEvent", "onHitEvent", "damagedEvent", "destroyedEvent"});
    LoadScene();
    Frames(1);
    StartPlay();
    player = Get<PlayerController>("Player");
    ASSERT_NE(player, nullptr);
    ASSERT_FALSE(player->freeze);
    // Drops what loading the scene and starting play recorded, so a test begins with empty
    // recorders.
    Forget();
  }
  static void Forget() {
    if (NullAudioDevice* rec = Audio::Recorder()) rec->ClearPlays();
    Haptics::ClearRecorded();
    HeardEvents().clear();
  }
  static bool Played(const std::string& clip) {
    // Without a recorder this returns false, so an EXPECT_FALSE(Played(...)) passes on its own;
    // the positive checks are what show that recording works.
    NullAudioDevice* rec = Audio::Recorder();
    return rec != nullptr && std::any_of(rec->Plays().begin(), rec->Plays().end(),
                                         [&](const NullAudioDevice::PlayRecord& p) { return p.clip == clip; });
  }
  static bool Felt(const std::string& pulse) {
    const auto& r = Haptics::Recorded();
    return std::find(r.begin(), r.end(), pulse) != r.end();
  }
  // Every animal stands still, well aside; the first one is returned to be
  // put where a test wants it.
  Animal* StillAnimals() {
    std::vector<Animal*> all = AnimalsInPlay();
    if (all.empty()) return nullptr;
    const Vec3 thrower = player->transform().position();
    for (Animal* a : all) {
      // The movement routines stop before the animal is placed; one still running could move it
      // off the spot again.
      a->patternController->StopAllRoutines();
      a->transform().SetPosition({thrower.x + 8.0f, 0.0f, 0.0f});
    }
    Frames(1);
    return all.front();
  }
  // The extra 0.05 s keeps the next tap clear of the cooldown's exact end, where frame rounding
  // could decide it.
  void NextThrow() { Seconds(player->shootCoolDown + 0.05f); }

  PlayerController* player = nullptr;
};

TEST_F(Feedback, AThrowIsHeardAndFeltLightly) {
  RemoveAnimals();
  Forget();
  Tap();
  EXPECT_EQ(FlyingBlades(), 1);
  EXPECT_TRUE(Played("shoot"));
  EXPECT_TRUE(Felt("light"));
}

TEST_F(Feedback, ATapLostToTheCooldownTicksAndThrowsNothing) {
  RemoveAnimals();
  Tap();
  // Forgets the first throw's "shoot", so one heard below could only come from the second tap.
  Forget();
  Tap();  // within the cooldown
  // The one blade is the first tap's, still in flight; a second throw would make it 2.
  EXPECT_EQ(FlyingBlades(), 1);
  EXPECT_TRUE(Played("cooldown_tap"));
  EXPECT_FALSE(Played("shoot"));
  NextThrow();
  Forget();
  Tap();
  EXPECT_FALSE(Played("cooldown_tap")) << "a tap after the cooldown throws, silently of ticks";
}

TEST_F(Feedback, ATrunkBreakCracksAndIsFeltHarderThanAHit) {
  RemoveAnimals();
  bool hit = false, broke = false;
  // Which throw breaks a trunk is not fixed, so each is judged by the events it raised, until both
  // outcomes have been seen or 12 throws are spent.
  for (int i = 0; i < 12 && !(hit && broke); ++i) {
    NextThrow();
    Forget();
    Tap();
    Seconds(0.4f);
    // Asked before damagedEvent, so a throw that raised both counts as a break.
    if (HeardCount("destroyedEvent") > 0) {
      broke = true;
      EXPECT_TRUE(Played("trunk_break"));
      EXPECT_FALSE(Played("hit_tree"));
      EXPECT_TRUE(Felt("medium"));
    } else if (HeardCount("damagedEvent") > 0) {
      hit = true;
      EXPECT_TRUE(Played("hit_tree"));
      EXPECT_FALSE(Played("trunk_break"));
      EXPECT_TRUE(Felt("light"));
      EXPECT_FALSE(Felt("medium"));
    }
  }
  EXPECT_TRUE(hit);
  EXPECT_TRUE(broke);
}

TEST_F(Feedback, AStruckAnimalIsHeardAndFeltAtOnceAndTheVerdictComesWithinAThirdOfASecond) {
  Animal* blocker = StillAnimals();
  ASSERT_NE(blocker, nullptr);
  const Vec3 thrower = player->transform().position();
  blocker->transform().SetPosition({thrower.x, 0.0f, thrower.z + 4.0f});
  Forget();
  Tap();
  // Steps single frames and stops at the first preHitEvent, so the sound and pulse are checked on
  // that very frame; a late answer fails.
  for (int i = 0; i < 60 && HeardCount("preHitEvent") == 0; ++i) Frames(1);
  ASSERT_EQ(HeardCount("preHitEvent"), 1);
  EXPECT_TRUE(Played("hit_animal"));
  EXPECT_TRUE(Felt("pop"));
  Seconds(0.3f);
  EXPECT_EQ(HeardCount("onHitEvent"), 1) << "the run is decided, one way or the other";
}

TEST_F(Feedback, ABladeThatPassesCloseByAnAnimalWhooshesOnce) {
  Animal* bystander = StillAnimals();
  ASSERT_NE(bystander, nullptr);
  const Vec3 thrower = player->transform().position();
  // Beside the lane: close, but clear of the blade.
  bystander->transform().SetPosition({thrower.x + 1.0f, 0.0f, thrower.z + 4.0f});
  auto* watch = Get<NearMiss>("Player");
  ASSERT_NE(watch, nullptr);
  // The bystander stands 1.0 to the side, so the test only means something while closeDistance is
  // larger.
  ASSERT_LT(1.0f, watch->closeDistance);
  Forget();
  Tap();
  Seconds(0.5f);
  EXPECT_EQ(HeardCount("preHitEvent"), 0);
  EXPECT_EQ(watch->answered, 1);
  EXPECT_TRUE(Played("near_miss"));
  EXPECT_TRUE(Felt("peek"));

  // Far from every animal: no answer.
  bystander->transform().SetPosition({thrower.x + 8.0f, 0.0f, 0.0f});
  NextThrow();
  Forget();
  Tap();
  Seconds(0.5f);
  // The count runs on across throws and Forget() leaves it alone, so still 1 means this throw
  // added none.
  EXPECT_EQ(watch->answered, 1);
  EXPECT_FALSE(Played("near_miss"));
}

TEST_F(Feedback, FeverPlaysItsLoopWhileItRunsAndStopsItAfter) {
  auto* fever = Get<FeverController>("Fever");
  ASSERT_NE(fever, nullptr);
  // No frame passes between the calls, so the gauge cannot drain while it fills.
  for (int i = 0; i < 100 && !fever->activated; ++i) fever->IncreaseGauge();
  ASSERT_TRUE(fever->activated);
  SoundManager* sound = SoundManager::Instance();
  ASSERT_FALSE(sound->loopableClips.empty());
  AudioSource* loop = sound->loopableClips[0].Source();
  EXPECT_TRUE(loop->isPlaying());
  Seconds(1.0f);
  EXPECT_TRUE(loop->isPlaying());
  // modeTime is scaled time and fever runs at 1.5, so a modeTime of 6 would last 4 real seconds.
  // With the second already waited, this leaves 2 s spare for the fade.
  Seconds(fever->modeTime / 1.5f + 1.0f);  // fever over, the loop faded out
  EXPECT_FALSE(fever->activated);
  EXPECT_FALSE(loop->isPlaying());
}

}  // namespace
}  // namespace tt::testing
