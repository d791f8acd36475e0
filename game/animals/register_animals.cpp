#include "engine/reflect/builder.h"
#include "game/animals/animal.h"
#include "game/animals/animal_animation.h"
#include "game/animals/animal_controller.h"
#include "game/animals/animal_data.h"
#include "game/animals/expression_picture.h"
#include "game/animals/expressions_controller.h"
#include "game/animals/layer_controller.h"
#include "game/animals/layer_data.h"
#include "game/animals/movement_pattern.h"
#include "game/animals/movement_pattern_controller.h"
#include "game/animals/offset_data.h"
#include "game/animals/poof_effect.h"
#include "game/register_types.h"

namespace tt {

void RegisterAnimalTypes() {
  Registry::Add<MovementPattern>("MovementPattern");
  Registry::Add<OffsetData>("OffsetData");
  Registry::Add<AnimalData>("AnimalData");
  Registry::Add<LayerData>("LayerData");
  Registry::Add<LayerController>("LayerController");
  Registry::Add<AnimalAnimation>("AnimalAnimation");
  Registry::Add<ExpressionsController>("ExpressionsController");
  Registry::Add<MovementPatternController>("MovementPatternController");
  Registry::Add<Animal>("Animal");
  Registry::Add<AnimalController>("AnimalController");
  Registry::Add<PoofEffect>("PoofEffect");
  Registry::Add<ExpressionPicture>("ExpressionPicture");
}

}  // namespace tt
