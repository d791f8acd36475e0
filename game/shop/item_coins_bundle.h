#pragma once
// A bundle of coins. No store stands behind the game, so in a player's run a
// bundle says the store is not available and grants nothing: coins handed
// out for nothing would make every price meaningless, and a purchase no one
// paid for would be reported as one. With --dev (or in a developer build) a
// bundle is a gift, as before: it takes nothing and its view says "FREE".
#include "game/shop/item.h"

namespace tt {

class ItemCoinsBundle : public Item {
 public:
  // configured: coins granted
  int rewardAmount = 0;

  // Whether bundles grant coins in this run: only for a developer.
  static bool StoreStandIn();

  int Count() const override;
  std::string Name() const override { return std::to_string(rewardAmount); }
  void Buy() override;

  static void Reflect(TypeBuilder<ItemCoinsBundle>& b);
};

}  // namespace tt
