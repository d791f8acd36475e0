#include "game/tree/trunk_fx.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/builder.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"

namespace tt {

void TrunkFX::ChangeMaterial(Material* mat) {
  // Particles carry no material of their own: the debris takes the
  // material's colour, from its full tone down to a shaded one, so the chips
  // read as pieces of bark rather than a flat cloud.
  ParticleSystem* ps = rend.get();
  if (ps == nullptr || mat == nullptr) return;
  ps->startColor = MinMaxColor(mat->color, Color::Lerp(mat->color, Color::Black(), 0.35f));
}

void TrunkFX::Play(Vec3 position) {
  if (particles.get() == nullptr) particles = Handle<ParticleSystem>(GetComponent<ParticleSystem>());
  transform().SetPosition(position);
  if (ParticleSystem* ps = particles.get()) ps->Play();
  StartRoutine(HideWhenDone());
}

Routine TrunkFX::HideWhenDone() {
  for (;;) {
    ParticleSystem* ps = particles.get();
    if (ps == nullptr || !ps->IsAlive()) break;
    co_await NextFrame();
  }
  gameObject().SetActive(false);
}

void TrunkFX::Reflect(TypeBuilder<TrunkFX>& b) {
  b.Name("TrunkFX");
  b.Field("particles", &TrunkFX::particles).Field("rend", &TrunkFX::rend);
}

}  // namespace tt
