#pragma once
// Fits a UI panel into the device's safe area (below a notch, above a home
// bar) once, when it is created: the panel's anchors become the safe area's
// share of the screen.
#include "engine/core/component.h"
#include "engine/math/rect.h"
#include "engine/reflect/reflect.h"
#include "engine/ui/rect_transform.h"

namespace tt {

class NotchFix : public Component {
 public:
  Handle<RectTransform> Panel;  // its own, taken when created
  Rect LastSafeArea{};

  // Applies `safeArea` (pixels) on a screen of `width` x `height` when it
  // differs from the last one applied.
  void ApplySafeArea(Rect safeArea, int width, int height);

  static void Reflect(TypeBuilder<NotchFix>& b);

 protected:
  void Awake() override;
};

}  // namespace tt
