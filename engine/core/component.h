#pragma once
// A component: behaviour attached to a scene object. Its steps, in the order
// the scene calls them:
//   Awake      creation: when its object is first active in the hierarchy
//   OnEnable   each time it becomes active and enabled
//   Start      before its first Update
//   Update / LateUpdate   once a frame while active and enabled
//   OnDisable  each time it stops being active and enabled
//   OnDestroy  when it or its object is destroyed (if it was ever created)
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/handle.h"
#include "engine/routine/routine.h"

namespace tt {

class GameObject;
class Transform;
class TypeInfo;
class Scene;

class Component : public Tracked {
 public:
  Component() = default;
  // A copy (of a template) keeps the configuration, never the identity, the
  // owner or the lifecycle state.
  Component(const Component& other) : Tracked(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  const TypeInfo* Type() const { return type_; }
  std::string DataPath() const override;
  // Its type when that names exactly its class (always, for components made
  // by type or copied from a template), else null: what casts may trust.
  const TypeInfo* ExactType() const { return exactType_; }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  void PauseRoutine(RoutineHandle handle);
  void ResumeRoutine(RoutineHandle handle);

  // Delayed calls of a method declared without argument, by name.
  void Invoke(std::string_view method, float delaySeconds);
  void InvokeRepeating(std::string_view method, float delaySeconds, float rateSeconds);
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  const TypeInfo* exactType_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not since
  bool started_ = false;
  bool startQueued_ = false;
};

}  // namespace tt

#include "engine/core/game_object.h"

namespace tt {

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return owner_->GetComponentInParent<T>();
}

}  // namespace tt
