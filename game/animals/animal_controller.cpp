/*
 * Fills the rings of a newly built tree with animals cloned from templates, and passes freezes,
 * fever and power changes on to those clones. The level and difficulty events only store state
 * that Init reads, so they have to arrive before UpdateAnimalsPivot, which sets the center and
 * runs Init. All of it meets in animalsUsed: Init appends to it, DisableAlreadyUsedAnimals empties
 * it, and the event answers loop over it, skipping handles whose animal is gone.
 */
#include "game/animals/animal_controller.h"

#include <algorithm>

#include "engine/asset/instantiate.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/math/random.h"
#include "engine/reflect/builder.h"
#include "engine/render/particle_system.h"
#include "game/animals/animal.h"
#include "game/animals/movement_pattern_controller.h"
#include "game/framework/event_payloads.h"
#include "game/framework/game_event.h"
#include "game/level/difficulty_preset.h"

namespace tt {

void AnimalController::OnLevelLoaded(const Payload& data) {
  bonusLevel = data[events::LevelLoaded::bonus];
  // The first tree was built (with animals) before play; a bonus level has none.
  if (bonusLevel) DisableAlreadyUsedAnimals();
}

void AnimalController::OnDifficultyUpdate(const Payload& data) {
  difficulty = data.Get<DifficultyPreset>(events::DifficultyUpdated::difficulty);
}

void AnimalController::UpdateAnimalsPivot(Transform* pivot) {
  center = Handle<Transform>(pivot);
  Init();
}

void AnimalController::Init() {
  // Leaves before anything is cleared or raised: OnLevelLoaded has already removed the old
  // animals, and no spawn event goes out.
  if (bonusLevel) return;
  frozenInFever = false;  // the new tree's animals start free

  animalsDict.clear();
  // Templates are grouped in configured order, which is what makes front() below the first
  // configured one of its kind.
  for (const Handle<Animal>& h : animals)
    if (const Animal* t = h.get()) animalsDict[t->LayerType()].push_back(h);

  layerController.Init();
  // Must run before the spawning below, or the new clones would be destroyed along with the
  // previous tree's.
  DisableAlreadyUsedAnimals();

  // At most one template per kind: always the first configured one.
  selectedPrefabs.clear();
  if (difficulty != nullptr) {
    // Walks from the highest layer down and stops at the first None or kind without a template, so
    // lower layers are then not looked at. Layers 3, 2, 1 holding A, None, B select A alone.
    for (int k = difficulty->MaxLayer(); k >= 1; --k) {
      const Layer kind = static_cast<Layer>(difficulty->GetLayer(k));
      if (kind == Layer::None) break;
      auto it = animalsDict.find(kind);
      if (it == animalsDict.end() || it->second.empty()) break;
      const Handle<Animal>& chosen = it->second.front();
      // Two layers of the same kind give one entry, so that kind does not get two turns in the
      // spawning.
      if (std::find(selectedPrefabs.begin(), selectedPrefabs.end(), chosen) == selectedPrefabs.end())
        selectedPrefabs.push_back(chosen);
    }
  }

  if (difficulty != nullptr && !selectedPrefabs.empty()) {
    int sum = 0;
    size_t a = 0;
    // Every test draws the count afresh, so the total may pass a single draw.
    while (layerController.SpaceAvailable() && sum < difficulty->AnimalsCount()) {
      const Animal* prefab = selectedPrefabs[a].get();
      if (prefab == nullptr) break;
      const float w = prefab->Weight();
      LayerData* layer = layerController.GetAvailableLayer(w);
      if (layer == nullptr) break;
      MovementPattern* pattern = difficulty->RandomPattern();  // shared by the whole group
      const int m = difficulty->AnimalsCount();
      // A count of 1 or less still places one animal, and does so without drawing from
      // Random::Range here.
      const int count = m <= 1 ? 1 : Random::Range(1, m);

      int placed = 0;
      // The ring may fill up before count is reached, so sum grows by what was really placed. The
      // number handed to AddAnimal starts at 1.
      while (placed < count && layer->SpaceAvailable(w)) {
        Animal* animal = Instantiate(prefab);
        animal->Init();
        if (MovementPatternController* p = animal->patternController.get()) p->pattern = pattern;
        ++placed;
        layer->AddAnimal(animal, center.get(), placed);
        animalsUsed.push_back(Handle<Animal>(animal));
      }
      sum += placed;
      // Each group takes the next template and the last one repeats: with two templates the groups
      // use 0, 1, 1, 1.
      a = std::min(a + 1, selectedPrefabs.size() - 1);
      layer->FilLayerForcefully();  // one group per ring
    }
  }

  // Goes out even when no animal was placed, for instance without a difficulty.
  Raise(animalSpawnedEvent);
}

// Each animal still alive is frozen, replaced by a poof at its position and destroyed. Emptying
// the list makes a second call harmless, as happens when both OnLevelLoaded and Init ask for it.
void AnimalController::DisableAlreadyUsedAnimals() {
  for (const Handle<Animal>& h : animalsUsed) {
    Animal* animal = h.get();
    if (animal == nullptr) continue;
    animal->ToggleFreeze(true);
    if (const ParticleSystem* poof = poofParticle.get())
      Instantiate(poof, animal->transform().position(), Quat::Identity());
    animal->Destroy();
  }
  animalsUsed.clear();
}

void AnimalController::OnAnimalHitPre(const Payload&) {
  // Only a hit in fever is remembered; any other freeze waits for OnSecondChanceGiven.
  if (feverMode) frozenInFever = true;
  for (const Handle<Animal>& h : animalsUsed)
    if (Animal* animal = h.get()) animal->ToggleFreeze(true);
}

void AnimalController::OnSecondChanceGiven(const Payload&) {
  for (const Handle<Animal>& h : animalsUsed)
    if (Animal* animal = h.get()) animal->ToggleFreeze(false);
}

void AnimalController::OnFeverModeStateChanged(const Payload& data) {
  const bool state = data[events::FeverModeStateChanged::active];
  feverMode = state;
  // Worked out before the flag is cleared, as the loop needs it for every animal. A fever that
  // ends without a hit thaws nobody.
  const bool release = !state && frozenInFever;
  if (release) frozenInFever = false;
  for (const Handle<Animal>& h : animalsUsed) {
    Animal* animal = h.get();
    if (animal == nullptr) continue;
    // Thawed first, so the animal is no longer frozen when it hears that fever ended.
    if (release) animal->ToggleFreeze(false);
    animal->OnFeverStateChanged(state);
  }
}

void AnimalController::OnPowerActivated() {
  for (const Handle<Animal>& h : animalsUsed)
    if (Animal* animal = h.get()) animal->OnPowerActivated();
}

void AnimalController::OnPowerDeactivated() {
  for (const Handle<Animal>& h : animalsUsed)
    if (Animal* animal = h.get()) animal->OnPowerDeactivated();
}

void AnimalController::Reflect(TypeBuilder<AnimalController>& b) {
  b.Name("AnimalController");
  b.Field("center", &AnimalController::center)
      .Field("poofParticle", &AnimalController::poofParticle)
      .Field("animalSpawnedEvent", &AnimalController::animalSpawnedEvent)
      .Field("animals", &AnimalController::animals)
      .Field("layerController", &AnimalController::layerController)
      .Field("bonusLevel", &AnimalController::bonusLevel)
      .Field("feverMode", &AnimalController::feverMode)
      .Field("frozenInFever", &AnimalController::frozenInFever)
      .Method("OnLevelLoaded", &AnimalController::OnLevelLoaded)
      .Method("OnDifficultyUpdate", &AnimalController::OnDifficultyUpdate)
      .Method("OnAnimalHitPre", &AnimalController::OnAnimalHitPre)
      .Method("OnSecondChanceGiven", &AnimalController::OnSecondChanceGiven)
      .Method("OnFeverModeStateChanged", &AnimalController::OnFeverModeStateChanged)
      .Method("OnPowerActivated", &AnimalController::OnPowerActivated)
      .Method("OnPowerDeactivated", &AnimalController::OnPowerDeactivated)
      .Method("Init", &AnimalController::Init)
      .Method("DisableAlreadyUsedAnimals", &AnimalController::DisableAlreadyUsedAnimals);
}

}  // namespace tt
