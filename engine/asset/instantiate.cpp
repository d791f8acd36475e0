/*
 * Copies object trees into a scene in two steps: CopyTree clones objects and components and notes
 * each original with its copy in a CopyMap, then CopyTrees uses that map to redirect references.
 * The work runs inside a scene batch, and callers that place the copy open an outer batch around
 * it.
 */
#include "engine/asset/instantiate.h"

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/type_info.h"

namespace tt {

namespace {

// Parents are made before children, so each child can be created under its copied parent. `made`
// collects the cloned components for the later remapping.
GameObject* CopyTree(const GameObject* src, Scene& into, GameObject* parent, CopyMap& map,
                     std::vector<Component*>& made) {
  GameObject* o = into.CreateObject(src->name, parent);
  o->tag = src->tag;
  o->SetActive(src->activeSelf());
  Transform& t = o->transform();
  const Transform& st = src->transform();
  t.localPosition = st.localPosition;
  t.localRotation = st.localRotation;
  t.localScale = st.localScale;
  map[src] = o;
  // CreateObject already supplies a transform, so its values are copied by hand and the loop below
  // skips it. Without this entry, references to the source's transform would keep pointing at the
  // original.
  map[&st] = &t;
  for (const auto& c : src->components()) {
    if (c->IsDestroyed() || c.get() == &st) continue;
    const TypeInfo* type = c->Type();
    if (type == nullptr || !type->cloneComponent) continue;
    Component* copy = o->AdoptComponent(type->cloneComponent(*c), type);
    map[c.get()] = copy;
    made.push_back(copy);
  }
  for (const GameObject* child : src->children())
    if (!child->IsDestroyed()) CopyTree(child, into, o, map, made);
  return o;
}

}  // namespace

std::vector<GameObject*> CopyTrees(const std::vector<GameObject*>& trees, Scene& into, GameObject* parent,
                                   CopyMap& map) {
  into.BeginBatch();
  std::vector<GameObject*> roots;
  std::vector<Component*> made;
  for (const GameObject* t : trees) roots.push_back(CopyTree(t, into, parent, map, made));
  // Runs only after all trees are copied, since a component may refer to an object copied later or
  // in another tree. Targets outside the map stay as they are.
  RemapFn remap = [&map](Tracked* target) -> Tracked* {
    auto it = map.find(target);
    return it == map.end() ? target : it->second;
  };
  for (Component* c : made)
    if (c->Type()->HasRefs()) RemapFields(*c->Type(), c, remap);
  into.EndBatch(roots);
  return roots;
}

GameObject* Instantiate(const GameObject* original, GameObject* parent) {
  if (original == nullptr || original->IsDestroyed()) return nullptr;
  CopyMap map;
  return CopyTrees({const_cast<GameObject*>(original)}, SceneManager::Active(), parent, map).front();
}

GameObject* Instantiate(const GameObject* original, Vec3 position, Quat rotation, GameObject* parent) {
  if (original == nullptr || original->IsDestroyed()) return nullptr;
  Scene& scene = SceneManager::Active();
  CopyMap map;
  // Placed before the creation steps run, as they may read where they stand.
  scene.BeginBatch();
  // The batch inside CopyTrees ends here, but the outer one holds the creation steps until the
  // placement is done.
  GameObject* o = CopyTrees({const_cast<GameObject*>(original)}, scene, parent, map).front();
  o->transform().SetPosition(position);
  o->transform().SetRotation(rotation);
  scene.EndBatch({o});
  return o;
}

namespace detail {
// Copies the component's whole object and finds the matching component through the map. A null
// position or rotation keeps the value copied from the original.
Tracked* InstantiateFor(const Component* original, GameObject* parent, const Vec3* position, const Quat* rotation) {
  if (original == nullptr || original->IsDestroyed()) return nullptr;
  Scene& scene = SceneManager::Active();
  CopyMap map;
  scene.BeginBatch();
  GameObject* o = CopyTrees({&original->gameObject()}, scene, parent, map).front();
  if (position) o->transform().SetPosition(*position);
  if (rotation) o->transform().SetRotation(*rotation);
  scene.EndBatch({o});
  auto it = map.find(original);
  return it == map.end() ? nullptr : it->second;
}
}  // namespace detail

}  // namespace tt
