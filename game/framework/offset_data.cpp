/*
 * Registers the position list so that it can be filled from data.
 */
#include "game/framework/offset_data.h"

#include "engine/reflect/builder.h"

namespace tt {

void OffsetData::Reflect(TypeBuilder<OffsetData>& b) {
  b.Name("OffsetData");
  b.Field("positions", &OffsetData::positions);
}

}  // namespace tt
