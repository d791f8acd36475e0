#pragma once
// Dresses the play field as one of several zones: keeps the saved zone,
// moves on to the next one every so many levels, and at every scene start
// announces the zone to use, or the bonus zone on a bonus level.
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/value.h"

namespace tt {

class GameEvent;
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

  // Answers the game-loaded event: [2] bonus level.
  void OnGameLoaded(const Payload& data);
  // Answers the level-complete event: [0] the level number it carries. The
  // zone moves once per qualifying number.
  void OnLevelCompleted(const Payload& data);

  static void Reflect(TypeBuilder<ZoningController>& b);

 private:
  int SavedZone() const;
  void SetSavedZone(int value);
  TreePreset* Zone(int index) const;
};

}  // namespace tt
