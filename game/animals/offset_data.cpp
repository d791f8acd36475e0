/*
 * Exposes `positions` to reflection, without giving the type a name here.
 */
#include "game/animals/offset_data.h"

namespace tt {

void OffsetData::Reflect(TypeBuilder<OffsetData>& b) { b.Field("positions", &OffsetData::positions); }

}  // namespace tt
