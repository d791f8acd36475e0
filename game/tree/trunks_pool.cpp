/*
 * Gives the trunk pool its reflected name and leaves the rest to ReflectPool.
 */
#include "game/tree/trunks_pool.h"

namespace tt {

void TrunksPool::Reflect(TypeBuilder<TrunksPool>& b) {
  b.Name("TrunksPool");
  ReflectPool(b);
}

}  // namespace tt
