#pragma once
// A service component of which one instance serves the scene. Instance finds
// the scene's active one, or makes one on an object named after the type. A
// developer build stops there instead: every service the game asks for sits
// in the scene, so a stand-in would hide a scene or a caller that is wrong.
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/reflect/reflect.h"

#include <string>

namespace tt {

// The developer build's stop: one error line naming the type, then abort.
[[noreturn]] void SingletonStandInFault(const std::string& type);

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
#if defined(TT_DEVELOPER_BUILD)
      SingletonStandInFault(Registry::Of<T>().name);
#endif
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
