#pragma once
// A pack of one power-up charge, paid in coins.
#include "game/shop/item.h"

namespace tt {

class PowerupInfo;

class ItemPowerUp : public Item {
 public:
  // configured
  PowerupInfo* itemInfo = nullptr;

  int Count() const override;
  std::string Name() const override;
  std::string Description() const override;
  // Also publishes the held count, so the view's count label shows it.
  void Init(RectTransform* uiRoot, IntText* text) override;
  // Too few coins: the one-element payload, nothing else. Otherwise one
  // charge is added and the truncated price taken.
  void Buy() override;

  static void Reflect(TypeBuilder<ItemPowerUp>& b);
};

}  // namespace tt
