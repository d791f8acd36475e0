// The animals in the real scene, headless: spawned from the prefabs ring by
// ring, frozen together by a hit whose event follows the expression, released
// by a second chance, floated away by fever mode and removed on bonus levels.
#include <algorithm>
#include <cmath>
#include <map>

#include "engine/asset/asset_db.h"
#include "engine/asset/instantiate.h"
#include "engine/render/particle_system.h"
#include "game/animals/animal.h"
#include "game/animals/animal_animation.h"
#include "game/animals/animal_controller.h"
#include "game/animals/animal_data.h"
#include "game/animals/expressions_controller.h"
#include "game/animals/movement_pattern_controller.h"
#include "game/animals/poof_effect.h"
#include "game/level/difficulty_preset.h"
#include "tests/game/level/event_recorder.h"
#include "tests/scenarios/scenario.h"

namespace tt::testing {
namespace {

// Ids of the events the fixture records; HeardCount is asked about these.
const char* const kRecorded[] = {"preHitEvent", "onHitEvent", "animalSpawnedEvent"};

// Loads the real scene and takes its animal controller. The scene may already have spawned animals
// of its own, so tests call SpawnFull first to get a known set around their own pivot.
class Animals : public Scenario {
 protected:
  void SetUp() override {
    Scenario::SetUp();
    RecordEvents({std::begin(kRecorded), std::end(kRecorded)});
    LoadScene();
    Frames(1);
    controller = Get<AnimalController>("Animals");
    // A fatal failure in SetUp keeps the test body from running, so the tests can use both
    // pointers unchecked.
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->difficulty, nullptr);
  }

  // Spawns around a pivot of our own, as the tree controller does for a
  // tree, with counts so large that only the rings' capacity decides.
  void SpawnFull() {
    pivot = SceneManager::Active().CreateObject("TestPivot");
    // Equal bounds leave the random count no room to come out lower.
    controller->difficulty->minAnimalsCount = controller->difficulty->maxAnimalsCount = 100;
    // Drops what was heard while the scene loaded, so later counts start at this spawn.
    HeardEvents().clear();
    controller->UpdateAnimalsPivot(&pivot->transform());
    Frames(1);
  }
  // Gives plain pointers to the animals still alive and passes over handles that have become
  // empty. The result is a snapshot: it must not be used once the animals are removed.
  std::vector<Animal*> Used() const {
    std::vector<Animal*> out;
    for (const Handle<Animal>& h : controller->animalsUsed)
      if (h) out.push_back(h.get());
    return out;
  }
  // Fires an event asset by its id, so the listeners in the scene react as they do in play. The id
  // must name an existing event, since the result is used without a check.
  static void Raise(const std::string& id, const Payload& data) { AssetDb::Get<GameEvent>(id)->Invoke(data); }

  AnimalController* controller = nullptr;
  GameObject* pivot = nullptr;
};

TEST_F(Animals, TheRingsAreFilledOneGroupEachWithinTheirCapacity) {
  SpawnFull();
  const std::vector<Animal*> all = Used();
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(HeardCount("animalSpawnedEvent"), 1);

  // The map sorts by ring, so the loop below meets the offsets in rising order and its counter
  // also catches a skipped ring.
  std::map<int, std::vector<Animal*>> byRing;
  for (Animal* a : all) byRing[a->patternController->layerOffset].push_back(a);
  int ring = 0;
  for (const auto& [offset, group] : byRing) {
    EXPECT_EQ(offset, ring++) << "rings are used in order";
    const LayerData& layer = controller->layerController.layers[static_cast<size_t>(offset)];
    float weight = 0;
    for (size_t i = 0; i < group.size(); ++i) {
      const Animal* a = group[i];
      weight += a->Weight();
      EXPECT_EQ(a->data, group[0]->data) << "one template per group";
      EXPECT_EQ(a->patternController->pattern, group[0]->patternController->pattern);
      // Neighbours are 35 apart, giving -35, -70 and -105 for the first three. This relies on the
      // used list keeping the order of spawning.
      EXPECT_FLOAT_EQ(a->patternController->modelOffset, -35.0f * static_cast<float>(i + 1));
      const Vec3 p = a->transform().position();
      // The pivot stands at the origin, so the distance in the ground plane is the radius itself.
      EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), a->patternController->RingRadius(), 1e-3);
      EXPECT_EQ(a->gameObject().tag, "Animal");
      EXPECT_NE(a->expression.get(), nullptr);
    }
    EXPECT_LE(weight, layer.maxWeight + 1e-4f) << "ring " << offset;
    // A further animal of the group's kind would not have fitted.
    EXPECT_GT(weight + group[0]->Weight(), layer.maxWeight) << "ring " << offset;
  }
}

