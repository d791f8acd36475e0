/*
 * Runs the two-tab shop: Awake has every item build its view, groups the items by type, then opens
 * the power-ups tab. SwitchShop works from those groups, hiding the old tab's views before showing
 * and stacking the new ones. Purchases arrive as events whose success flag leads either to a
 * resource report or to the no-coins panel. The coin balance is not changed here.
 */
#include "game/shop/shop.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/math/mathf.h"
#include "engine/reflect/builder.h"
#include "engine/services/analytics_sdk.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/framework/event_payloads.h"
#include "game/framework/game_event.h"
#include "game/shop/item.h"
#include "game/shop/item_ui.h"
#include "game/ui/custom_text.h"

namespace tt {

void Shop::Awake() {
  Populate();
  Cache();
  // Needs both steps above: the views to show and the lists to find them by. currentItems is still
  // empty, so this first switch hides nothing.
  SwitchShop(static_cast<int>(ShopType::Powers));
  ClickShopEvent();
}

void Shop::Populate() {
  currentItems.clear();
  // The last label is the shared one. With three packs and four labels, the packs take labels 0, 1
  // and 2 and every other item gets label 3.
  IntText* shared = countTexts.empty() ? nullptr : countTexts.back().get();
  size_t k = 0;
  for (Item* item : items) {
    if (item == nullptr) continue;
    IntText* label = shared;
    if (item->type == ShopType::Powers) {
      label = k < countTexts.size() ? countTexts[k].get() : nullptr;
      // Counts packs, not list positions, so coin bundles or empty entries between packs do not
      // shift the labels.
      ++k;
    }
    item->Init(root.get(), label);
  }
}

void Shop::Cache() {
  cachedItems.clear();
  for (Item* item : items)
    if (item != nullptr) cachedItems[item->type].push_back(item);
}

void Shop::SwitchShop(int index) {
  // An index of 2, the Skins value, becomes 1 and opens the power-ups tab; negative values open
  // the coins tab.
  index = Mathf::Clamp(index, 0, 1);
  currentShop = static_cast<ShopType>(index);
  for (const Handle<Image>& tab : tabImages)
    if (Image* i = tab.get()) i->SetColor(Color::White());
  if (static_cast<size_t>(index) < tabImages.size())
    if (Image* i = tabImages[static_cast<size_t>(index)].get()) i->SetColor(Color::Yellow());
  // Must run before currentItems is replaced, or the old tab's views would stay visible under the
  // new ones.
  for (Item* item : currentItems) item->ToggleUI(false);
  auto it = cachedItems.find(currentShop);
  if (it == cachedItems.end()) return;
  currentItems = it->second;
  for (Item* item : currentItems) item->ToggleUI(true);
  LayOut();
}

// The tab's views in a column from the top of the root, centred across it.
void Shop::LayOut() {
  float y = 0.0f;
  for (Item* item : currentItems) {
    ItemUI* view = item->itemUI.get();
    RectTransform* r = view ? view->GetComponent<RectTransform>() : nullptr;
    // An item without a view takes no space in the column.
    if (r == nullptr) continue;
    r->anchorMin = r->anchorMax = {0.5f, 1.0f};
    r->pivot = {0.5f, 1.0f};
    r->anchoredPosition = {0.0f, -y};
    // Two views 200 high with a spacing of 30 sit at 0 and -230; a third would start at -460.
    y += r->sizeDelta.y + spacing;
  }
}

void Shop::ClickShopEvent() {
  AnalyticsSdk::LogEvent("click_shop");
  Log::Info("click_shop");
}

void Shop::OnPurchaseAttempt(const Payload& data) {
  if (data[events::PurchaseAttempt::success]) {
    OnPurchaseSuccesfull(data);
  } else {
    OnPurchaseUnsuccesfull();
  }
}

void Shop::OnPurchaseUnsuccesfull() {
  if (GameObject* panel = noCoinsPanel.get()) panel->SetActive(true);
}

void Shop::HideNoCoinsPanel() {
  if (GameObject* panel = noCoinsPanel.get()) panel->SetActive(false);
}

void Shop::OnPurchaseSuccesfull(const Payload& data) {
  // Price, type and item name are passed on from the attempt as they came, after the fixed "Coin"
  // resource name.
  Raise(resourceUpdateEvent,
        Payload{Box(true), Box("Coin"), Box(data[events::PurchaseAttempt::price]),
                Box(data[events::PurchaseAttempt::itemType]), Box(data[events::PurchaseAttempt::item])});
}

// Only configured fields are registered; the current tab and its lists are rebuilt in Awake.
void Shop::Reflect(TypeBuilder<Shop>& b) {
  b.Name("Shop");
  b.Field("root", &Shop::root)
      .Field("noCoinsPanel", &Shop::noCoinsPanel)
      .Field("resourceUpdateEvent", &Shop::resourceUpdateEvent)
      .Field("tabImages", &Shop::tabImages)
      .Field("countTexts", &Shop::countTexts)
      .Field("items", &Shop::items)
      .Field("spacing", &Shop::spacing)
      .Method("SwitchShop", &Shop::SwitchShop)
      .Method("ClickShopEvent", &Shop::ClickShopEvent)
      .Method("OnPurchaseAttempt", &Shop::OnPurchaseAttempt)
      .Method("OnPurchaseUnsuccesfull", &Shop::OnPurchaseUnsuccesfull)
      .Method("HideNoCoinsPanel", &Shop::HideNoCoinsPanel);
}

}  // namespace tt
