#pragma once
// A service component of which one instance serves the scene. Instance finds
// the scene's active one, or makes one on an object named after the type.
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/reflect/reflect.h"

namespace tt {

template <class T>
class Singleton : public Component {
 public:
  static T* Instance() {
    T* current = instance_.get();
    if (current == nullptr) {
      current = SceneManager::Active().FindObjectOfType<T>();
      instance_ = Handle<T>(current);
    }
    if (current == nullptr) {
      GameObject* o = SceneManager::Active().CreateObject(Registry::Of<T>().name);
      current = o->AddComponent<T>();
      instance_ = Handle<T>(current);
      T::OnNewInstantiation();
    }
    return current;
  }

 protected:
  static void OnNewInstantiation() {}

 private:
  static inline Handle<T> instance_;
};

}  // namespace tt
