#pragma once
// An article of the shop or the skin shop. It knows its price, icon and view
// template, creates its own view and carries out its own purchase; the shop
// only lays the views out and turns outcomes into panels and events.
#include <string>

#include "engine/base/handle.h"
#include "engine/math/color.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/data_asset.h"
#include "engine/ui/sprite.h"
#include "game/shop/shop_type.h"

namespace tt {

class GameEvent;
class IntText;
class ItemUI;
class RectTransform;

class Item : public DataAsset {
 public:
  // configured
  ShopType type = ShopType::Coins;
  float price = 0.0f;
  Sprite iconGraphic;
  Color iconColor = Color::White();
  Handle<ItemUI> uiPrefab;
  GameEvent* purchaseAttemptEvent = nullptr;
  // run-time: the view made by the last Init
  Handle<ItemUI> itemUI;

  virtual int Count() const { return 0; }
  virtual float Price() const { return price; }
  virtual std::string Name() const { return {}; }
  virtual std::string Description() const { return {}; }
  virtual Sprite IconGraphic() const { return iconGraphic; }
  // A copy of the view template under `uiRoot`, hidden, its button bound to Buy.
  virtual void Init(RectTransform* uiRoot, IntText* text);
  virtual void Buy() {}

  void ToggleUI(bool state);
  // The price within the balance.
  bool CanBuy() const;

  static void Reflect(TypeBuilder<Item>& b);

 protected:
  // Every purchase starts with the click sound.
  static void PlayClick();
};

}  // namespace tt
