#pragma once
// One prize of the fortune wheel: whether it can be offered now, how its
// slice and the prize banner label it, and how it is given. Coins, power-up
// charges and a skin derive from it.
#include <string>

#include "engine/base/handle.h"
#include "engine/math/color.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/data_asset.h"
#include "engine/ui/sprite.h"

namespace tt {

class GameEvent;
class WheelRewardUIHolder;

class WheelReward : public DataAsset {
 public:
  // configured
  Sprite iconGraphic;
  Color iconColor = Color::White();
  Sprite iconGraphicForBanner;  // the skin reward sets its own
  Color iconColorForBanner = Color::White();
  GameEvent* rewardGivenEvent = nullptr;  // [0 text type, 1 int amount]
  // run-time: the slice label the reward was last drawn on
  Handle<WheelRewardUIHolder> uiHolder;

  virtual std::string Name() const { return {}; }
  virtual std::string RewardInfo() const { return {}; }
  virtual bool Available() { return true; }
  virtual void Init(WheelRewardUIHolder* holder, Color textColor);
  // Reports the gift; the kinds add the gift itself.
  virtual void ProcessReward();

  static void Reflect(TypeBuilder<WheelReward>& b);

 protected:
  virtual std::string RewardType() const { return {}; }
  virtual int RewardAmount() const { return 1; }
};

}  // namespace tt
