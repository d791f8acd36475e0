/*
 * Registers the layer pool with the fields common to pools.
 */
#include "game/framework/pool.h"

#include "engine/reflect/builder.h"

namespace tt {

void LayersPool::Reflect(TypeBuilder<LayersPool>& b) {
  b.Name("LayersPool");
  ReflectPool(b);
}

}  // namespace tt
