#pragma once
// Spawns the animals of every tree on the rings around its layers model and
// forwards the game's global states (freeze, second chance, fever, slow
// power-up) to each of them.
//
// A hit during fever freezes the animals as any hit does, but the player
// forgives it, so no second chance comes to release them: the end of fever
// does instead, or they would circle on harmless for the rest of the tree.
#include <map>
#include <vector>

#include "engine/base/handle.h"
#include "engine/core/component.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/value.h"
#include "game/animals/layer.h"
#include "game/animals/layer_controller.h"

namespace tt {

class Animal;
class DifficultyPreset;
class GameEvent;
class ParticleSystem;
class Transform;

class AnimalController : public Component {
 public:
  Handle<Transform> center;  // the current tree's layers model, from the tree controller
  // configured
  Handle<ParticleSystem> poofParticle;  // template, created where an animal goes away
  GameEvent* animalSpawnedEvent = nullptr;
  std::vector<Handle<Animal>> animals;  // templates, in configured order
  LayerController layerController;
  // run-time
  bool bonusLevel = false;
  bool feverMode = false;
  bool frozenInFever = false;  // an animal was hit during fever: all stand frozen
  DifficultyPreset* difficulty = nullptr;
  std::vector<Handle<Animal>> animalsUsed;      // instances, creation order
  std::vector<Handle<Animal>> selectedPrefabs;  // templates, choice order
  std::map<Layer, std::vector<Handle<Animal>>> animalsDict;

  // Event answers
  void OnLevelLoaded(const Payload& data);       // 2: bonus level
  void OnDifficultyUpdate(const Payload& data);  // 0: DifficultyPreset
  void OnAnimalHitPre(const Payload& data);
  void OnSecondChanceGiven(const Payload& data);
  void OnFeverModeStateChanged(const Payload& data);  // 0: fever on
  // Called by the slow-animals power-up directly.
  void OnPowerActivated();
  void OnPowerDeactivated();

  // Called by the tree controller for every tree it builds.
  void UpdateAnimalsPivot(Transform* center);
  void Init();
  void DisableAlreadyUsedAnimals();

  static void Reflect(TypeBuilder<AnimalController>& b);
};

}  // namespace tt
