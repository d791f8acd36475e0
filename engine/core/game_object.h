#pragma once
// A scene object: name, tag, active flag, parent and children, components.
// Its Transform is always its first component.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/handle.h"

namespace tt {

class Component;
class Transform;
class TypeInfo;
class Scene;

class GameObject final : public Tracked {
 public:
  std::string name;
  std::string tag = "Untagged";

  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  Transform& transform() const { return *transform_; }
  Scene& scene() const { return *scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }

  GameObject* parent() const { return parent_; }
  // Children in order; destroyed ones stay listed until the end of the frame.
  const std::vector<GameObject*>& children() const { return children_; }
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  // A descendant by relative path "Child/Grandchild".
  GameObject* Find(std::string_view path) const;

  template <class T>
  T* AddComponent();
  Component* AddComponent(const TypeInfo& type);
  // Adopts a component made elsewhere (a copy of a template's).
  Component* AdoptComponent(std::unique_ptr<Component> component, const TypeInfo* type);

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Marks (+1) or unmarks (-1) this object as the root of a subtree that a
  // cache outside the core gathers and keeps (a canvas's UI). A change inside
  // a watched subtree moves the WatchedChanges() of the watched objects above
  // it on; a change to a subtree holding one (or a mark) moves
  // Scene::WatchedVersion() on; any other change leaves both.
  void Watch(int delta);
  uint64_t WatchedChanges() const { return watchedChanges_; }

  // By the component's registered type (see ComponentCast), not by name.
  template <class T>
  T* GetComponent() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  Component* GetComponent(const TypeInfo& type) const;

  // This object first, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (IsDestroyed() || (!includeInactive && !activeInHierarchy_)) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (IsDestroyed() || (!includeInactive && !activeInHierarchy_)) return;
    GetComponents<T>(out);
    for (GameObject* child : children_) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o != nullptr; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  // "Root/Child/Leaf" in its scene.
  std::string Path() const;
  std::string DataPath() const override { return Path(); }

 private:
  friend class Scene;
  friend class Transform;
  friend class Component;
  GameObject(Scene* scene, std::string name);

  void PropagateActivation(bool nowActive);
  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);

  Scene* scene_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  int watched_ = 0;           // marks on this object
  int watchedInSubtree_ = 0;  // marks on it and its descendants
  uint64_t watchedChanges_ = 0;

  void NoteChange() const;
};

}  // namespace tt

#include "engine/core/component.h"
#include "engine/core/component_cast.h"
#include "engine/reflect/reflect.h"

namespace tt {

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (!c->IsDestroyed())
      if (T* t = ComponentCast<T>(c.get())) return t;
  return nullptr;
}
template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& c : components_)
    if (!c->IsDestroyed())
      if (T* t = ComponentCast<T>(c.get())) out.push_back(t);
}

template <class T>
T* GameObject::AddComponent() {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T*>(AdoptComponent(std::make_unique<T>(), &Registry::Of<T>()));
}

}  // namespace tt
