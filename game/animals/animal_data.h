#pragma once
// What a template costs a ring and which kind it is.
#include "engine/reflect/reflect.h"
#include "engine/reflect/data_asset.h"
#include "game/animals/layer.h"

namespace tt {

class AnimalData : public DataAsset {
 public:
  float weight = 1;  // capacity taken from a layer
  Layer layerType = Layer::Single;

  static void Reflect(TypeBuilder<AnimalData>& b);
};

}  // namespace tt
