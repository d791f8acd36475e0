/*
 * Adds the shop's data assets, views and components to the registry so that data files can name
 * them. Derived articles and views are added individually beside their bases, because each has its
 * own name and its own Reflect with further fields.
 */
#include "engine/reflect/builder.h"
#include "game/register_types.h"
#include "game/shop/item.h"
#include "game/shop/item_coins_bundle.h"
#include "game/shop/item_power_up.h"
#include "game/shop/item_skin.h"
#include "game/shop/item_ui.h"
#include "game/shop/item_unlock_panel.h"
#include "game/shop/shop.h"
#include "game/shop/skin.h"
#include "game/shop/skin_preset.h"
#include "game/shop/skin_shop.h"
#include "game/shop/skins_controller.h"

namespace tt {

void RegisterShopTypes() {
  Registry::Add<Item>();
  Registry::Add<ItemCoinsBundle>();
  Registry::Add<ItemPowerUp>();
  Registry::Add<ItemSkin>();
  Registry::Add<ItemUI>();
  Registry::Add<ItemUICoins>();
  Registry::Add<ItemUIPower>();
  Registry::Add<ItemUISkin>();
  Registry::Add<ItemUnlockPanel>();
  Registry::Add<Shop>();
  Registry::Add<SkinPreset>();
  Registry::Add<Skin>();
  Registry::Add<SkinsController>();
  Registry::Add<SkinShop>();
}

}  // namespace tt
