#include "game/tree/trunks_pool.h"

namespace tt {

void TrunksPool::Reflect(TypeBuilder<TrunksPool>& b) { ReflectPool(b); }

}  // namespace tt
