#pragma once
// The shop panel: coin bundles and power-up packs on two tabs. The items make
// their own views once, when the shop is created; a tab switch only shows and
// hides them. A failed purchase opens the no-coins panel, a good one is
// reported as a resource update.
#include <map>
#include <vector>

#include "engine/reflect/reflect.h"
#include "engine/reflect/value.h"
#include "game/framework/singleton.h"
#include "game/shop/shop_type.h"

namespace tt {

class GameEvent;
class GameObject;
class Image;
class IntText;
class Item;
class RectTransform;

class Shop : public Singleton<Shop> {
 public:
  // configured
  Handle<RectTransform> root;
  Handle<GameObject> noCoinsPanel;
  GameEvent* resourceUpdateEvent = nullptr;
  std::vector<Handle<Image>> tabImages;  // by ShopType value
  // One per power-up pack in list order, then the one every other item shares.
  std::vector<Handle<IntText>> countTexts;
  std::vector<Item*> items;
  float spacing = 30.0f;  // canvas units between the views of a tab, laid out top down
  // run-time
  ShopType currentShop = ShopType::Powers;
  std::vector<Item*> currentItems;
  std::map<ShopType, std::vector<Item*>> cachedItems;

  // Only the coins and power-ups tabs can be shown.
  void SwitchShop(int index);
  void ClickShopEvent();
  // The purchase-attempt events of coin bundles and power-up packs.
  void OnPurchaseAttempt(const Payload& data);
  void OnPurchaseSuccesfull(const Payload& data);
  void OnPurchaseUnsuccesfull();
  // The no-coins panel's close button.
  void HideNoCoinsPanel();

  static void Reflect(TypeBuilder<Shop>& b);

 protected:
  void Awake() override;

 private:
  void Populate();
  void Cache();
  void LayOut();
};

}  // namespace tt
