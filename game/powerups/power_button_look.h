#pragma once
// Tints a whole power-up button (background, icon and count badge): grey
// when no charge is held, full colour while its power-up runs (the button
// then cannot be pressed, and its progress ring shows the time used),
// darker while a finger holds it. It also writes the charges held on its
// badge. It owns these tints, so the button's own target graphic is
// pointed elsewhere.
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/reflect/reflect.h"
#include "engine/reflect/value.h"

namespace tt {

class Button;
class Powerup;
class Graphic;
class Text;

class PowerButtonLook : public Component {
 public:
  // configured
  Handle<Button> button;
  Handle<Powerup> power;
  std::vector<Handle<Graphic>> graphics;
  Color disabledTint{0.55f, 0.55f, 0.6f, 0.55f};
  Color pressedTint{0.8f, 0.8f, 0.8f, 1.0f};
  Handle<Text> countText;

  // Answer to the power-up's count update: element 0, the charges held.
  void ShowCount(const Payload& data);

  static void Reflect(TypeBuilder<PowerButtonLook>& b);

 protected:
  void LateUpdate() override;
};

}  // namespace tt
