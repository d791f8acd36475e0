#pragma once
// The root of every animal that circles the tree. A blade hit freezes the
// whole ring at once (pre-hit event); the hit event that decides the run only
// follows once the expression has played out.
#include "engine/base/handle.h"
#include "engine/core/component.h"
#include "engine/reflect/reflect.h"
#include "game/animals/layer.h"

namespace tt {

class AnimalData;
class ExpressionsController;
class GameEvent;
class MovementPattern;
class MovementPatternController;
class Transform;

class Animal : public Component {
 public:
  // configured
  AnimalData* data = nullptr;
  Handle<MovementPatternController> patternController;
  GameEvent* onHitEvent = nullptr;
  GameEvent* preHitEvent = nullptr;
  // run-time
  bool freeze = false;
  Handle<ExpressionsController> expression;
  Handle<Transform> center;

  float Weight() const;
  Layer LayerType() const;
  int LayersCount() const { return static_cast<int>(LayerType()); }

  void Init();
  // Places the animal on ring `layerOffset` around `center` and starts it.
  void UpdateOffset(int layerOffset, Transform* center, int placementOffset = 1);
  void SetPattern(MovementPattern* pattern);
  void ToggleFreeze(bool state);
  // Without an expression the hit event follows at once: the run must still
  // be decided.
  void OnHit();
  void OnPowerActivated();
  void OnPowerDeactivated();
  void OnFeverStateChanged(bool state);
  // Removes the model's effects, then the animal itself.
  void Destroy();

  static void Reflect(TypeBuilder<Animal>& b);
};

}  // namespace tt
