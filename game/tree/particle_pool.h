#pragma once
#include "game/framework/pool.h"
#include "game/tree/trunk_fx.h"

namespace tt {

class Material;

// Debris bursts: handed out already active.
class ParticlePool : public Pool<TrunkFX> {
 public:
  // Gives the template the zone's material, then fills the pool if empty.
  void Init(Material* mat);
  using Pool<TrunkFX>::Init;
  TrunkFX* GetItem() override;

  static void Reflect(TypeBuilder<ParticlePool>& b);
};

}  // namespace tt
