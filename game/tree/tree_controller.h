#pragma once
// Builds the tree of the play field from the zone's preset and moves the
// play from one tree to the next. Trunk events make the stack dip and sink;
// when no ordinary trunk is left the chest is announced. Each later tree is
// built 50 to 100 units ahead, and a one-second move is broadcast so that
// the player and the camera travel to it.
//
// Layout in the scene: every tree after the first is built with its root at
// kNextTreeHeight, so the first one stands there too. The trunk pool and the
// chest slot hang below the root by that height (less half a trunk for the
// pool, whose trunks are centred), which puts the foot of the stack on the
// ground, and layerUpFactor takes the layers model down to the ground.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/value.h"

namespace tt {

class AnimalController;
class GameEvent;
class LayersPool;
class MeshRenderer;
class TopTrunk;
class TreeFXController;
class TreePreset;
class Trunk;
class TrunkHitAnimation;
class TrunksPool;

class TreeController : public Component {
 public:
  static constexpr float kMoveTime = 1.0f;
  static constexpr float kNextTreeHeight = 4.5f;

  // configured
  float upFactor = 1.0f;       // the height of one trunk
  float layerUpFactor = 0.0f;  // how far below the root the layers model sits
  Handle<MeshRenderer> floor;
  Handle<TopTrunk> treeTop;
  Handle<TrunksPool> pool;
  Handle<LayersPool> layers;
  Handle<AnimalController> animalController;
  Handle<TreeFXController> fxController;
  GameEvent* topTrunkVisibleEvent = nullptr;  // empty
  GameEvent* treeMoveStartEvent = nullptr;    // empty
  GameEvent* treeMoveEvent = nullptr;         // [progress, location]
  GameEvent* treeMovedEvent = nullptr;        // [initialStep, layers model transform]
  GameEvent* treeRiseStartEvent = nullptr;    // empty: a tree begins to rise
  Handle<TrunkHitAnimation> hitAnimation;
  Vec3 initialPosition{};
  // run-time
  bool boss = false;
  bool doubleDamage = false;
  bool slowSpeed = false;
  bool bonusLevel = false;
  int treeSize = 0;
  int maxTreeSize = 0;
  float maxHeight = 0.0f;
  TreePreset* zone = nullptr;
  Handle<GameObject> layersModel;
  Handle<GameObject> previousModel;

  void OnGameLoaded(const Payload& data);    // [2] bonus level
  void OnZoneSelected(const Payload& data);  // [0] TreePreset
  void Init();
  void Init(Vec3 location, bool initialStep = false);
  void OnTrunkDamaged(const Payload& data);           // [0] health before, [1] top trunk
  void OnTrunkDestroyed(const Payload& data);         // [1] ignore
  void SetupNewPositionForTree(const Payload& data);  // [0] boss
  void OnDoubleDamageActivated();
  void OnDoubleDamageDeactivated();
  void OnSlowSpeedActivated();
  void OnSlowSpeedDeactivated();

  // The one trunk a blade can damage: the lowest ordinary trunk still
  // standing, else the chest while it has health; null when neither is.
  Trunk* TrunkInPlay() const;
  bool HasLiveTrunks() const { return TrunkInPlay() != nullptr; }

  static void Reflect(TypeBuilder<TreeController>& b);

 private:
  void PlaceTrunks(Vec3 location, bool initialStep);
  void MoveToNewLocation(Vec3 location, bool initialStep);
  Routine Move(Vec3 location, bool initialStep);
};

}  // namespace tt
