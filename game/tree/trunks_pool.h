/*
 * Binds the generic pool to Trunk, adding only its own reflection.
 */
#pragma once
#include "game/framework/pool.h"
#include "game/tree/trunk.h"

namespace tt {

class TrunksPool : public Pool<Trunk> {
 public:
  static void Reflect(TypeBuilder<TrunksPool>& b);
};

}  // namespace tt
