/*
 * Picks one preset from the configured list at startup, marks it selected and hands it to the
 * model; a later selection event goes straight to the same model without consulting the list.
 */
#include "game/shop/skins_controller.h"

#include "engine/reflect/builder.h"
#include "game/framework/event_payloads.h"
#include "game/shop/skin.h"
#include "game/shop/skin_preset.h"

namespace tt {

void SkinsController::Awake() {
  SkinPreset* chosen = nullptr;
  for (SkinPreset* s : skins)
    if (s != nullptr && s->Selected()) {
      chosen = s;
      break;
    }
  // A default counts only when no preset is selected, and the earliest match in the list wins.
  if (chosen == nullptr)
    for (SkinPreset* s : skins)
      if (s != nullptr && s->defaultSkin) {
        chosen = s;
        break;
      }
  if (chosen == nullptr) return;
  // Runs for a fallback default as well, and even when the model handle is empty.
  chosen->SetSelected(true);
  if (Skin* m = model.get()) m->UpdateVisuals(chosen);
}

void SkinsController::OnNewSkinSelected(const Payload& data) {
  if (Skin* m = model.get()) m->UpdateVisuals(data.Get<SkinPreset>(events::NewSkinSelected::skin));
}

void SkinsController::Reflect(TypeBuilder<SkinsController>& b) {
  b.Name("SkinsController");
  b.Field("model", &SkinsController::model)
      .Field("skins", &SkinsController::skins)
      .Method("OnNewSkinSelected", &SkinsController::OnNewSkinSelected);
}

}  // namespace tt
