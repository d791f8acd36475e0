/*
 * Registers the component by name alone, as it has no fields.
 */
#include "engine/ui/mask.h"

namespace tt {

void Mask::Reflect(TypeBuilder<Mask>& b) { b.Name("Mask"); }

}  // namespace tt
