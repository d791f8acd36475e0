// How the animals of the real prefabs look alive in play, headless: legs that
// step while they walk, eyes that blink each on its own clock, a squash when
// a hop lands, the hurt pose a blade's strike brings and a second chance
// ends, and the balloon that carries them in fever.
#include <algorithm>
#include <set>

#include "engine/asset/asset_db.h"
#include "engine/asset/instantiate.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/animals/animal.h"
#include "game/animals/animal_animation.h"
#include "game/animals/animal_body.h"
#include "game/animals/animal_controller.h"
#include "game/animals/movement_pattern_controller.h"
#include "game/framework/game_event.h"
#include "game/framework/movement_pattern.h"
#include "game/player/player_controller.h"
#include "game/powerups/powerup_info.h"
#include "game/powerups/powerups.h"
#include "tests/game/level/event_recorder.h"
#include "tests/scenarios/scenario.h"

namespace tt::testing {
namespace {

// Loads the real scene, puts animals in play and reads their look from named parts under each
// animal's Model/Rig while frames are stepped by hand. The fixture records events and finds the
// controller and the player, then a test starts play before it spawns animals or moves one into
// the lane. Three tests spawn two of every kind and sample or check the whole group. The two
// strike tests share one helper, which throws a blade and checks the hurt pose, and differ in how
// many second chances they hand it.
const char* const kRecorded[] = {"preHitEvent", "onHitEvent", "secondChanceGivenEvent", "preGameOverEvent"};

class AnimalLife : public Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    RecordEvents({std::begin(kRecorded), std::end(kRecorded)});
    LoadScene();
    Frames(1);
    controller = Get<AnimalController>("Animals");
    player = Get<PlayerController>("Player");
    // A fatal failure in SetUp keeps the test body from running, so the tests can use both
    // pointers without checking them again.
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(player, nullptr);
  }

  // Two of every kind, a kind to a ring, walking the steady circle, in the
  // controller's care as a tree's animals are.
  void SpawnEveryKind() {
    controller->DisableAlreadyUsedAnimals();
    auto* walk = AssetDb::Get<MovementPattern>("patternSteadyCircle");
    // This leaves only the helper, not the test that called it, which goes on with nothing newly
    // spawned.
    ASSERT_NE(walk, nullptr);
    int ring = 0;
    // Rings count from 0 and placements from 1: three kinds fill rings 0, 1 and 2 with two animals
    // each, six in all.
    for (const Handle<Animal>& kind : controller->animals) {
      for (int placement = 1; placement <= 2; ++placement) {
        Animal* a = Instantiate(kind.get());
        a->Init();
        a->patternController->pattern = walk;
        a->UpdateOffset(ring, controller->center.get(), placement);
        controller->animalsUsed.push_back(Handle<Animal>(a));
      }
      ++ring;
    }
    Frames(1);
  }
  // The path is relative to the rig, and an empty one stands for the rig itself. Callers use the
  // result straight away, so the part has to exist in the prefab of every kind.
  static GameObject* Part(Animal* a, const char* path) { return a->gameObject().Find(std::string("Model/Rig/") + path); }
  static AnimalBody* BodyOf(Animal* a) { return Part(a, "")->GetComponent<AnimalBody>(); }
  // One animal stood still in the lane between the thrower and the tree.
  Animal* AnimalInTheLane() {
    const auto animals = AnimalsInPlay();
    if (animals.empty()) return nullptr;
    Animal* animal = animals.front();
    // The movement routines stop before the animal is placed, since a running one could carry it
    // out of the lane again.
    animal->patternController->StopAllRoutines();
    animal->transform().SetPosition({player->transform().position().x, 0.0f, -3.2f});
    return animal;
  }

  // The number passed is how many second chances the player holds when the blade strikes. gtest's
  // ASSERT macros need a void function, so this one uses EXPECT and returns null when it can't go
  // on; callers must assert on the result.
  Animal* StrikeOneInTheLane(int chances);

  AnimalController* controller = nullptr;
  PlayerController* player = nullptr;
};

