/*
 * Sells locked skins and keeps the selection among unlocked ones. The random button and a tap on a
 * locked skin both end in OnSkinBought, which checks the balance, unlocks, charges, saves, reports
 * and then selects. The random path first runs a highlight, during which unlocking_ blocks further
 * purchases and taps. Coin updates decide when the buy button reacts.
 */
#include "game/shop/skin_shop.h"

#include "engine/core/game_object.h"
#include "engine/log/log.h"
#include "engine/math/random.h"
#include "engine/prefs/prefs.h"
#include "engine/reflect/builder.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/framework/event_payloads.h"
#include "game/framework/extensions.h"
#include "game/framework/game_event.h"
#include "game/level/stats.h"
#include "game/shop/item_skin.h"
#include "game/shop/item_ui.h"
#include "game/shop/item_unlock_panel.h"
#include "game/shop/price_text.h"
#include "game/shop/skin_preset.h"

namespace tt {

void SkinShop::Awake() {
  // Skins have no count to show, so they get no label.
  for (ItemSkin* item : skins)
    if (item != nullptr) item->Init(root.get(), nullptr);
  if (Text* t = priceText.get()) t->SetText("UNLOCK RANDOM <sprite=0>" + ShortestDecimal(generalPrice));
}

// Routines end with the object; the highlight then leaves nothing bought.
void SkinShop::OnDisable() {
  if (!unlocking_) return;
  unlocking_ = false;
  // Unlocked skins are left alone, because clearing the highlight would also paint a selected one
  // white.
  for (ItemSkin* item : skins)
    if (item != nullptr && !item->Unlocked()) item->FakeSelect(false);
}

int SkinShop::AvailableSkinCount() const {
  int n = 0;
  for (const ItemSkin* item : skins)
    if (item != nullptr && !item->Unlocked()) ++n;
  return n;
}

void SkinShop::SetBuyState(bool state) {
  if (CanvasGroup* g = buyButton.get()) {
    g->SetInteractable(state);
    g->SetAlpha(state ? 1.0f : 0.5f);
  }
}

void SkinShop::OnCoinsCountUpdate(const Payload& data) {
  // A balance equal to the price is enough: 500 coins buy at 500.0, 499 do not.
  const bool affordable = generalPrice <= static_cast<float>(data[events::CoinCountUpdate::count]);
  SetBuyState(affordable && SkinAvailable() && !unlocking_);
}

void SkinShop::Buy() {
  if (unlocking_) return;
  // The balance is read afresh rather than trusting the button's state, which dates from the last
  // coin update.
  if (generalPrice > static_cast<float>(Stats::Instance()->Coins())) return;
  std::vector<ItemSkin*> locked;
  for (ItemSkin* item : skins)
    if (item != nullptr && !item->Unlocked()) locked.push_back(item);
  if (locked.empty()) return;
  // With one skin left there is nothing to draw, so the highlight is skipped.
  if (locked.size() == 1) {
    OnSkinBought(locked.front());
  } else {
    StartRoutine(RandomSelection());
  }
  Log::Info("Buying skins");
  // Comes last, so the button ends up off on both paths; a later coin update can turn it on again.
  SetBuyState(false);
}

Routine SkinShop::RandomSelection() {
  unlocking_ = true;
  std::vector<ItemSkin*> locked;
  for (ItemSkin* item : skins)
    if (item != nullptr && !item->Unlocked()) locked.push_back(item);
  const std::vector<ItemSkin*> order = EnumerableExtensions::Shuffle(&locked, &Random::Generator()).ToList();
  // Buy starts this only with at least two locked skins, so the division is never by zero. Four
  // skins in 2 seconds get 0.5 seconds each.
  const float step = randomAnimationTime / static_cast<float>(order.size());
  for (ItemSkin* item : order) {
    item->FakeSelect(true);
    co_await Seconds(step);
    item->FakeSelect(false);
  }
  // Cleared before the purchase, so a coin update caused by the charge can enable the button
  // again.
  unlocking_ = false;
  // The shuffle has already made the draw: the skin highlighted last is the one bought.
  OnSkinBought(order.back());
}

void SkinShop::OnSkinBought(ItemSkin* item) {
  // An unlocked skin is turned away here, so it cannot be charged for twice.
  if (item == nullptr || item->Unlocked()) return;
  Stats* stats = Stats::Instance();
  // Every way in (a tap on a skin priced below the general price, coins spent
  // while the highlight ran) meets the same check, so the balance never goes
  // below zero.
  if (generalPrice > static_cast<float>(stats->Coins())) {
    OnPurchaseUnsuccesfull();
    return;
  }
  // Unlocking comes before the charge, so a coin update that follows no longer counts this skin as
  // available.
  item->Unlock();
  // The check uses the full price but the charge drops the fraction: at 499.5 the player needs 500
  // coins and pays 499.
  stats->SetCoins(stats->Coins() - CoinsCharged(generalPrice));
  // The skin and the coins it cost reach the disk together.
  Prefs::Save();
  if (ItemUnlockPanel* panel = boughtPanel.get()) panel->Show(item);
  const std::string name = item->Name();
  Raise(newSkinUnlockedEvent, Payload{Box(true), Box(true), Box(generalPrice), Box("Skin"), Box(name)});
  if (resourceUpdateEvent != nullptr) {
    Raise(resourceUpdateEvent, Payload{Box(true), Box("Coin"), Box(generalPrice), Box("Skin"), Box(name)});
    // The second report covers the gain: one skin, with the first element false where the coin
    // report has true.
    Raise(resourceUpdateEvent, Payload{Box(false), Box("SkinsCollection"), Box(1.0f), Box("Skin"), Box(name)});
  }
  Select(item);
}

void SkinShop::Select(ItemSkin* item) {
  if (item == nullptr || !item->Unlocked()) return;
  // Clears every unlocked skin, the chosen one included, before setting the one flag, so a single
  // skin stays selected among them. Only the final true gives a pulse.
  for (ItemSkin* other : skins)
    if (other != nullptr && other->Unlocked()) other->OnSelectionChanged(false);
  item->OnSelectionChanged(true);
  Prefs::Save();
  Raise(newSkinSelectedEvent, Payload{Box(static_cast<DataAsset*>(item->Skin()))});
}

void SkinShop::OnPuchaseAttempt(const Payload& data) {
  ItemSkin* item = data.Get<ItemSkin>(events::PurchaseAttemptSkin::item);
  if (item == nullptr || unlocking_) return;
  // ItemSkin::Buy sends true only for a locked, affordable skin. A false therefore has two
  // meanings, and the unlocked test tells a selection from a lack of coins.
  if (data[events::PurchaseAttemptSkin::canBuy]) {
    OnSkinBought(item);
  } else if (item->Unlocked()) {
    Select(item);
  } else {
    OnPurchaseUnsuccesfull();
  }
}

void SkinShop::OnPurchaseUnsuccesfull() {
  if (GameObject* panel = noCoinsPanel.get()) panel->SetActive(true);
}

void SkinShop::HideNoCoinsPanel() {
  if (GameObject* panel = noCoinsPanel.get()) panel->SetActive(false);
}

// unlocking_ is not registered; it belongs to a running highlight and starts false.
void SkinShop::Reflect(TypeBuilder<SkinShop>& b) {
  b.Name("SkinShop");
  b.Field("randomAnimationTime", &SkinShop::randomAnimationTime)
      .Field("generalPrice", &SkinShop::generalPrice)
      .Field("priceText", &SkinShop::priceText)
      .Field("buyButton", &SkinShop::buyButton)
      .Field("root", &SkinShop::root)
      .Field("noCoinsPanel", &SkinShop::noCoinsPanel)
      .Field("boughtPanel", &SkinShop::boughtPanel)
      .Field("newSkinUnlockedEvent", &SkinShop::newSkinUnlockedEvent)
      .Field("newSkinSelectedEvent", &SkinShop::newSkinSelectedEvent)
      .Field("resourceUpdateEvent", &SkinShop::resourceUpdateEvent)
      .Field("skins", &SkinShop::skins)
      .Method("Buy", &SkinShop::Buy)
      .Method("OnCoinsCountUpdate", &SkinShop::OnCoinsCountUpdate)
      .Method("OnPuchaseAttempt", &SkinShop::OnPuchaseAttempt)
      .Method("OnPurchaseUnsuccesfull", &SkinShop::OnPurchaseUnsuccesfull)
      .Method("HideNoCoinsPanel", &SkinShop::HideNoCoinsPanel);
}

}  // namespace tt
