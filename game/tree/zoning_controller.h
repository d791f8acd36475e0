#pragma once
// Dresses the play field as one of several zones: keeps the saved zone,
// moves on to the next one every so many levels, and at every scene start
// announces the zone to use, or the bonus zone on a bonus level.
//
// It also dresses the field's edge for the zone: a merged mesh of rocks,
// bushes, stumps ... on the "Props" child of every layers model, so the
// dressing stands round each tree and leaves with its floor. The props
// carry no collider (no blade can strike one) and stand outside the floor,
// behind and beside it, where the camera's view of the rings and the tree
// never passes through them.
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/value.h"

namespace tt {

class GameEvent;
class LayersPool;
class Mesh;
class TreePreset;

class ZoningController : public Component {
 public:
  // configured
  bool test = false;  // always announce zones[testZoneIndex], bonus levels too
  int testZoneIndex = 0;
  int levelRequriementForNewZone = 5;
  TreePreset* bonusZone = nullptr;
  GameEvent* zoneSelectedEvent = nullptr;  // [zone]
  std::vector<TreePreset*> zones;
  // The dressing of each entry of `zones`, and of the bonus zone.
  std::vector<Mesh*> props;
  Mesh* bonusProps = nullptr;
  Handle<LayersPool> layers;

  // run-time
  Mesh* propsMesh = nullptr;  // the dressing of the zone announced

  // Answers the game-loaded event: [2] bonus level.
  void OnGameLoaded(const Payload& data);
  // Answers the level-complete event: [0] the level number it carries. The
  // zone moves once per qualifying number.
  void OnLevelCompleted(const Payload& data);
  // Answers the tree controller's rise-start event: a layers model the pool
  // has just grown gets the dressing too.
  void OnTreeRiseStart();

  static void Reflect(TypeBuilder<ZoningController>& b);

 private:
  int SavedZone() const;
  void SetSavedZone(int value);
  TreePreset* Zone(int index) const;
  Mesh* PropsOf(const TreePreset* zone) const;
  void DressLayers();
};

}  // namespace tt
