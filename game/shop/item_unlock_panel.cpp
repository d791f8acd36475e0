/*
 * Fills one reusable panel from an item, then activates it and starts its animation. Each Show
 * replaces the icon, model and name left by the previous one, and Hide only deactivates the
 * object.
 */
#include "game/shop/item_unlock_panel.h"

#include "engine/core/game_object.h"
#include "engine/reflect/builder.h"
#include "engine/ui/image.h"
#include "engine/ui/model_icon.h"
#include "engine/ui/text.h"
#include "game/shop/item.h"
#include "game/shop/item_skin.h"
#include "game/shop/skin_preset.h"
#include "game/ui/ui_animation.h"

namespace tt {

void ItemUnlockPanel::Show(Item* item) {
  if (item == nullptr) return;
  if (Image* i = icon.get()) {
    i->sprite = item->IconGraphic();
    i->color = item->iconColor;
  }
  const auto* skin = dynamic_cast<ItemSkin*>(item);
  const SkinPreset* preset = skin ? skin->Skin() : nullptr;
  if (ModelIcon* m = modelIcon.get()) {
    // An item without a preset clears the model, and the icon is then enabled again in case an
    // earlier skin's mesh had turned it off.
    m->mesh = preset ? preset->mesh : nullptr;
    m->materials = preset ? preset->materials : std::vector<Material*>{};
    if (Image* i = icon.get()) i->SetEnabled(m->mesh == nullptr);
  }
  if (Text* t = nameText.get()) t->SetText(item->Name());
  // Activation comes first, so the animation starts on an active object.
  gameObject().SetActive(true);
  if (UIAnimation* a = animation.get()) a->Animate(false);
}

void ItemUnlockPanel::Hide() { gameObject().SetActive(false); }

void ItemUnlockPanel::Reflect(TypeBuilder<ItemUnlockPanel>& b) {
  b.Name("ItemUnlockPanel");
  b.Field("icon", &ItemUnlockPanel::icon)
      .Field("modelIcon", &ItemUnlockPanel::modelIcon)
      .Field("nameText", &ItemUnlockPanel::nameText)
      .Field("animation", &ItemUnlockPanel::animation)
      .Method("Hide", &ItemUnlockPanel::Hide);
}

}  // namespace tt