TEST_F(Animals, AHitFreezesEveryAnimalAndTheRunIsDecidedWithinAThirdOfASecond) {
  SpawnFull();
  std::vector<Animal*> all = Used();
  ASSERT_GE(all.size(), 2u);

  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    all[0]->OnHit();
    all[1]->OnHit();  // the second blade of the same frame is ignored
    EXPECT_EQ(HeardCount("preHitEvent"), round);
    for (Animal* a : all) {
      EXPECT_TRUE(a->freeze);
      EXPECT_EQ(a->patternController->angularSpeed, 0);
    }
    ExpressionsController* face = all[0]->expression.get();
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(face->expressions[0]->activeSelf());
    // The face shows first; the verdict (second chance or game over)
    // comes within 0.3 s of the hit, while the strike is still in mind.
    Seconds(0.1f);
    EXPECT_EQ(HeardCount("onHitEvent"), round - 1) << "not before the face has shown";
    Seconds(0.2f);
    EXPECT_EQ(HeardCount("onHitEvent"), round);

    // A second chance lets them move on; the same animal can be hit again.
    Raise("secondChanceGivenEvent", Payload::Empty());
    for (Animal* a : all) EXPECT_FALSE(a->freeze);
    const Vec3 before = all[0]->transform().position();
    Frames(30);
    EXPECT_GT(Vec3::Distance(all[0]->transform().position(), before), 1e-3);
  }
}

TEST_F(Animals, FeverModeFloatsThemUpThreeUnitsAndBackToTheExactSpot) {
  SpawnFull();
  const std::vector<Animal*> all = Used();
  std::vector<Vec3> left;
  for (Animal* a : all) left.push_back(a->transform().position());

  Raise("feverModeStateChangedEvent", Payload{Box(true)});
  Frames(50);
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_NEAR(all[i]->transform().position().y, left[i].y + 3, 1e-4);
    ParticleSystem* holy = all[i]->patternController->model->holyParticles.get();
    ASSERT_NE(holy, nullptr);
    EXPECT_TRUE(holy->isPlaying());
    // The particles stay where the animal stood and do not rise with it.
    EXPECT_NEAR(Vec3::Distance(holy->transform().position(), left[i]), 0, 1e-4);
  }
  // Two more seconds in the air give any drift along the ring time to show in the comparison after
  // landing.
  Frames(120);
  Raise("feverModeStateChangedEvent", Payload{Box(false)});
  Frames(45);
  // Compares the whole position, so the animals must not have moved on around their ring while
  // they floated.
  for (size_t i = 0; i < all.size(); ++i) EXPECT_NEAR(Vec3::Distance(all[i]->transform().position(), left[i]), 0, 1e-4);
}

// A shadow that rose with its animal made a jump read as the whole animal
// and its patch of ground lifting.
TEST_F(Animals, ShadowsStayOnTheGroundAndShrinkWhileTheirAnimalsFloatInFever) {
  SpawnFull();
  const std::vector<Animal*> all = Used();
  ASSERT_FALSE(all.empty());
  // Finds the shadow by its child name; an animal without one would break the test here.
  auto shadowOf = [](Animal* a) -> Transform& { return a->gameObject().Find("Shadow")->transform(); };
  std::vector<float> ground, size;
  // Height and size are taken before the rise, since animals may differ in both and each is
  // compared with its own values.
  for (Animal* a : all) {
    ground.push_back(shadowOf(a).position().y);
    size.push_back(shadowOf(a).localScale.x);
  }

  Raise("feverModeStateChangedEvent", Payload{Box(true)});
  Frames(50);
  for (size_t i = 0; i < all.size(); ++i) {
    const Vec3 animal = all[i]->transform().position(), shadow = shadowOf(all[i]).position();
    EXPECT_NEAR(shadow.y, ground[i], 1e-4) << "the shadow stays on the ring";
    // Sideways the shadow still follows its animal; its height alone is held.
    EXPECT_NEAR(shadow.x, animal.x, 1e-4);
    EXPECT_NEAR(shadow.z, animal.z, 1e-4);
    EXPECT_LT(shadowOf(all[i]).localScale.x, size[i] * 0.75f) << "three units up, the shadow is smaller";
  }
  Raise("feverModeStateChangedEvent", Payload{Box(false)});
  Frames(45);
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_NEAR(shadowOf(all[i]).position().y, ground[i], 1e-4);
    EXPECT_NEAR(shadowOf(all[i]).localScale.x, size[i], 1e-4) << "back on the ring, full size";
  }
}

TEST_F(Animals, ABonusLevelRemovesThemInPuffsAndLaterTreesGetNone) {
  SpawnFull();
  const size_t count = Used().size();
  ASSERT_GT(count, 0u);
  std::vector<PoofEffect*> puffs;
  SceneManager::Active().FindObjectsOfType(puffs);  // the first tree's, replaced by ours
  // Puffs from the scene's own spawn may still be playing, so the new ones are counted on top of
  // them.
  const size_t earlier = puffs.size();
  Raise("levelLoadedEvent", Payload{Box(4), Box(1), Box(true)});
  EXPECT_TRUE(Used().empty());
  puffs.clear();
  SceneManager::Active().FindObjectsOfType(puffs);
  // Each animal removed leaves exactly one puff.
  EXPECT_EQ(puffs.size(), earlier + count);

  // The counts are still set to 100 and the pivot is valid, so the bonus level alone keeps this
  // spawn empty. The event count staying at 1 shows that an empty spawn is not announced.
  controller->UpdateAnimalsPivot(&pivot->transform());
  EXPECT_TRUE(Used().empty());
  EXPECT_EQ(HeardCount("animalSpawnedEvent"), 1);
  // Long enough for the puffs to finish and remove themselves, the earlier ones included.
  Seconds(2);
  puffs.clear();
  SceneManager::Active().FindObjectsOfType(puffs);
  EXPECT_TRUE(puffs.empty());
}

}  // namespace
}  // namespace tt::testing
