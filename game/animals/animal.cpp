/*
 * Joins an animal's data, movement and face, and turns a blade hit into game events. Movement
 * calls are forwarded to the pattern controller and do nothing without one. The freeze flag gates
 * hits: OnHit reads it, ToggleFreeze and Init write it. Init also finds the face whose expression
 * delays the hit event.
 */
#include "game/animals/animal.h"

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/reflect/builder.h"
#include "engine/services/haptics.h"
#include "game/animals/animal_data.h"
#include "game/animals/expressions_controller.h"
#include "game/animals/movement_pattern_controller.h"
#include "game/audio/sound_manager.h"
#include "game/framework/game_event.h"
#include "game/framework/movement_pattern.h"

namespace tt {

float Animal::Weight() const { return data != nullptr ? data->weight : 0.0f; }

// Without data the animal has no layer, and LayersCount, cast from this value, follows it.
Layer Animal::LayerType() const { return data != nullptr ? data->layerType : Layer::None; }

void Animal::Init() {
  freeze = false;
  gameObject().SetActive(true);
  expression = Handle<ExpressionsController>(GetComponentInChildren<ExpressionsController>(false));
}

// The pivot is remembered even when there is no controller to place the animal.
void Animal::UpdateOffset(int layerOffset, Transform* pivot, int placementOffset) {
  center = Handle<Transform>(pivot);
  if (MovementPatternController* p = patternController.get()) p->Init(layerOffset, pivot, placementOffset);
}

void Animal::SetPattern(MovementPattern* pattern) {
  if (MovementPatternController* p = patternController.get()) p->SetPattern(pattern);
}

// One state serves two purposes: the local flag blocks hits, the controller's copy concerns
// movement. Passing false makes the animal hittable again.
void Animal::ToggleFreeze(bool state) {
  freeze = state;
  if (MovementPatternController* p = patternController.get()) p->ToggleFreeze(state);
}

void Animal::OnHit() {
  // Tested before the pre-hit event is raised, so the freeze which that event brings about stops
  // later hits but not this one.
  if (freeze) return;
  // Its answers freeze every animal, this one included, so a second blade
  // arriving in the same frame is ignored.
  Raise(preHitEvent);
  // The callback captures this pointer rather than the animal, so it can still run if the animal
  // is destroyed before the expression ends.
  GameEvent* hit = onHitEvent;  // assets outlive the animal
  if (ExpressionsController* e = expression.get()) {
    e->ShowExpressions([hit] { Raise(hit); });
  } else {
    // No face to show: the run must still be decided.
    Raise(hit);
  }
  SoundManager::Instance()->PlayOneShot(SFX::HitAnimal);
  // The run may end here: the hand feels it at once, before any verdict.
  Haptics::Pop();
}

void Animal::OnPowerActivated() {
  if (MovementPatternController* p = patternController.get()) p->OnPowerActivated();
}

void Animal::OnPowerDeactivated() {
  if (MovementPatternController* p = patternController.get()) p->OnPowerDeactivated();
}

void Animal::OnFeverStateChanged(bool state) {
  if (MovementPatternController* p = patternController.get()) p->OnFeverStateChanged(state);
}

void Animal::Destroy() {
  if (MovementPatternController* p = patternController.get()) p->Destroy();
  Scene::Destroy(&gameObject());
}

// These strings are what data files use to set fields and bind methods, so renaming one breaks the
// files that mention it. The expression and center handles are left out because they are filled at
// run time.
void Animal::Reflect(TypeBuilder<Animal>& b) {
  b.Name("Animal");
  b.Field("data", &Animal::data)
      .Field("patternController", &Animal::patternController)
      .Field("onHitEvent", &Animal::onHitEvent)
      .Field("preHitEvent", &Animal::preHitEvent)
      .Field("freeze", &Animal::freeze)
      .Method("Init", &Animal::Init)
      .Method("ToggleFreeze", &Animal::ToggleFreeze)
      .Method("OnHit", &Animal::OnHit)
      .Method("OnPowerActivated", &Animal::OnPowerActivated)
      .Method("OnPowerDeactivated", &Animal::OnPowerDeactivated)
      .Method("OnFeverStateChanged", &Animal::OnFeverStateChanged)
      .Method("SetPattern", &Animal::SetPattern)
      .Method("Destroy", &Animal::Destroy);
}

}  // namespace tt
