// Spawning on the rings of a tree from templates built in code: capacity
// and ring order, the choice of templates by kind, the removal with puffs,
// bonus levels, and the global states forwarded to every animal.
#include "game/animals/animal_controller.h"

#include <map>

#include "engine/asset/instantiate.h"
#include "game/animals/poof_effect.h"
#include "game/framework/game_event.h"
#include "game/level/difficulty_preset.h"
#include "tests/game/animals/animal_rig.h"
#include "tests/game/level/event_recorder.h"

namespace tt::testing {
namespace {

// Gives a controller a preset, a puff template and an event to announce spawns on. A test adds
// templates and rings, calls UpdateAnimalsPivot as the arrival of a tree would, and then looks at
// animalsUsed, the puffs and the recorder.
class AnimalControllerTest : public AnimalRig {
 protected:
  void SetUp() override {
    AnimalRig::SetUp();
    Registry::Add<EventRecorder>();
    spawned_ = std::make_unique<GameEvent>();
    recorder = Record(Scene().CreateObject("Recorder"), spawned_.get(), "spawned");

    // The puff template is built among the templates, not in the scene, so Puffs does not count
    // it.
    GameObject* poof = Templates().CreateObject("Poof");
    poof->AddComponent<PoofEffect>();
    poofTemplate = poof->AddComponent<ParticleSystem>();

    controller = Scene().CreateObject("Animals")->AddComponent<AnimalController>();
    controller->poofParticle = Handle<ParticleSystem>(poofTemplate);
    // The controller gets a plain pointer; the fixture owns the event and keeps it alive for the
    // whole test.
    controller->animalSpawnedEvent = spawned_.get();

    preset.maxLayer = 1;
    preset.layersRange = {{1, 1}};
    preset.patterns = {Lap(0.2f), Lap(0.3f), Lap(0.4f)};
    preset.Init();
    // Group sizes are drawn in [1, count): a large count lets the rings'
    // capacity decide every group.
    preset.minAnimalsCount = preset.maxAnimalsCount = 100;
    // The preset is handed over as the event would carry it, boxed as a pointer to its base
    // DataAsset.
    controller->OnDifficultyUpdate(Payload{Box(static_cast<DataAsset*>(&preset))});
  }

  // Templates are tried in the order they were added, so the order of these calls matters to tests
  // with several of one kind.
  Animal* Template(const std::string& name, float weight, Layer kind) {
    Animal* t = Build(name, Data(weight, kind), true).animal;
    controller->animals.push_back(Handle<Animal>(t));
    return t;
  }
  // Replaces all the rings; the position in the list becomes the ring's number. A capacity is in
  // units of animal weight, so a ring of 1.5 holds three animals of 0.5.
  void Layers(std::vector<float> capacities) {
    controller->layerController.layers.clear();
    for (size_t i = 0; i < capacities.size(); ++i)
      controller->layerController.layers.push_back({static_cast<int>(i), capacities[i]});
  }
  std::vector<Animal*> Used() const {
    std::vector<Animal*> out;
    // A handle turns false once its animal is destroyed, so this lists only the living ones.
    for (const Handle<Animal>& h : controller->animalsUsed)
      if (h) out.push_back(h.get());
    return out;
  }
  int Puffs() const {
    std::vector<PoofEffect*> puffs;
    Scene().FindObjectsOfType(puffs);
    return static_cast<int>(puffs.size());
  }

  // The controller works from this very object, so a test can change it after SetUp and the next
  // spawn follows the change.
  DifficultyPreset preset;
  AnimalController* controller = nullptr;
  ParticleSystem* poofTemplate = nullptr;
  EventRecorder* recorder = nullptr;

