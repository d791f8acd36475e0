/*
 * Hands the animal components, and the plain data structs that go with them, to the reflection
 * registry in a single call to RegisterAnimalTypes.
 */
#include "engine/reflect/builder.h"
#include "game/animals/animal.h"
#include "game/animals/animal_animation.h"
#include "game/animals/animal_body.h"
#include "game/animals/animal_controller.h"
#include "game/animals/animal_data.h"
#include "game/animals/expressions_controller.h"
#include "game/animals/ground_shadow.h"
#include "game/animals/layer_controller.h"
#include "game/animals/layer_data.h"
#include "game/animals/movement_pattern_controller.h"
#include "game/animals/poof_effect.h"
#include "game/register_types.h"

namespace tt {

void RegisterAnimalTypes() {
  Registry::Add<AnimalData>();
  // Goes in ahead of LayerController, whose reflected `layers` field is a list of this type.
  Registry::Add<LayerData>();
  Registry::Add<LayerController>();
  Registry::Add<AnimalAnimation>();
  Registry::Add<ExpressionsController>();
  Registry::Add<MovementPatternController>();
  Registry::Add<Animal>();
  Registry::Add<AnimalController>();
  Registry::Add<PoofEffect>();
  Registry::Add<GroundShadow>();
  Registry::Add<AnimalBody>();
}

}  // namespace tt
