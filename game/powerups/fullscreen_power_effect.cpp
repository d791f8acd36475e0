/*
 * Plays, stops and moves one particle system. Without a particle system, Play and Stop do nothing,
 * but the object is still moved.
 */
#include "game/powerups/fullscreen_power_effect.h"

#include "engine/core/transform.h"
#include "engine/reflect/builder.h"
#include "engine/render/particle_system.h"

namespace tt {

void FullscreenPowerEffect::Play() {
  if (ParticleSystem* p = particle.get()) p->Play();
}

void FullscreenPowerEffect::Stop() {
  if (ParticleSystem* p = particle.get()) {
    p->Stop();
    p->Clear();
  }
}

void FullscreenPowerEffect::UpdatePosition(Vec3 newPosition) {
  // Stopped and cleared before the move, so particles emitted at the old place are not seen around
  // the new one. A caller that wants the effect to go on must call Play afterwards.
  Stop();
  transform().SetPosition(newPosition + offset);
}

void FullscreenPowerEffect::Reflect(TypeBuilder<FullscreenPowerEffect>& b) {
  b.Name("FullscreenPowerEffect");
  b.Field("particle", &FullscreenPowerEffect::particle)
      .Field("offset", &FullscreenPowerEffect::offset)
      .Method("Play", &FullscreenPowerEffect::Play)
      .Method("Stop", &FullscreenPowerEffect::Stop);
}

}  // namespace tt
