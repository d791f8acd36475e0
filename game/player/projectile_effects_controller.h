#pragma once
// One per blade: picks the look of each flight and forwards the flight's
// moments to it. Fever wins over double damage.
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/reflect/reflect.h"

namespace tt {

class ProjectileEffect;

class ProjectileEffectsController : public Component {
 public:
  // configured
  Handle<ProjectileEffect> normalEffect;
  Handle<ProjectileEffect> feverEffect;
  Handle<ProjectileEffect> doubleDamageEffect;
  // run-time
  Handle<ProjectileEffect> currentEffect;

  void ChangeEffect(bool fever, bool doubleDamage);
  void OnShoot();
  void OnProjectileUpdate(Vec3 position);
  void OnProjectileDisabled();

  static void Reflect(TypeBuilder<ProjectileEffectsController>& b);
};

}  // namespace tt
