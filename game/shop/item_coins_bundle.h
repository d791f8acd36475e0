#pragma once
// A bundle of coins. There is no store behind this build, so a bundle is a
// gift: it always succeeds and takes nothing, and its view says "FREE".
#include "game/shop/item.h"

namespace tt {

class ItemCoinsBundle : public Item {
 public:
  // configured: coins granted
  int rewardAmount = 0;

  int Count() const override;
  std::string Name() const override { return std::to_string(rewardAmount); }
  void Buy() override;

  static void Reflect(TypeBuilder<ItemCoinsBundle>& b);
};

}  // namespace tt
