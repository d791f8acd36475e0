#pragma once
// What images and labels share: a colour, and whether the element takes
// pointer hits. The UI renderer draws graphics; UiInput hit-tests them.
#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/reflect/reflect.h"

namespace tt {

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // run-time: multiplies `color` when drawn. Buttons and toggles tint their
  // target through it, so the authored colour (which game code may change)
  // is never overwritten by a press.
  Color tint = Color::White();

  void SetColor(Color c) { color = c; }

  static void Reflect(TypeBuilder<Graphic>& b);
};

}  // namespace tt