TEST_F(AnimalLife, WalkingAnimalsStepTheirLegsAndEachBlinksOnItsOwnClock) {
  StartPlay();
  SpawnEveryKind();
  const std::vector<Animal*> all = AnimalsInPlay();
  ASSERT_GE(all.size(), 4u);
  std::set<const AnimalData*> kinds;
  // The lows start very high and the highs very low, so the first frame's pose replaces both. Eyes
  // start at 1, open, and can only go down from there.
  std::vector<float> legLow(all.size(), 1e9f), legHigh(all.size(), -1e9f), eyesLeast(all.size(), 1);
  std::vector<int> firstBlink(all.size(), -1);
  for (int frame = 0; frame < 6 * 60; ++frame) {
    Frames(1);
    for (size_t i = 0; i < all.size(); ++i) {
      const Transform& leg = Part(all[i], "LegA")->transform();
      // A step both swings the leg and lifts the foot; either shows it.
      const float pose = leg.localPosition.y + leg.localRotation.x;
      legLow[i] = std::min(legLow[i], pose);
      legHigh[i] = std::max(legHigh[i], pose);
      const float open = Part(all[i], "Eyes")->transform().localScale.y;
      eyesLeast[i] = std::min(eyesLeast[i], open);
      // Only the first blink's frame is kept; -1 means none has been seen yet.
      if (firstBlink[i] < 0 && BodyOf(all[i])->Blinking()) firstBlink[i] = frame;
    }
  }
  std::set<int> blinkFrames;
  for (size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(all[i]->gameObject().name);
    kinds.insert(all[i]->data);
    // The rotation part is a quaternion component, not degrees. A leg swinging from -1.2 to 1.2
    // degrees about x changes it by about 0.021, just enough to pass without any lift.
    EXPECT_GT(legHigh[i] - legLow[i], 0.02f) << "the legs step as it walks";
    EXPECT_LT(eyesLeast[i], 0.3f) << "it blinked";
    blinkFrames.insert(firstBlink[i]);
  }
  EXPECT_EQ(kinds.size(), 3u) << "chick, fox and bear all took part";
  // With six animals this asks for at least four different frames, so a chance pair blinking
  // together does not fail the test.
  EXPECT_GT(blinkFrames.size(), all.size() / 2) << "they do not blink together";
}

TEST_F(AnimalLife, AHopStretchesOnTakeOffAndSquashesOnLanding) {
  StartPlay();
  SpawnEveryKind();
  auto* hopping = AssetDb::Get<MovementPattern>("patternHopping");
  ASSERT_NE(hopping, nullptr);
  const std::vector<Animal*> all = AnimalsInPlay();
  for (Animal* a : all) {
    a->patternController->pattern = hopping;
    // The animals were spawned on the steady circle, so the hopping pattern has to be in place
    // before Move is called.
    a->patternController->Move();
  }
  std::vector<float> most(all.size(), 0), least(all.size(), 0);
  for (int frame = 0; frame < 3 * 60; ++frame) {
    Frames(1);
    for (size_t i = 0; i < all.size(); ++i) {
      // Zero is the rest height: a scale of 1.08 counts as a stretch of 0.08, one of 0.85 as a
      // squash of -0.15.
      const float height = Part(all[i], "")->transform().localScale.y - 1.0f;
      most[i] = std::max(most[i], height);
      least[i] = std::min(least[i], height);
    }
  }
  for (size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(all[i]->gameObject().name);
    EXPECT_GT(most[i], 0.06f) << "stretched as it leaves the ground";
    EXPECT_LT(least[i], -0.1f) << "squashed as it lands";
  }
}

