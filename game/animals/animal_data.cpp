/*
 * Registers a template's ring cost and kind under the names its data uses.
 */
#include "game/animals/animal_data.h"

#include "engine/reflect/builder.h"

namespace tt {

void AnimalData::Reflect(TypeBuilder<AnimalData>& b) {
  b.Name("AnimalData");
  b.Field("weight", &AnimalData::weight).Field("layerType", &AnimalData::layerType);
}

}  // namespace tt
