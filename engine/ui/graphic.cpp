/*
 * Registers the colour and the pointer-hit flag for reflection; tint stays unregistered.
 */
#include "engine/ui/graphic.h"

#include "engine/reflect/builder.h"

namespace tt {

void Graphic::Reflect(TypeBuilder<Graphic>& b) {
  b.Name("Graphic");
  b.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace tt
