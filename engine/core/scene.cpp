#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/delayed_calls.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_info.h"
#include "engine/routine/scheduler.h"

namespace tt {

Scene::Scene(std::string name, bool runsLifecycle) : name_(std::move(name)), runsLifecycle_(runsLifecycle) {
  frameList_.reserve(1024);
  // Pooled objects first shown in play queue their starts then.
  pendingStarts_.reserve(256);
  startsBuffer_.reserve(256);
}

Scene::~Scene() {
  DestroyAll();
  CollectGarbage();
}

void Scene::HierarchyChanged(const GameObject& where) {
  ++hierarchyVersion_;
  where.NoteChange();
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  if (parent != nullptr) {
    HierarchyChanged(*parent);
  } else {
    ++hierarchyVersion_;  // a new root holds nothing yet
  }
  auto object = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
  GameObject* o = object.get();
  objects_.push_back(std::move(object));
  o->parent_ = parent;
  o->activeInHierarchy_ = parent == nullptr || parent->activeInHierarchy_;
  if (parent != nullptr)
    parent->children_.push_back(o);
  else
    roots_.push_back(o);
  o->AddComponent<Transform>();
  return o;
}

void Scene::Destroy(GameObject* object) {
  if (object == nullptr || object->IsDestroyed()) return;
  Scene& scene = *object->scene_;
  scene.DestroyTree(object);
  scene.garbage_ = true;
}

void Scene::Destroy(Component* component) {
  if (component == nullptr || component->IsDestroyed()) return;
  if (ComponentCast<Transform>(component) != nullptr) return;  // an object always has its transform
  Scene& scene = *component->owner_->scene_;
  scene.DestroyComponentNow(component);
  scene.garbage_ = true;
}

void Scene::DestroyAll() {
  // Copy: destruction steps may create or destroy more objects.
  std::vector<GameObject*> roots = roots_;
  for (GameObject* root : roots) Destroy(root);
}

void Scene::DestroyTree(GameObject* object) {
  if (object->IsDestroyed()) return;
  HierarchyChanged(*object);
  for (size_t i = 0; i < object->components_.size(); ++i) DestroyComponentNow(object->components_[i].get());
  for (size_t i = 0; i < object->children_.size(); ++i) DestroyTree(object->children_[i]);
  object->Untrack();
}

void Scene::DestroyComponentNow(Component* c) {
  if (c->IsDestroyed()) return;
  HierarchyChanged(c->gameObject());
  if (runsLifecycle_) {
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
  }
  RoutineScheduler::StopAll(c);
  DelayedCalls::CancelAll(c);
  c->Untrack();
}

GameObject* Scene::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view head = path.substr(0, slash);
  for (GameObject* root : roots_) {
    if (root->IsDestroyed() || root->name != head) continue;
    if (slash == std::string_view::npos) return root;
    return root->Find(path.substr(slash + 1));
  }
  return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
  std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->IsDestroyed() || !o->activeInHierarchy()) continue;
    if (o->tag == tag) return o;
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

void Scene::ActivateTree(GameObject* object, bool early) {
  if (object->IsDestroyed() || !object->activeInHierarchy_) return;
  for (size_t i = 0; i < object->components_.size(); ++i) {
    Component& c = *object->components_[i];
    bool wires = c.Type() != nullptr && c.Type()->wiresEarly;
    if (wires == early) object->ActivateComponent(c);
  }
  for (size_t i = 0; i < object->children_.size(); ++i) ActivateTree(object->children_[i], early);
}

void Scene::EndBatch(const std::vector<GameObject*>& trees) {
  if (batch_ > 0) --batch_;
  if (batch_ > 0 || !runsLifecycle_) return;
  // Every event wiring of the batch is in place before any other creation step.
  for (GameObject* t : trees) ActivateTree(t, true);
  for (GameObject* t : trees) ActivateTree(t, false);
}

void Scene::RunStarts() {
  // Starts may queue further starts; those wait for the next frame.
  startsBuffer_.swap(pendingStarts_);
  for (Handle<Component>& h : startsBuffer_) {
    Component* c = h.get();
    if (c == nullptr) continue;
    c->startQueued_ = false;
    if (c->started_ || !c->isActiveAndEnabled()) continue;  // a later activation queues it again
    c->started_ = true;
    ++starts_;
    c->Start();
  }
  startsBuffer_.clear();
}

void Scene::CollectUpdatable(GameObject* object) {
  if (object->IsDestroyed() || !object->activeInHierarchy_) return;
  for (const auto& c : object->components_)
    if (c->started_ && c->enabled_ && !c->IsDestroyed()) frameList_.push_back(c.get());
  for (GameObject* child : object->children_) CollectUpdatable(child);
}

// Which components update changes only with the hierarchy or a start, so the
// walk over the whole scene runs again only then; the list holds no pointer
// to anything destroyed, since a destruction moves the version on.
void Scene::RefreshFrameList() {
  if (frameListMade_ && frameListVersion_ == hierarchyVersion_ && frameListStarts_ == starts_) return;
  frameListMade_ = true;
  frameListVersion_ = hierarchyVersion_;
  frameListStarts_ = starts_;
  frameList_.clear();
  for (GameObject* root : roots_) CollectUpdatable(root);
}

// A component enabled or made during the loop waits for the next list; one
// disabled or destroyed during it is skipped.
void Scene::RunUpdates() {
  RefreshFrameList();
  for (Component* c : frameList_)
    if (c->isActiveAndEnabled()) c->Update();
}

void Scene::RunLateUpdates() {
  RefreshFrameList();
  for (Component* c : frameList_)
    if (c->isActiveAndEnabled()) c->LateUpdate();
}

void Scene::Unroot(GameObject* object) { std::erase(roots_, object); }

void Scene::CollectGarbage() {
  if (!garbage_) return;
  garbage_ = false;
  for (auto& o : objects_) {
    if (o->IsDestroyed()) continue;
    std::erase_if(o->children_, [](GameObject* c) { return c->IsDestroyed(); });
    std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->IsDestroyed(); });
  }
  std::erase_if(roots_, [](GameObject* r) { return r->IsDestroyed(); });
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->IsDestroyed(); });
}

}  // namespace tt
