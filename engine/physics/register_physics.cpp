/*
 * Adds the four collider kinds and the rigid body to the type registry, so one call registers all
 * physics components.
 */
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/builder.h"
#include "engine/register_engine_types.h"

namespace tt {

// Colliders and bodies.
void RegisterPhysicsTypes() {
  Registry::Add<SphereCollider>();
  Registry::Add<BoxCollider>();
  Registry::Add<CapsuleCollider>();
  Registry::Add<MeshCollider>();
  Registry::Add<Rigidbody>();
}

}  // namespace tt
