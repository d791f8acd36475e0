/*
 * Carries out a scene object's activation, parenting and component ownership. Activation runs from
 * SetActive or SetParent down through PropagateActivation to the steps of each component, and a
 * newly adopted component enters at the last stage. Changes to the tree are reported through
 * Scene::HierarchyChanged, whose version counters tell caches to gather again. Component steps run
 * immediately and may change the same objects, so flags are set before each step and state is
 * checked again after it.
 */
#include "engine/core/game_object.h"

#include <typeinfo>

#include "engine/core/component_cast.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/routine/scheduler.h"

namespace tt {

GameObject::GameObject(Scene* scene, std::string n) : name(std::move(n)), scene_(scene) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (IsDestroyed() || activeSelf_ == active) return;
  Scene::HierarchyChanged(*this);
  activeSelf_ = active;
  bool parentActive = parent_ == nullptr || parent_->activeInHierarchy_;
  // Showing a child of a hidden parent changes only activeSelf_: now stays false and no step runs
  // until the parent is shown.
  bool now = active && parentActive;
  if (now != activeInHierarchy_) PropagateActivation(now);
}

void GameObject::PropagateActivation(bool nowActive) {
  activeInHierarchy_ = nowActive;
  // Indexed loops: a step may add components or children as it runs.
  for (size_t i = 0; i < components_.size(); ++i) {
    if (activeInHierarchy_ != nowActive) return;  // a step switched us back
    Component& c = *components_[i];
    if (nowActive)
      ActivateComponent(c);
    else
      DeactivateComponent(c);
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    GameObject* child = children_[i];
    // A child switched off by its own flag stays inactive with its whole subtree, and one already
    // in the wanted state is not run twice.
    if (!child->IsDestroyed() && child->activeSelf_ && child->activeInHierarchy_ != nowActive)
      child->PropagateActivation(nowActive);
  }
}

// Can be called repeatedly: the flags allow one Awake per lifetime, one OnEnable per enabling and
// one queued Start. During a batch it does nothing, and Scene::EndBatch calls it again for the
// finished trees.
void GameObject::ActivateComponent(Component& c) {
  if (c.IsDestroyed() || !scene_->RunsLifecycle() || scene_->InBatch()) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
    // Awake may have destroyed the component or hidden the object, in which case OnEnable must not
    // follow.
    if (c.IsDestroyed() || !activeInHierarchy_) return;
  }
  if (c.enabled_ && !c.enabledCalled_) {
    c.enabledCalled_ = true;
    c.OnEnable();
  }
  // Start is only queued here and is called by Scene::RunStarts, which drops the queue flag if the
  // component is inactive by then.
  if (c.enabled_ && !c.started_ && !c.startQueued_ && !c.IsDestroyed()) {
    c.startQueued_ = true;
    scene_->QueueStart(&c);
  }
}

void GameObject::DeactivateComponent(Component& c) {
  if (c.IsDestroyed() || !scene_->RunsLifecycle()) return;
  // Pairs each OnDisable with an earlier OnEnable, so a component that was never enabled gets
  // neither.
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisable();
  }
  // A routine belongs to its component and ends when the object goes inactive.
  RoutineScheduler::StopAll(&c);
}

// Counts the mark on this object and on every ancestor, so NoteChange can tell from one number
// whether a subtree holds a mark.
void GameObject::Watch(int delta) {
  watched_ += delta;
  for (GameObject* p = this; p != nullptr; p = p->parent_) p->watchedInSubtree_ += delta;
  Scene::WatchedChanged();
}

// With a mark on this object or below it, the global watched version moves. Otherwise only the
// marked ancestors count the change: with a marked canvas, changing a button inside it raises the
// canvas's own counter, while changing the canvas or its parent raises the global one.
void GameObject::NoteChange() const {
  if (watchedInSubtree_ > 0) {
    Scene::WatchedChanged();
    return;
  }
  for (GameObject* p = parent_; p != nullptr; p = p->parent_)
    if (p->watched_ > 0) ++p->watchedChanges_;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this || IsDestroyed()) return;
  for (GameObject* p = newParent; p != nullptr; p = p->parent_)
    if (p == this) return;  // would make a cycle
  Scene::HierarchyChanged(*this);  // where it was
  // The subtree's marks move from the old ancestors to the new ones. This has to happen while
  // parent_ still leads up the old chain.
  for (GameObject* p = parent_; p != nullptr; p = p->parent_) p->watchedInSubtree_ -= watchedInSubtree_;
  for (GameObject* p = newParent; p != nullptr; p = p->parent_) p->watchedInSubtree_ += watchedInSubtree_;
  // The world pose is read before relinking, because afterwards it would be worked out from the
  // new parent.
  Vec3 worldPos = transform_->position();
  Quat worldRot = transform_->rotation();
  Vec3 worldScale = transform_->lossyScale();
  if (parent_ != nullptr) {
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
  } else {
    scene_->Unroot(this);
  }
  parent_ = newParent;
  if (parent_ != nullptr)
    parent_->children_.push_back(this);
  else
    scene_->roots_.push_back(this);
  Scene::HierarchyChanged(*this);  // where it is now
  if (worldPositionStays) {
    transform_->SetPosition(worldPos);
    transform_->SetRotation(worldRot);
    Vec3 parentScale = parent_ ? parent_->transform_->lossyScale() : Vec3::One();
    // A world scale of 2 under a parent scale of 4 gives a local 0.5. A parent axis of zero gives
    // 0 instead of a division by zero.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    transform_->localScale = {div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                              div(worldScale.z, parentScale.z)};
  }
  // Activation comes last, so component steps see the final parent and pose.
  bool now = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
  if (now != activeInHierarchy_) PropagateActivation(now);
}

// Takes the first live child that matches at each step and never backtracks: with two children "A"
// where only the second holds "B", "A/B" finds nothing. An empty path gives this object.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty() && current != nullptr) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    const GameObject* next = nullptr;
    for (GameObject* child : current->children_)
      if (!child->IsDestroyed() && child->name == part) {
        next = child;
        break;
      }
    current = next;
  }
  return const_cast<GameObject*>(current);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.createComponent) return nullptr;
  return AdoptComponent(type.createComponent(), &type);
}

Component* GameObject::AdoptComponent(std::unique_ptr<Component> component, const TypeInfo* type) {
  Scene::HierarchyChanged(*this);
  Component* c = component.get();
  c->owner_ = this;
  c->type_ = type;
  // Set only when the registered class is the component's real class. ComponentCast keeps one
  // answer per type index, so a subclass registered under its base's type would spoil that answer
  // for others; null sends it to dynamic_cast.
  c->exactType_ = type != nullptr && type->cppType != nullptr && *type->cppType == typeid(*c) ? type : nullptr;
  components_.push_back(std::move(component));
  if (transform_ == nullptr) transform_ = ComponentCast<Transform>(c);
  // Outside a batch, Awake and OnEnable can run before the caller receives the pointer.
  if (activeInHierarchy_) ActivateComponent(*c);
  return c;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (const auto& c : components_)
    if (!c->IsDestroyed() && c->Type() != nullptr && c->Type()->IsA(&type)) return c.get();
  return nullptr;
}

std::string GameObject::Path() const {
  std::string out = name;
  for (const GameObject* p = parent_; p != nullptr; p = p->parent_) out = p->name + "/" + out;
  return out;
}

}  // namespace tt
