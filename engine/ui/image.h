#pragma once
// A filled procedural shape covering its RectTransform, optionally cut by a
// fill amount (progress bars, radial timers).
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"

namespace tt {

class Image : public Graphic {
 public:
  // Radial360 runs clockwise from twelve o'clock.
  enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial360 };

  Sprite sprite;
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.0f;
  // Keeps the shape square (the smaller side) inside a non-square rect.
  bool preserveAspect = false;
  Color outlineColor = Color::Black();
  float outlineWidth = 0.0f;  // canvas units, outside the shape

  void SetFillAmount(float amount);

  static void Reflect(TypeBuilder<Image>& b);
};

}  // namespace tt

TT_ENUM_NAMES(tt::Image::FillMethod, "None", "Horizontal", "Vertical", "Radial360")
