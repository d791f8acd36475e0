#include "game/tree/particle_pool.h"

#include "engine/reflect/builder.h"
#include "engine/render/material.h"

namespace tt {

void ParticlePool::Init(Material* mat) {
  // Copies made from now on take the zone's look; copies already made keep
  // theirs, so a pool is filled once per scene.
  if (TrunkFX* fx = prefab.get()) fx->ChangeMaterial(mat);
  Init();
}

TrunkFX* ParticlePool::GetItem() {
  TrunkFX* item = Pool<TrunkFX>::GetItem();
  if (item != nullptr) item->gameObject().SetActive(true);
  return item;
}

void ParticlePool::Reflect(TypeBuilder<ParticlePool>& b) {
  b.Name("ParticlePool");
  ReflectPool(b);
}

}  // namespace tt
