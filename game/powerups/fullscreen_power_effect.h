#pragma once
// A power-up's full-screen particles behind the tree (speed lines, snowfall),
// moved with the tree to each new place.
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"

namespace tt {

class ParticleSystem;

class FullscreenPowerEffect : public Component {
 public:
  // configured
  Handle<ParticleSystem> particle;
  Vec3 offset{};

  void Play();
  // Stops and clears what was already emitted.
  void Stop();
  // Stopped, then placed at `newPosition` + `offset` (world); it stays
  // stopped until played again.
  void UpdatePosition(Vec3 newPosition);

  static void Reflect(TypeBuilder<FullscreenPowerEffect>& b);
};

}  // namespace tt
