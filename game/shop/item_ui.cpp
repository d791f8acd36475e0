/*
 * Fills the shop's cards from their articles and redraws the parts that change later. Each derived
 * Init runs ItemUI::Init first for the icon and count label, then adds its own texts, colours or
 * model. Parts are looked up through handles and skipped when absent, so a card may lack some of
 * them. A skin card keeps three things apart: whether its controls react, its real selection, and
 * the passing highlight.
 */
#include "game/shop/item_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/builder.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/model_icon.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/shop/item_coins_bundle.h"
#include "game/shop/item.h"
#include "game/shop/item_skin.h"
#include "game/shop/price_text.h"
#include "game/shop/skin_preset.h"
#include "game/ui/custom_text.h"
#include "game/ui/ui_animation.h"

namespace tt {

void ItemUI::Init(Item* item, IntText* text) {
  // Stored even when null; UpdateText then does nothing.
  counterText = Handle<IntText>(text);
  if (text != nullptr)
    if (RectTransform* slot = counterSlot.get()) text->transform().SetParent(&slot->transform(), false);
  if (Image* i = icon.get()) {
    i->sprite = item->IconGraphic();
    i->color = item->iconColor;
  }
}

void ItemUI::SetOnButtonClick(std::function<void()> action) {
  if (Button* b = buyButton.get()) b->AddListener(std::move(action));
}

void ItemUI::UpdateText(int count) {
  if (IntText* t = counterText.get()) t->UpdateText(Payload{Box(count)});
}

// counterText is not registered, because Init supplies it.
void ItemUI::Reflect(TypeBuilder<ItemUI>& b) {
  b.Name("ItemUI");
  b.Field("buyButton", &ItemUI::buyButton)
      .Field("icon", &ItemUI::icon)
      .Field("modelIcon", &ItemUI::modelIcon)
      .Field("counterSlot", &ItemUI::counterSlot)
      .Method("UpdateText", &ItemUI::UpdateText);
}

void ItemUICoins::Init(Item* item, IntText* text) {
  ItemUI::Init(item, text);
  if (Text* t = priceText.get()) {
    // One answer picks both the word and the look. With a store the configured font size and
    // colours stay untouched; without one the button and the label's outline are recoloured to
    // match.
    const bool store = ItemCoinsBundle::StoreStandIn();
    t->SetText(store ? kFreePrice : kNoStore);
    if (!store) {
      if (noStoreFontSize > 0) t->fontSize = static_cast<float>(noStoreFontSize);
      t->outlineColor = noStoreLip;
      if (Image* face = buttonFace.get()) {
        face->SetColor(noStoreFace);
        face->outlineColor = noStoreLip;
      }
      if (Image* lip = buttonLip.get()) lip->SetColor(noStoreLip);
    }
  }
  if (Text* t = nameText.get()) t->SetText("<sprite=0>" + item->Name());
}

void ItemUICoins::Reflect(TypeBuilder<ItemUICoins>& b) {
  b.Name("ItemUICoins");
  b.Base<ItemUI>();
  b.Field("nameText", &ItemUICoins::nameText)
      .Field("priceText", &ItemUICoins::priceText)
      .Field("noStoreFontSize", &ItemUICoins::noStoreFontSize)
      .Field("buttonFace", &ItemUICoins::buttonFace)
      .Field("buttonLip", &ItemUICoins::buttonLip)
      .Field("noStoreFace", &ItemUICoins::noStoreFace)
      .Field("noStoreLip", &ItemUICoins::noStoreLip);
}

void ItemUIPower::Init(Item* item, IntText* text) {
  ItemUI::Init(item, text);
  // ShortestDecimal writes whole prices without a fraction: 150.0 gives "<sprite=0>150", while 2.5
  // stays "2.5".
  if (Text* t = priceText.get()) t->SetText("<sprite=0>" + ShortestDecimal(item->Price()));
  // The name takes the card's own brown rather than a purple tag: purple sat
  // off the shop's brown and cream palette.
  if (Text* t = nameText.get()) t->SetText(item->Name());
  if (Text* t = descriptionText.get()) t->SetText(item->Description());
}

void ItemUIPower::Reflect(TypeBuilder<ItemUIPower>& b) {
  b.Name("ItemUIPower");
  b.Base<ItemUI>();
  b.Field("nameText", &ItemUIPower::nameText)
      .Field("descriptionText", &ItemUIPower::descriptionText)
      .Field("priceText", &ItemUIPower::priceText);
}

void ItemUISkin::Init(Item* item, IntText* text) {
  ItemUI::Init(item, text);
  auto* skin = dynamic_cast<ItemSkin*>(item);
  if (skin == nullptr) return;
  if (ModelIcon* m = modelIcon.get(); m != nullptr && skin->Skin() != nullptr) {
    m->mesh = skin->Skin()->mesh;
    m->materials = skin->Skin()->materials;
    // The flat icon is enabled only when the preset has no mesh, so icon and model are not drawn
    // over each other.
    if (Image* i = icon.get()) i->SetEnabled(m->mesh == nullptr);
  }
  const bool unlocked = skin->Unlocked();
  ToggleSelectionUI(unlocked);
  // A selected flag saved for a locked skin is not shown: unlocked false with Selected true gives
  // false, so the card reads SELECT in white.
  OnSelectionChanged(unlocked && skin->Selected());
}

void ItemUISkin::ToggleSelectionUI(bool state) {
  if (CanvasGroup* g = selectionUI.get()) {
    g->SetInteractable(state);
    g->SetAlpha(state ? 1.0f : 0.5f);
  }
  // The lock is the opposite of the controls: shown while they are dimmed, hidden once they react.
  if (GameObject* lock = lockIcon.get()) lock->SetActive(!state);
}

void ItemUISkin::OnSelectionChanged(bool state) {
  if (Text* t = priceText.get()) t->SetText(state ? kSelected : kSelect);
  Paint(state);
}

void ItemUISkin::FakeSelection(bool state) {
  // The highlight uses the same colours as a real selection, so ending it paints white even on a
  // selected skin. SkinShop therefore runs it over locked skins only.
  Paint(state);
  // Ending the highlight restores the colours without playing the animation.
  if (state)
    if (UIScaleAnimation* a = fakeSelectAnimation.get()) a->Animate(false);
}

void ItemUISkin::Paint(bool highlighted) {
  const Color c = highlighted ? Color::Yellow() : Color::White();
  if (Text* t = priceText.get()) t->SetColor(c);
  if (Image* i = priceHolder.get()) i->SetColor(c);
}

void ItemUISkin::Reflect(TypeBuilder<ItemUISkin>& b) {
  b.Name("ItemUISkin");
  b.Base<ItemUI>();
  b.Field("priceText", &ItemUISkin::priceText)
      .Field("priceHolder", &ItemUISkin::priceHolder)
      .Field("selectionUI", &ItemUISkin::selectionUI)
      .Field("fakeSelectAnimation", &ItemUISkin::fakeSelectAnimation)
      .Field("lockIcon", &ItemUISkin::lockIcon);
}

}  // namespace tt
