#pragma once
// The rings around a tree, filled in order: one group per ring.
#include <vector>

#include "engine/reflect/reflect.h"
#include "game/animals/layer_data.h"

namespace tt {

struct LayerController {
  std::vector<LayerData> layers;
  int currentLayerIndex = 0;

  // Null once the index has passed the last layer.
  LayerData* CurrentLayer();

  void Init();
  // Below 0.2 of capacity left in all rings together nothing fits any more.
  bool SpaceAvailable() const;
  // Moves on by one ring (without testing it) when `weight` does not fit.
  LayerData* GetAvailableLayer(float weight);

  static void Reflect(TypeBuilder<LayerController>& b);
};

}  // namespace tt
