#pragma once
// The skin shop: every skin as a view, one button that unlocks a random
// locked skin for one general price after a highlight runs over the locked
// skins, and a tap on an unlocked skin to select it.
#include <vector>

#include "engine/reflect/reflect.h"
#include "engine/reflect/value.h"
#include "engine/routine/routine.h"
#include "game/framework/singleton.h"

namespace tt {

class CanvasGroup;
class GameEvent;
class GameObject;
class ItemSkin;
class ItemUnlockPanel;
class RectTransform;
class Text;

class SkinShop : public Singleton<SkinShop> {
 public:
  // configured
  float randomAnimationTime = 2.0f;  // seconds of game time, the whole highlight
  float generalPrice = 500.0f;
  Handle<Text> priceText;
  Handle<CanvasGroup> buyButton;
  Handle<RectTransform> root;
  Handle<GameObject> noCoinsPanel;
  Handle<ItemUnlockPanel> boughtPanel;
  GameEvent* newSkinUnlockedEvent = nullptr;
  GameEvent* newSkinSelectedEvent = nullptr;
  GameEvent* resourceUpdateEvent = nullptr;
  std::vector<ItemSkin*> skins;
  // The views are placed by the root's GridLayoutGroup.

  int AvailableSkinCount() const;
  bool SkinAvailable() const { return AvailableSkinCount() > 0; }
  // While the highlight runs; taps on skins wait for it.
  bool Unlocking() const { return unlocking_; }

  void Buy();
  // coinCountUpdateEvent of Stats: element 0 is the balance.
  void OnCoinsCountUpdate(const Payload& data);
  // purchase-attempt of the skin items: element 0 "can buy", element 1 the item.
  void OnPuchaseAttempt(const Payload& data);
  void OnSkinBought(ItemSkin* item);
  void Select(ItemSkin* item);
  void OnPurchaseUnsuccesfull();
  void HideNoCoinsPanel();

  static void Reflect(TypeBuilder<SkinShop>& b);

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void SetBuyState(bool state);
  Routine RandomSelection();

  bool unlocking_ = false;
};

}  // namespace tt
