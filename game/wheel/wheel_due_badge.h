#pragma once
// The mark on the menu's wheel button while a free spin waits: shown when
// the scene starts with the wheel due, hidden again after a spin (it
// answers the wheel-spun event after the level manager has reset the count).
#include "engine/core/component.h"
#include "engine/reflect/reflect.h"

namespace tt {

class GameObject;
class LevelManager;

class WheelDueBadge : public Component {
 public:
  // configured
  Handle<GameObject> badge;
  Handle<LevelManager> level;

  void Refresh();

  static void Reflect(TypeBuilder<WheelDueBadge>& b);

 protected:
  void Start() override;
};

}  // namespace tt
