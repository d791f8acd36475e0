#pragma once
// One burst of trunk debris, taken from the particle pool; it hides itself
// (and so goes back to the pool) once its particles have died.
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"

namespace tt {

class Material;
class ParticleSystem;

class TrunkFX : public Component {
 public:
  Handle<ParticleSystem> particles;  // found on the same object at the first Play
  Handle<ParticleSystem> rend;       // takes the zone's debris colour

  void ChangeMaterial(Material* mat);
  void Play(Vec3 position);

  static void Reflect(TypeBuilder<TrunkFX>& b);

 private:
  Routine HideWhenDone();
};

}  // namespace tt
