#pragma once
// One ring's capacity. A layer takes animals until their weights use it up.
#include "engine/reflect/reflect.h"

namespace tt {

class Animal;
class Transform;

struct LayerData {
  int layerOffset = 0;  // ring index handed to the animals of this layer
  float maxWeight = 1;
  float currentWeight = 0;  // capacity left

  float CurrentWeight() const { return currentWeight; }
  bool SpaceAvailable(float weight) const { return weight <= currentWeight; }
  // Closes the layer: it takes no further animal.
  void FilLayerForcefully() { currentWeight = 0; }
  void AddAnimal(Animal* animal, Transform* center, int placementOffset);

  static void Reflect(TypeBuilder<LayerData>& b);
};

}  // namespace tt
