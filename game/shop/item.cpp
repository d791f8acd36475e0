/*
 * Builds the view of a shop article and binds it to the article's purchase. Init copies the
 * template under the given root, names it, connects the button to the virtual Buy and leaves it
 * hidden until ToggleUI shows it.
 */
#include "game/shop/item.h"

#include "engine/asset/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/reflect/builder.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/sound_manager.h"
#include "game/framework/game_event.h"
#include "game/level/stats.h"
#include "game/shop/item_ui.h"
#include "game/ui/custom_text.h"

namespace tt {

void Item::Init(RectTransform* uiRoot, IntText* text) {
  const ItemUI* prefab = uiPrefab.get();
  if (prefab == nullptr || uiRoot == nullptr) return;
  ItemUI* view = Instantiate(prefab, &uiRoot->gameObject());
  // Stored before the null test, so a failed copy also clears the previous view and ToggleUI then
  // does nothing.
  itemUI = Handle<ItemUI>(view);
  if (view == nullptr) return;
  // Stable names for scripts and autoplay: the view and its button are
  // named after the article ("CoinBundle500", "CoinBundle500Button").
  view->gameObject().name = Id();
  if (Button* b = view->buyButton.get()) b->gameObject().name = Id() + "Button";
  view->Init(this, text);
  // The handler holds a plain pointer to this article, which must outlive the view's button.
  view->SetOnButtonClick([this] { Buy(); });
  ToggleUI(false);
}

void Item::ToggleUI(bool state) {
  if (ItemUI* view = itemUI.get()) view->gameObject().SetActive(state);
}

// A price equal to the balance is enough: 100 coins buy an article priced 100, but 99 do not.
bool Item::CanBuy() const { return Price() <= static_cast<float>(Stats::Instance()->Coins()); }

void Item::PlayClick() { SoundManager::Instance()->PlayOneShot(); }

void Item::Reflect(TypeBuilder<Item>& b) {
  b.Name("Item");
  b.Field("shopType", &Item::type)
      .Field("price", &Item::price)
      .Field("iconGraphic", &Item::iconGraphic)
      .Field("iconColor", &Item::iconColor)
      .Field("uiPrefab", &Item::uiPrefab)
      .Field("purchaseAttemptEvent", &Item::purchaseAttemptEvent);
}

}  // namespace tt
