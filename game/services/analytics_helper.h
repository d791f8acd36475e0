#pragma once
// Turns game events into analytics events. Each answer is wired to its event
// in the scene and reads only the payload elements it reports.
#include "engine/core/component.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/value.h"

namespace tt {

class AnalyticsHelper : public Component {
 public:
  // level-loaded: "level_start" with the level number (element 0).
  void OnLevelLoaded(const Payload& data);
  // level-complete: "level_complete" with the level that was just played.
  void OnLevelComplete(const Payload& data);
  // game-over: "level_fail" with the failure label (element 4), e.g. "12.boss".
  void OnGameOver(const Payload& data);
  // Any resource update, spent or gained: "item_buy" with item and price.
  void OnResourceUpdate(const Payload& data);
  void OnClickShop();
  // Heard but not reported.
  void OnCoinsResourceUpdate(const Payload& data);
  void OnWheelRewardGiven(const Payload& data);

  static void Reflect(TypeBuilder<AnalyticsHelper>& b);
};

}  // namespace tt
