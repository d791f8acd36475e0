// The first run teaches, each lesson once: on a new save the finger shows
// where to tap until the first throw, the animal hint comes when an animal
// first nears the lane and the chest hint when the chest comes within reach;
// what was shown is saved, so the next start shows none, and a save with
// progress from before never shows any.
#include "engine/asset/asset_db.h"
#include "engine/prefs/prefs.h"
#include "game/framework/game_event.h"
#include "game/animals/animal.h"
#include "game/animals/movement_pattern_controller.h"
#include "game/player/player_controller.h"
#include "game/hints/first_run_hints.h"
#include "tests/scenarios/scenario.h"

namespace tt::testing {
namespace {

class Hints : public Scenario {
 protected:
  void Begin() {
    LoadScene();
    Frames(1);
    StartPlay();
  }
  // As the tree announces it when its last ordinary trunk has gone.
  static void ChestWithinReach() { AssetDb::Get<GameEvent>("topTrunkVisibleEvent")->Invoke(Payload::Empty()); }
  static bool Showing(const char* hint) { return Object(std::string("Hints/") + hint)->activeSelf(); }
  // An animal steps into the lane in front of the thrower and stands there.
  void AnimalInTheLane() {
    std::vector<Animal*> all = AnimalsInPlay();
    ASSERT_FALSE(all.empty());
    const Vec3 thrower = Get<PlayerController>("Player")->transform().position();
    for (Animal* a : all) {
      a->patternController->StopAllRoutines();
      a->transform().SetPosition({thrower.x + 8.0f, 0.0f, 0.0f});
    }
    all[0]->transform().SetPosition({thrower.x + 0.5f, 0.0f, thrower.z + 3.0f});
    Frames(2);
  }
};

TEST_F(Hints, ANewSaveShowsEachHintOnceAndTheNextStartShowsNone) {
  Begin();
  EXPECT_TRUE(Showing("TapHint"));
  EXPECT_FALSE(Showing("AnimalHint"));
  Tap();
  EXPECT_FALSE(Showing("TapHint"));

  AnimalInTheLane();
  EXPECT_TRUE(Showing("AnimalHint"));
  Seconds(Get<FirstRunHints>("Hints")->showSeconds + 0.2f);
  EXPECT_FALSE(Showing("AnimalHint"));

  ChestWithinReach();
  EXPECT_TRUE(Showing("ChestHint"));
  Seconds(Get<FirstRunHints>("Hints")->showSeconds + 0.2f);
  EXPECT_FALSE(Showing("ChestHint"));
  EXPECT_EQ(FirstRunHints::Seen(), FirstRunHints::kAll);

  // The next start (the save kept): nothing again.
  Begin();
  EXPECT_FALSE(Showing("TapHint"));
  Tap();
  AnimalInTheLane();
  ChestWithinReach();
  EXPECT_FALSE(Showing("AnimalHint"));
  EXPECT_FALSE(Showing("ChestHint"));
}

TEST_F(Hints, AHintWaitsForPlayAndTheFingerStaysUntilAThrow) {
  LoadScene();
  Frames(30);
  EXPECT_FALSE(Showing("TapHint")) << "not on the main menu";
  StartPlay();
  Seconds(3.0f);
  EXPECT_TRUE(Showing("TapHint")) << "no throw yet";
  EXPECT_EQ(FirstRunHints::Seen() & FirstRunHints::kTap, 0);
}

TEST_F(Hints, AReturningPlayersSaveShowsNone) {
  struct Case {
    const char* key;
    int value;
  };
  for (const Case c : {Case{"LevelNumber", 3}, Case{"HighScore", 12}, Case{"LevelsCleared", 1}}) {
    SCOPED_TRACE(c.key);
    Prefs::DeleteAll();
    Prefs::SetInt(c.key, c.value);
    Begin();
    EXPECT_FALSE(Showing("TapHint"));
    Tap();
    AnimalInTheLane();
    ChestWithinReach();
    EXPECT_FALSE(Showing("AnimalHint"));
    EXPECT_FALSE(Showing("ChestHint"));
    EXPECT_EQ(FirstRunHints::Seen(), FirstRunHints::kAll);
  }
}

TEST_F(Hints, HintsNeverTakeATap) {
  Begin();
  ASSERT_TRUE(Showing("TapHint"));
  Tap(0.5f, 0.33f);  // right on the finger
  EXPECT_FALSE(Showing("TapHint")) << "the tap went through to the throw";
  EXPECT_EQ(FlyingBlades(), 1);
}

}  // namespace
}  // namespace tt::testing
