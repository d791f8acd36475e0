/*
 * Registers the shape's fields on top of Graphic's and holds its clamping setter.
 */
#include "engine/ui/image.h"

#include "engine/math/mathf.h"
#include "engine/reflect/builder.h"

namespace tt {

// Stores 1.3 as 1 and -0.2 as 0; a direct write to the field is not limited.
void Image::SetFillAmount(float amount) { fillAmount = Mathf::Clamp01(amount); }

void Image::Reflect(TypeBuilder<Image>& b) {
  b.Name("Image");
  b.Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillAmount", &Image::fillAmount)
      .Field("preserveAspect", &Image::preserveAspect)
      .Field("outlineColor", &Image::outlineColor)
      .Field("outlineWidth", &Image::outlineWidth)
      .Method("SetFillAmount", &Image::SetFillAmount);
}

}  // namespace tt
