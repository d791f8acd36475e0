#pragma once
// Puts a skin's look on the model it sits on. The engine's renderer carries
// both the mesh and its materials, so one renderer stands for the mesh filter
// and renderer pair.
#include "engine/base/handle.h"
#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace tt {

class MeshRenderer;
class SkinPreset;

class Skin : public Component {
 public:
  // configured, or found on this object at first use
  Handle<MeshRenderer> rend;

  // Missing data changes nothing.
  void UpdateVisuals(const SkinPreset* data);

  static void Reflect(TypeBuilder<Skin>& b);
};

}  // namespace tt