// The struck animal turns its crossed-out eyes to the thrower, rocks back
// with stars round its head, and stays dazed while the ring is frozen.
Animal* AnimalLife::StrikeOneInTheLane(int chances) {
  auto* chance = Get<SecondChancePower>("Powerups/SecondChance");
  EXPECT_NE(chance, nullptr);
  if (chance == nullptr) return nullptr;
  StartPlay();
  chance->powerupInfo->SetCount(chances);
  // Whatever was heard while loading and starting play is dropped, so the counts below belong to
  // this one throw.
  HeardEvents().clear();
  Animal* struck = AnimalInTheLane();
  EXPECT_NE(struck, nullptr);
  if (struck == nullptr) return nullptr;
  for (Animal* a : AnimalsInPlay()) EXPECT_FALSE(BodyOf(a)->Hurt());
  Tap();
  // Long enough for the blade's flight and for the short delay between preHitEvent and onHitEvent.
  Seconds(0.4f);
  EXPECT_EQ(HeardCount("preHitEvent"), 1);
  EXPECT_EQ(HeardCount("onHitEvent"), 1) << "the verdict does not wait for the pose";

  EXPECT_TRUE(BodyOf(struck)->Hurt());
  EXPECT_TRUE(Part(struck, "HurtEyes")->activeSelf());
  EXPECT_FALSE(Part(struck, "Eyes")->activeSelf());
  EXPECT_TRUE(Part(struck, "Dizzy")->activeSelf());
  Vec3 toCamera = Camera::main()->transform().position() - struck->transform().position();
  toCamera.y = 0;
  Vec3 facing = Part(struck, "")->transform().forward();
  facing.y = 0;
  // Height was taken out of both vectors, so only the heading counts, to within about 26 degrees.
  // The backward tilt is measured on its own below.
  EXPECT_GT(Vec3::Dot(facing.Normalized(), toCamera.Normalized()), 0.9f) << "its face is turned to the thrower";
  EXPECT_GT(Vec3::Angle(Part(struck, "")->transform().up(), Vec3::Up()), 5.0f) << "knocked back";
  for (Animal* a : AnimalsInPlay()) {
    if (a == struck) continue;
    EXPECT_FALSE(BodyOf(a)->Hurt()) << "only the struck one";
  }
  return struck;
}

TEST_F(AnimalLife, AStruckAnimalLooksHurtUntilASecondChanceLetsTheAnimalsGo) {
  Animal* struck = StrikeOneInTheLane(1);
  ASSERT_NE(struck, nullptr);
  Seconds(3.0f);
  // Asserted before the pose is read, because the animal is expected to look hurt until this event
  // comes.
  ASSERT_EQ(HeardCount("secondChanceGivenEvent"), 1);
  EXPECT_FALSE(BodyOf(struck)->Hurt());
  EXPECT_FALSE(Part(struck, "HurtEyes")->activeSelf());
  EXPECT_TRUE(Part(struck, "Eyes")->activeSelf());
  EXPECT_FALSE(Part(struck, "Dizzy")->activeSelf());
}

TEST_F(AnimalLife, AStruckAnimalStaysDazedBehindTheGameOverCard) {
  Animal* struck = StrikeOneInTheLane(0);
  ASSERT_NE(struck, nullptr);
  Seconds(3.0f);
  ASSERT_EQ(HeardCount("preGameOverEvent"), 1);
  EXPECT_TRUE(BodyOf(struck)->Hurt());
  for (Animal* a : AnimalsInPlay()) {
    if (a == struck) continue;
    // Legs caught in mid-step would be swung apart; within one degree of each other, they are at
    // rest.
    EXPECT_NEAR(Quat::Angle(Part(a, "LegA")->transform().localRotation, Part(a, "LegB")->transform().localRotation), 0,
                1.0f)
        << a->gameObject().name << ": frozen, it stands on both legs";
  }
}

TEST_F(AnimalLife, InFeverTheyFloatOnABalloonThatGoesWhenTheyLand) {
  StartPlay();
  SpawnEveryKind();
  const std::vector<Animal*> all = AnimalsInPlay();
  auto balloonOf = [](Animal* a) { return a->gameObject().Find("Model/Balloon"); };
  for (Animal* a : all) EXPECT_FALSE(balloonOf(a)->activeSelf());
  AssetDb::Get<GameEvent>("feverModeStateChangedEvent")->Invoke(Payload{Box(true)});
  Seconds(0.8f);
  for (Animal* a : all) {
    ASSERT_TRUE(balloonOf(a)->activeSelf()) << a->gameObject().name;
    // By now the balloon has to be full size as well as active, within 0.05 of scale 1.
    EXPECT_NEAR(balloonOf(a)->transform().localScale.y, 1, 0.05f);
  }
  AssetDb::Get<GameEvent>("feverModeStateChangedEvent")->Invoke(Payload{Box(false)});
  Seconds(1.2f);
  for (Animal* a : all) {
    // Landing is checked first, since the balloon should go only once its animal is down.
    EXPECT_FALSE(a->patternController->model->Floating());
    EXPECT_FALSE(balloonOf(a)->activeSelf()) << a->gameObject().name << ": gone once it has landed";
  }
}

}  // namespace
}  // namespace tt::testing
