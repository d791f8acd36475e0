#pragma once
// One skin of the thrown blade: its look (a mesh and its materials), its
// icon, and its unlocked and selected flags, both kept in the saved store.
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/data_asset.h"
#include "engine/ui/sprite.h"

namespace tt {

class Mesh;
class Material;

class SkinPreset : public DataAsset {
 public:
  // configured
  int ID = 0;
  std::string name;
  bool defaultSkin = false;
  Sprite icon;  // the flat icon; views that can draw the model show that instead
  Color iconColor = Color::White();
  Mesh* mesh = nullptr;
  std::vector<Material*> materials;

  // A default skin is always unlocked, whatever is saved.
  bool Unlocked() const;
  void SetUnlocked(bool value);
  // A default skin counts as selected until a selection is saved for it.
  bool Selected() const;
  void SetSelected(bool value);
  void UnlockSkin();

  static void Reflect(TypeBuilder<SkinPreset>& b);
};

}  // namespace tt
