#pragma once
// A scene owns its objects and runs their steps. The running game scene is
// one; the template store (prefabs, the parsed scene file) is another whose
// objects never run.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace tt {

class Scene {
 public:
  Scene(std::string name, bool runsLifecycle);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  bool RunsLifecycle() const { return runsLifecycle_; }

  GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
  // Reads as destroyed at once (handles empty, deactivation and destruction
  // steps run now); the memory goes at the end of the frame.
  static void Destroy(GameObject* object);
  static void Destroy(Component* component);
  void DestroyAll();

  const std::vector<GameObject*>& roots() const { return roots_; }
  // "Root/Child/Leaf"; the first match at each step.
  GameObject* Find(std::string_view path) const;
  GameObject* FindWithTag(std::string_view tag) const;

  // Scene order: roots in order, each depth first.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (GameObject* root : roots_)
      if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    for (GameObject* root : roots_) root->GetComponentsInChildren<T>(out, includeInactive);
  }

  // Objects made between BeginBatch and EndBatch (a scene load, a copy of a
  // template) hold their steps back; EndBatch runs the creation steps of the
  // given trees in scene order, event wiring first.
  void BeginBatch() { ++batch_; }
  void EndBatch(const std::vector<GameObject*>& trees);
  bool InBatch() const { return batch_ > 0; }

  void RunStarts();
  void RunUpdates();
  void RunLateUpdates();
  void CollectGarbage();

  size_t ObjectCount() const { return objects_.size(); }

  // Moves on whenever an object is made, destroyed, moved to another parent
  // or shown or hidden, or a component is added, destroyed, enabled or
  // disabled, in any scene: what was gathered from the hierarchies at one
  // version holds only live pointers while the version stays.
  static uint64_t HierarchyVersion() { return hierarchyVersion_; }
  // The same, for changes to subtrees that hold watched ones (see
  // GameObject::Watch): a trunk shown or hidden, or a popup inside a canvas,
  // leaves it.
  static uint64_t WatchedVersion() { return watchedVersion_; }

 private:
  friend class GameObject;
  friend class Component;

  void QueueStart(Component* c) { pendingStarts_.emplace_back(c); }
  void DestroyTree(GameObject* object);
  void DestroyComponentNow(Component* c);
  void CollectUpdatable(GameObject* object);
  void RefreshFrameList();
  void ActivateTree(GameObject* object, bool early);
  void Unroot(GameObject* object);
  // `where`: the object changed (its subtree with it), or the parent of an
  // object made.
  static void HierarchyChanged(const GameObject& where);
  static void WatchedChanged() {
    ++hierarchyVersion_;
    ++watchedVersion_;
  }

  static inline uint64_t hierarchyVersion_ = 0;
  static inline uint64_t watchedVersion_ = 0;

  std::string name_;
  bool runsLifecycle_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Handle<Component>> pendingStarts_;
  std::vector<Handle<Component>> startsBuffer_;
  // The started, enabled components of active objects in scene order, kept
  // while no hierarchy changed and no component started since it was made.
  std::vector<Component*> frameList_;
  uint64_t frameListVersion_ = 0;
  uint64_t frameListStarts_ = 0;
  bool frameListMade_ = false;
  uint64_t starts_ = 0;  // components started in this scene so far
  int batch_ = 0;
  bool garbage_ = false;
};

}  // namespace tt
