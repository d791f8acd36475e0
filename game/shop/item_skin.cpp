/*
 * Ties a skin's saved state, held by its SkinPreset, to the view that shows it. Buy only raises an
 * event; the skin shop answers through Unlock or OnSelectionChanged, which write the preset and
 * update the view. Without a preset the skin counts as locked and not selected.
 */
#include "game/shop/item_skin.h"

#include "engine/reflect/builder.h"
#include "engine/services/haptics.h"
#include "game/framework/game_event.h"
#include "game/shop/item_ui.h"
#include "game/shop/skin_preset.h"

namespace tt {

std::string ItemSkin::Name() const { return skinInfo ? skinInfo->name : std::string(); }

void ItemSkin::Init(RectTransform* uiRoot, IntText* text) {
  Item::Init(uiRoot, text);
  // The skin shop has no tab switch to turn views on, so each one is shown here.
  ToggleUI(true);
}

void ItemSkin::Buy() {
  PlayClick();
  // An unlocked skin sends false even when it is affordable, so the shop selects it instead of
  // selling it again.
  Raise(purchaseAttemptEvent, Payload{Box(CanBuy() && !Unlocked()), Box(static_cast<DataAsset*>(this))});
}

bool ItemSkin::Default() const { return skinInfo != nullptr && skinInfo->defaultSkin; }
bool ItemSkin::Unlocked() const { return skinInfo != nullptr && skinInfo->Unlocked(); }
bool ItemSkin::Selected() const { return skinInfo != nullptr && skinInfo->Selected(); }

ItemUISkin* ItemSkin::SkinView() const { return dynamic_cast<ItemUISkin*>(itemUI.get()); }

void ItemSkin::Unlock() {
  if (skinInfo == nullptr) return;
  skinInfo->SetUnlocked(true);
  skinInfo->SetSelected(true);
  if (ItemUISkin* view = SkinView()) view->ToggleSelectionUI(true);
}

void ItemSkin::FakeSelect(bool state) {
  if (ItemUISkin* view = SkinView()) view->FakeSelection(state);
}

void ItemSkin::OnSelectionChanged(bool state) {
  // Unlocked is false without a preset, so skinInfo can be used below.
  if (!Unlocked()) return;
  if (ItemUISkin* view = SkinView()) view->OnSelectionChanged(state);
  skinInfo->SetSelected(state);
  if (state) Haptics::Medium();
}

void ItemSkin::Reflect(TypeBuilder<ItemSkin>& b) {
  b.Name("ItemSkin");
  b.Base<Item>();
  b.Field("skinInfo", &ItemSkin::skinInfo);
}

}  // namespace tt
