/*
 * Registers Transform, whose type GameObject::AddComponent gets through Registry::Of.
 */
#include "engine/core/transform.h"
#include "engine/reflect/builder.h"
#include "engine/register_engine_types.h"

namespace tt {

void RegisterCoreTypes() { Registry::Add<Transform>(); }

}  // namespace tt
