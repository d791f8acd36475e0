#pragma once
// Copies of template trees (or of live objects) into the running scene. The
// copy's references into the copied tree are redirected to the copy; every
// event wiring of the copy is done before any other creation step.
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"

namespace tt {

class Scene;

using CopyMap = std::unordered_map<const Tracked*, Tracked*>;

// Copies `trees` into `into` (without running their steps when `hold` is
// true; the caller then ends the batch itself).
std::vector<GameObject*> CopyTrees(const std::vector<GameObject*>& trees, Scene& into, GameObject* parent,
                                   CopyMap& map);

GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Vec3 position, Quat rotation, GameObject* parent = nullptr);

template <class T>
T* Instantiate(const T* original, GameObject* parent = nullptr);
template <class T>
T* Instantiate(const T* original, Vec3 position, Quat rotation, GameObject* parent = nullptr);

namespace detail {
Tracked* InstantiateFor(const Component* original, GameObject* parent, const Vec3* position, const Quat* rotation);
}

template <class T>
T* Instantiate(const T* original, GameObject* parent) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return Instantiate(static_cast<const GameObject*>(original), parent);
  } else {
    return dynamic_cast<T*>(detail::InstantiateFor(original, parent, nullptr, nullptr));
  }
}

template <class T>
T* Instantiate(const T* original, Vec3 position, Quat rotation, GameObject* parent) {
  return dynamic_cast<T*>(detail::InstantiateFor(original, parent, &position, &rotation));
}

}  // namespace tt
