#pragma once
// The puff left where an animal was removed: it plays once and then takes
// itself out of the scene, since animals' puffs are created, never pooled.
#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace tt {

class PoofEffect : public Component {
 public:
  float lifetime = 1.5f;  // seconds of game time before the puff goes away

  static void Reflect(TypeBuilder<PoofEffect>& b);

 protected:
  void Update() override;

 private:
  float age_ = 0;
};

}  // namespace tt
