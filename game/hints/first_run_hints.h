#pragma once
// What a first run teaches, each hint once: where to tap (until the first
// throw), to keep off the animals (when one first comes near the lane) and
// what the chest is (when it first comes within reach). What was shown is
// remembered in the save; a save that already holds progress from before
// the hints (a returning player) is taken as having seen them all.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/value.h"

namespace tt {

class AnimalController;
class BannerQueue;
class PlayerController;

class FirstRunHints : public Component {
 public:
  // The saved hints already shown, one bit each.
  static constexpr int kTap = 1, kAnimal = 2, kChest = 4, kAll = kTap | kAnimal | kChest;

  // configured
  Handle<GameObject> tapHint;
  Handle<GameObject> animalHint;
  Handle<GameObject> chestHint;
  Handle<PlayerController> player;
  Handle<AnimalController> animals;
  Handle<BannerQueue> banners;  // the animal and chest hints show in its slot, after its banner
  float showSeconds = 2.5f;  // real seconds the animal and chest hints stay
  float nearLane = 1.6f;     // world units from the throw lane that count as near

  // Saved under "FirstRunHints"; written on the first start.
  static int Seen();

  void OnTap();           // answers the tap event
  void OnChestVisible();  // answers the chest-visible event

  static void Reflect(TypeBuilder<FirstRunHints>& b);

 protected:
  void Start() override;
  void Update() override;

 private:
  void MarkSeen(int hint);
  void Show(GameObject* hint);
  bool AnimalNearLane() const;

  int seen_ = 0;       // Seen() as of Start, kept with every MarkSeen
  float left_ = 0.0f;  // real seconds the timed hint still shows
  Handle<GameObject> timed_;
  Handle<GameObject> pending_;  // waits for the banner slot
};

}  // namespace tt
