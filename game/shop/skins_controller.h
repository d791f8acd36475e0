#pragma once
// Shows the selected skin on the model: the saved selection when the scene
// is created, and every new selection after that.
#include <vector>

#include "engine/core/component.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/value.h"

namespace tt {

class Skin;
class SkinPreset;

class SkinsController : public Component {
 public:
  // configured
  Handle<Skin> model;
  std::vector<SkinPreset*> skins;

  // newSkinSelectedEvent: element 0 is the SkinPreset.
  void OnNewSkinSelected(const Payload& data);

  static void Reflect(TypeBuilder<SkinsController>& b);

 protected:
  void Awake() override;
};

}  // namespace tt
