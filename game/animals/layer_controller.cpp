#include "game/animals/layer_controller.h"

#include "engine/reflect/builder.h"

namespace tt {

namespace {
// Less than this left over all rings together fits no animal.
constexpr float kMinimumSpace = 0.2f;
}  // namespace

LayerData* LayerController::CurrentLayer() {
  if (currentLayerIndex < 0 || currentLayerIndex >= static_cast<int>(layers.size())) return nullptr;
  return &layers[static_cast<size_t>(currentLayerIndex)];
}

void LayerController::Init() {
  currentLayerIndex = 0;
  for (LayerData& layer : layers) layer.currentWeight = layer.maxWeight;
}

bool LayerController::SpaceAvailable() const {
  if (layers.empty()) return false;
  float left = 0;
  for (const LayerData& layer : layers) left += layer.currentWeight;
  return left >= kMinimumSpace;
}

LayerData* LayerController::GetAvailableLayer(float weight) {
  LayerData* current = CurrentLayer();
  if (current == nullptr) return nullptr;
  // Only one step, and the next ring's room is not tested: a group that does
  // not fit there either comes out empty and still closes that ring.
  if (weight > current->currentWeight) ++currentLayerIndex;
  return CurrentLayer();
}

void LayerController::Reflect(TypeBuilder<LayerController>& b) {
  b.Name("LayerController");
  b.Field("layers", &LayerController::layers);
}

}  // namespace tt
