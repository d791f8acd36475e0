#pragma once
// One segment of the tree's stack, and the chest that crowns it. A blade
// that touches either calls TakeDamage with its damage.
//
// Only the trunk in play takes a blade: the lowest ordinary trunk still
// standing, or the chest once none is left (TreeController::TrunkInPlay). A
// blade that touches another part of the stack (thrown high by its random
// push, or meeting the stack in the middle of a dip) strikes the trunk in
// play instead. So trunks break from the bottom up, no damaged trunk is ever
// left below a broken one, and every sinking brings the next trunk to the
// throw line.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"

namespace tt {

class AnimationHelper;
class GameEvent;
class MeshRenderer;
class TopTrunkAnimation;
class TreeController;
struct TreeVariantData;
struct ChestVariantData;

class Trunk : public Component {
 public:
  // configured
  float maxHealth = 3.0f;
  GameEvent* damagedEvent = nullptr;    // [health before the hit, false]
  GameEvent* destroyedEvent = nullptr;  // [this trunk, false]
  Handle<MeshRenderer> meshFilter;      // receives the look's mesh
  Handle<MeshRenderer> rend;            // receives the look's materials
  // run-time
  float health = 0.0f;
  bool destroyed = false;
  Handle<TreeController> tree;  // the stack this trunk stands in, set when it is placed

  // Fresh health, shown at `position` (local to the pool), with a new roll.
  virtual void Init(Vec3 position);
  virtual void TakeDamage(float amount);
  virtual void Destroy();
  virtual void UpdateVisuals(const TreeVariantData& visualData);

  static void Reflect(TypeBuilder<Trunk>& b);

 protected:
  // The trunk in play of this trunk's tree when that is another one; null
  // when this one takes the hit itself.
  Trunk* OtherTrunkInPlay();
};

class TopTrunk : public Trunk {
 public:
  // configured
  float rotationPerFrame = 0.0f;  // the current spin angle, degrees
  float speed = 90.0f;            // degrees per second of game time
  Handle<TopTrunkAnimation> hitAnimation;
  Handle<AnimationHelper> victoryAnimationHelper;
  GameEvent* treeDestroyedEvent = nullptr;
  std::vector<Handle<MeshRenderer>> meshFilters;  // base, lid
  std::vector<Handle<MeshRenderer>> rends;
  // run-time
  bool stop = false;
  bool boss = false;

  void Init(Vec3 position, bool boss);
  void TakeDamage(float amount) override;
  void Destroy() override;
  // Expects a ChestVariantData; any other look is ignored.
  void UpdateVisuals(const TreeVariantData& visualData) override;

  static void Reflect(TypeBuilder<TopTrunk>& b);

 protected:
  void Update() override;

 private:
  void OnVictoryAnimationEnded();
};

}  // namespace tt