 private:
  std::unique_ptr<GameEvent> spawned_;
};

// With weight 0.5 the capacities 1.0, 1.5 and 2.0 give groups of 2, 3 and 4. Members of a group
// share one pattern and trail each other by 35: -35, -70, -105 and so on.
TEST_F(AnimalControllerTest, RingsAreFilledInOrderOneGroupEachUpToTheirCapacity) {
  Template("Chick", 0.5f, Layer::Single);
  Layers({1.0f, 1.5f, 2.0f});
  controller->UpdateAnimalsPivot(&pivot->transform());

  std::map<int, std::vector<Animal*>> byRing;
  for (Animal* a : Used()) byRing[a->patternController->layerOffset].push_back(a);
  ASSERT_EQ(byRing.size(), 3u);
  EXPECT_EQ(byRing[0].size(), 2u);
  EXPECT_EQ(byRing[1].size(), 3u);
  EXPECT_EQ(byRing[2].size(), 4u);
  for (auto& [ring, group] : byRing) {
    for (size_t i = 0; i < group.size(); ++i) {
      EXPECT_EQ(group[i]->patternController->pattern, group[0]->patternController->pattern) << ring;
      EXPECT_FLOAT_EQ(group[i]->patternController->modelOffset, -35.0f * static_cast<float>(i + 1)) << ring;
      EXPECT_EQ(group[i]->center.get(), &pivot->transform());
    }
    // The weight counted while filling a ring is back at 0 once its group is done, ready for the
    // next tree.
    EXPECT_EQ(controller->layerController.layers[static_cast<size_t>(ring)].currentWeight, 0) << "closed";
  }
  // Successive groups take successive patterns of the preset's cycle.
  EXPECT_NE(byRing[0][0]->patternController->pattern, byRing[1][0]->patternController->pattern);
  // One announcement for the whole spawn, not one per ring or animal.
  EXPECT_EQ(recorder->heard.size(), 1u);
}

// FoxA is listed once although Double comes up for two limits, and the second template of each
// kind is passed over. Ring 0 takes FoxA, 1.5 / 0.75 = 2 animals; rings 1 and 2 take ChickA, 1.5 /
// 0.5 = 3 each, as the last choice also serves the ring left over.
TEST_F(AnimalControllerTest, TheFirstTemplateOfEachDrawnKindIsUsedInChoiceOrder) {
  Animal* single = Template("ChickA", 0.5f, Layer::Single);
  Animal* firstDouble = Template("FoxA", 0.75f, Layer::Double);
  Template("FoxB", 0.75f, Layer::Double);
  Template("ChickB", 0.5f, Layer::Single);
  // Draws: Double for the limits 3 and 2, then Single for the limit 1.
  preset.maxLayer = 3;
  preset.layersRange = {{2, 1}, {1, 0}};
  Layers({1.5f, 1.5f, 1.5f});
  controller->UpdateAnimalsPivot(&pivot->transform());

  ASSERT_EQ(controller->selectedPrefabs.size(), 2u);
  EXPECT_EQ(controller->selectedPrefabs[0].get(), firstDouble);
  EXPECT_EQ(controller->selectedPrefabs[1].get(), single);
  for (Animal* a : Used())
    EXPECT_EQ(a->data, a->patternController->layerOffset == 0 ? firstDouble->data : single->data);
  EXPECT_EQ(Used().size(), 2u + 3u + 3u);
}

TEST_F(AnimalControllerTest, AKindWithoutTemplateOrAMissingPresetSpawnsNothingButIsStillAnnounced) {
  Template("Chick", 0.5f, Layer::Single);
  Layers({1.0f});
  preset.layersRange = {{3, 1}};  // Triple, and no such template
  controller->UpdateAnimalsPivot(&pivot->transform());
  EXPECT_TRUE(Used().empty());
  EXPECT_EQ(recorder->heard.size(), 1u);

  controller->difficulty = nullptr;
  controller->UpdateAnimalsPivot(&pivot->transform());
  EXPECT_TRUE(Used().empty());
  EXPECT_EQ(recorder->heard.size(), 2u);
}

TEST_F(AnimalControllerTest, TheNextTreeRemovesTheAnimalsWithAPuffEach) {
  Template("Chick", 0.5f, Layer::Single);
  Layers({1.0f});
  controller->UpdateAnimalsPivot(&pivot->transform());
  // A copy of the handles, since the controller replaces its own list when the next tree comes.
  std::vector<Handle<Animal>> first = controller->animalsUsed;
  ASSERT_EQ(first.size(), 2u);
  // Taken by value now, because the animal is gone by the time the puff's place is checked.
  const Vec3 spot = first[0]->transform().position();
  Scene::Destroy(&first[1]->gameObject());  // already gone: skipped

  GameObject* next = Scene().CreateObject("NextPivot");
  next->transform().SetPosition({0, 0, 70});
  controller->UpdateAnimalsPivot(&next->transform());
  EXPECT_FALSE(first[0]);
  std::vector<PoofEffect*> puffs;
  Scene().FindObjectsOfType(puffs);
  // Two animals were spawned but one was already destroyed, so there is one puff.
  ASSERT_EQ(puffs.size(), 1u);
  EXPECT_EQ(puffs[0]->transform().position(), spot);
  ASSERT_EQ(Used().size(), 2u);
  // Animals stand around the pivot and not on it, so z may differ from the pivot's 70 by up to
  // about 3.
  EXPECT_NEAR(Used()[0]->transform().position().z, 70, 3.01f);

  // 1.6 x 60 is 96 frames, or 1.6 seconds at 60 frames a second.
  Frames(static_cast<int>(1.6f * 60));  // puffs clear themselves away
  EXPECT_EQ(Puffs(), 0);
}

TEST_F(AnimalControllerTest, ABonusLevelRemovesTheMenuAnimalsAndSpawnsNoMore) {
  Template("Chick", 0.5f, Layer::Single);
  Layers({1.0f, 1.0f});
  controller->UpdateAnimalsPivot(&pivot->transform());
  ASSERT_EQ(Used().size(), 4u);

  // The third value, true, is what marks the level as a bonus level.
  controller->OnLevelLoaded(Payload{Box(1), Box(1), Box(true)});
  EXPECT_TRUE(Used().empty());
  EXPECT_EQ(Puffs(), 4);
  controller->UpdateAnimalsPivot(&pivot->transform());
  EXPECT_TRUE(Used().empty());
  // Still the one announcement from the menu's spawn: on a bonus level the call is not announced,
  // unlike a spawn that merely finds no template.
  EXPECT_EQ(recorder->heard.size(), 1u);
}

TEST_F(AnimalControllerTest, GlobalStatesReachEveryAnimal) {
  Template("Chick", 0.5f, Layer::Single);
  Layers({1.0f, 1.5f});
  controller->UpdateAnimalsPivot(&pivot->transform());
  // These plain pointers stay good through the test because no later call here removes or respawns
  // animals.
  const std::vector<Animal*> all = Used();
  ASSERT_EQ(all.size(), 5u);
  auto each = [&](auto check) {
    for (Animal* a : all) check(*a, *a->patternController);
  };

  controller->OnAnimalHitPre(Payload::Empty());
  each([](Animal& a, MovementPatternController& m) {
    EXPECT_TRUE(a.freeze);
    EXPECT_EQ(m.angularSpeed, 0);
  });
  controller->OnSecondChanceGiven(Payload::Empty());
  each([](Animal& a, MovementPatternController& m) {
    EXPECT_FALSE(a.freeze);
    EXPECT_EQ(m.angularSpeed, m.pattern->speed);
  });
  controller->OnPowerActivated();
  // Half of the pattern's own speed, which the pattern keeps unchanged, so switching the power off
  // can restore it exactly.
  each([](Animal&, MovementPatternController& m) { EXPECT_EQ(m.angularSpeed, m.pattern->speed * 0.5f); });
  controller->OnPowerDeactivated();
  each([](Animal&, MovementPatternController& m) { EXPECT_EQ(m.angularSpeed, m.pattern->speed); });

  Frames(5);
  std::vector<Vec3> before;
  for (Animal* a : all) before.push_back(a->transform().position());
  controller->OnFeverModeStateChanged(Payload{Box(true)});
  // 50 frames are enough for the rise of 3 units to finish, and the 45 further down are enough for
  // the return.
  Frames(50);
  for (size_t i = 0; i < all.size(); ++i) EXPECT_NEAR(all[i]->transform().position().y, before[i].y + 3, 1e-4);
  controller->OnFeverModeStateChanged(Payload{Box(false)});
  Frames(45);
  // The full distance is checked, not just the height, so an animal that drifted sideways during
  // the fever would fail too.
  for (size_t i = 0; i < all.size(); ++i)
    EXPECT_NEAR(Vec3::Distance(all[i]->transform().position(), before[i]), 0, 1e-4);
}

}  // namespace
}  // namespace tt::testing
