#include "game/shop/item_coins_bundle.h"

#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/builder.h"
#include "engine/services/haptics.h"
#include "game/devtools/developer_mode.h"
#include "game/framework/game_event.h"
#include "game/level/stats.h"

namespace tt {

bool ItemCoinsBundle::StoreStandIn() { return DeveloperMode::Enabled(); }

int ItemCoinsBundle::Count() const { return Stats::Instance()->Coins(); }

void ItemCoinsBundle::Buy() {
  PlayClick();
  // The card already says why: no store, nothing granted, nothing reported.
  if (!StoreStandIn()) {
    Haptics::Light();
    return;
  }
  // A negative amount would take coins through a gift; it is a data slip.
  if (rewardAmount < 0) {
    Log::Error(Log::FormatText("ItemCoinsBundle {}: refused a bundle of {} coins", Id(), rewardAmount));
    return;
  }
  Raise(purchaseAttemptEvent, Payload{Box(true), Box(false), Box(static_cast<float>(rewardAmount)), Box("Coin_IAP"),
                                      Box("Bundle_" + Name())});
  Stats* stats = Stats::Instance();
  stats->SetCoins(Mathf::SaturatingAdd(stats->Coins(), rewardAmount));
  Prefs::Save();
  Haptics::Medium();
}

void ItemCoinsBundle::Reflect(TypeBuilder<ItemCoinsBundle>& b) {
  b.Name("ItemCoinsBundle");
  b.Base<Item>();
  b.Field("rewardAmount", &ItemCoinsBundle::rewardAmount);
}

}  // namespace tt
