/*
 * Sells charges of one power-up for coins, with the name, description and count read from the
 * linked PowerupInfo. A missing link reads as empty text and 0.
 */
#include "game/shop/item_power_up.h"

#include "engine/prefs/prefs.h"
#include "engine/reflect/builder.h"
#include "engine/services/haptics.h"
#include "game/framework/game_event.h"
#include "game/level/stats.h"
#include "game/powerups/powerup_info.h"
#include "game/shop/price_text.h"

namespace tt {

int ItemPowerUp::Count() const { return itemInfo ? itemInfo->Count() : 0; }
std::string ItemPowerUp::Name() const { return itemInfo ? itemInfo->name : std::string(); }
std::string ItemPowerUp::Description() const { return itemInfo ? itemInfo->description : std::string(); }

void ItemPowerUp::Init(RectTransform* uiRoot, IntText* text) {
  Item::Init(uiRoot, text);
  // Adding 0 changes nothing but still publishes the count, without a resource update.
  if (itemInfo != nullptr) itemInfo->UpdateCount(0);
}

void ItemPowerUp::Buy() {
  PlayClick();
  if (!CanBuy() || itemInfo == nullptr) {
    // A refusal carries only the false flag, so listeners must test element 0 before reading the
    // others.
    Raise(purchaseAttemptEvent, Payload{Box(false)});
    return;
  }
  itemInfo->UpdateCount(1);
  // Raised before the coins are taken, so listeners still see the old balance.
  Raise(purchaseAttemptEvent, Payload{Box(true), Box(true), Box(Price()), Box("Powerup"), Box(Name())});
  Stats* stats = Stats::Instance();
  stats->SetCoins(stats->Coins() - CoinsCharged(Price()));
  // The charge and the coins it cost reach the disk together.
  Prefs::Save();
  Haptics::Medium();
}

void ItemPowerUp::Reflect(TypeBuilder<ItemPowerUp>& b) {
  b.Name("ItemPowerUp");
  b.Base<Item>();
  b.Field("itemInfo", &ItemPowerUp::itemInfo);
}

}  // namespace tt
