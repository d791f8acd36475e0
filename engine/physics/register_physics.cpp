#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/reflect/builder.h"
#include "engine/register_engine_types.h"

namespace tt {

// Colliders and bodies, and the physics step in the frame's trigger phase.
void RegisterPhysicsTypes() {
  Registry::Add<SphereCollider>();
  Registry::Add<BoxCollider>();
  Registry::Add<CapsuleCollider>();
  Registry::Add<MeshCollider>();
  Registry::Add<Rigidbody>();
  Physics::Install();
}

}  // namespace tt
