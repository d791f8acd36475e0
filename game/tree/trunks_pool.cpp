/*
 * Registers TrunksPool for reflection, leaving all but its name to ReflectPool.
 */
#include "game/tree/trunks_pool.h"

#include "engine/reflect/builder.h"

namespace tt {

void TrunksPool::Reflect(TypeBuilder<TrunksPool>& b) {
  b.Name("TrunksPool");
  ReflectPool(b);
}

}  // namespace tt
