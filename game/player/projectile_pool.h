/*
 * Makes Pool<Projectile> a named type with a Reflect function of its own.
 */
#pragma once
#include "game/framework/pool.h"
#include "game/player/projectile.h"

namespace tt {

class ProjectilePool : public Pool<Projectile> {
 public:
  static void Reflect(TypeBuilder<ProjectilePool>& b);
};

}  // namespace tt
