/*
 * Keeps a skin's two flags in the saved store under keys built from its ID, so two presets with
 * the same ID would share their state.
 */
#include "game/shop/skin_preset.h"

#include "engine/reflect/builder.h"
#include "engine/render/material.h"
#include "engine/render/mesh_asset.h"
#include "game/framework/saved_keys.h"

namespace tt {

bool SkinPreset::Unlocked() const {
  // The default wins over the store: even after SetUnlocked(false), a default skin stays unlocked.
  return SavedKeys::ReadFlag(SavedKeys::SkinUnlocked(std::to_string(ID))) || defaultSkin;
}

void SkinPreset::SetUnlocked(bool value) { SavedKeys::WriteFlag(SavedKeys::SkinUnlocked(std::to_string(ID)), value); }

bool SkinPreset::Selected() const {
  // Here defaultSkin is only the fallback, so a saved false does deselect a default skin.
  return SavedKeys::ReadFlag(SavedKeys::SkinSelected(std::to_string(ID)), defaultSkin);
}

void SkinPreset::SetSelected(bool value) { SavedKeys::WriteFlag(SavedKeys::SkinSelected(std::to_string(ID)), value); }

void SkinPreset::UnlockSkin() {
  SetUnlocked(true);
  // Other skins keep their own selected flags.
  SetSelected(true);
}

void SkinPreset::Reflect(TypeBuilder<SkinPreset>& b) {
  b.Name("SkinPreset");
  b.Field("ID", &SkinPreset::ID)
      .Field("name", &SkinPreset::name)
      .Field("defaultSkin", &SkinPreset::defaultSkin)
      .Field("icon", &SkinPreset::icon)
      .Field("iconColor", &SkinPreset::iconColor)
      .Field("mesh", &SkinPreset::mesh)
      .Field("materials", &SkinPreset::materials);
}

}  // namespace tt
