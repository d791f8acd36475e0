/*
 * Books an animal into a ring: its weight comes off the capacity left, and the animal gets the
 * ring index, centre and group place.
 */
#include "game/animals/layer_data.h"

#include "engine/reflect/builder.h"
#include "game/animals/animal.h"

namespace tt {

void LayerData::AddAnimal(Animal* animal, Transform* center, int placementOffset) {
  currentWeight -= animal->Weight();
  animal->UpdateOffset(layerOffset, center, placementOffset);
}

void LayerData::Reflect(TypeBuilder<LayerData>& b) {
  b.Name("LayerData");
  b.Field("layerOffset", &LayerData::layerOffset).Field("maxWeight", &LayerData::maxWeight);
}

}  // namespace tt
