/*
 * Turns the "objects" list of a prefab or scene file into live object trees in a given scene.
 * LoadObjectTrees makes a FileContext and calls ReadObject for each root, which recurses into
 * children and copies in placed prefabs through AssetDb. The context collects the roots as they
 * are made; path lookups start from them and a failed load is undone through them. Deferred work
 * runs only after the last root has been read.
 */
#include "engine/asset/object_loader.h"

#include "engine/asset/asset_db.h"
#include "engine/asset/instantiate.h"
#include "engine/base/outside_input.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/reflect/codec.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/json.h"

namespace tt {

namespace {

// References inside one file resolve against that file's own roots.
class FileContext : public LoadContext {
 public:
  FileContext(std::string file, Scene& into) : LoadContext(std::move(file)), into_(into) {}

  // Filled by ReadObject as soon as each root exists, in file order.
  std::vector<GameObject*> roots;

  DataAsset* FindAsset(std::string_view id) override { return AssetDb::Find(id); }

  // A path starting with '@' names a prefab file and yields its shared template, not a copy. Any
  // other path, such as "Canvas/Button", is looked up among this file's own objects. On failure
  // the result is null and `why` says what was found instead.
  Tracked* ResolveObject(std::string_view path, std::string_view componentType, std::string& why) override {
    GameObject* object = nullptr;
    if (!path.empty() && path[0] == '@') {
      std::filesystem::path full;
      // A path that leads out of the asset folder is answered through `why`, so the error lands on
      // the reference that holds it.
      if (!AssetDb::ResolvePath(path.substr(1), full, why)) return nullptr;
      try {
        object = AssetDb::Prefab(path.substr(1));
      } catch (const MissingAssetFile&) {
        why = "no prefab file \"" + Excerpt(path.substr(1)) + "\"";
        return nullptr;
      }
    } else {
      object = FindUnique(path, why);
      if (object == nullptr) return nullptr;
    }
    if (componentType.empty()) return object;
    const TypeInfo* type = Registry::Find(componentType);
    if (type == nullptr) {
      why = "the unknown type \"" + std::string(componentType) + "\"";
      return nullptr;
    }
    Component* c = object->GetComponent(*type);
    if (c == nullptr) why = "\"" + std::string(path) + "\" with no " + std::string(componentType);
    return c;
  }

 private:
  // Walks down one name at a time: "Canvas/Button" looks for "Canvas" among the roots, then for
  // "Button" among its children. Names need to be unique only among the siblings on the path; the
  // same name under another parent does no harm.
  GameObject* FindUnique(std::string_view path, std::string& why) {
    const std::vector<GameObject*>* level = &roots;
    GameObject* current = nullptr;
    std::string_view rest = path;
    while (true) {
      size_t slash = rest.find('/');
      std::string_view part = rest.substr(0, slash);
      GameObject* match = nullptr;
      for (GameObject* o : *level) {
        if (o->name != part) continue;
        // The scan goes on after a match, because a second sibling of that name must be an error
        // rather than a silent choice of the first.
        if (match != nullptr) {
          why = "the ambiguous path \"" + std::string(path) + "\" (two objects named \"" + std::string(part) + "\")";
          return nullptr;
        }
        match = o;
      }
      if (match == nullptr) {
        why = "no object at \"" + std::string(path) + "\"";
        return nullptr;
      }
      current = match;
      // No slash was left, so this was the last name. Otherwise the search moves on to the
      // children of the match.
      if (slash == std::string_view::npos) return current;
      rest = rest.substr(slash + 1);
      level = &current->children();
    }
  }

  Scene& into_;
};

// A placement's "set": fields of the placed copy's components, addressed by
// the component's type on the copy's root ("SoundManager") or on one of its
// descendants ("uiSource:AudioSource"), and read like any field. References
// in them resolve in the file the placement is written in, so they may name
// that file's objects.
void ApplyPlacementFields(GameObject& copy, const Json& set, FileContext& ctx) {
  if (!set.is_object()) ctx.Fail("an object of component types and their fields", set);
  for (auto it = set.begin(); it != set.end(); ++it) {
    auto s = ctx.Enter(it.key());
    const ReferenceText address = SplitReference(it.key());
    // "Type" alone is the root's component; "Path:Type" a descendant's.
    const std::string typeName = address.type.empty() ? address.path : address.type;
    // For "uiSource:AudioSource" this is "uiSource"; for plain "SoundManager" it is empty, which
    // selects the copy's root.
    const std::string path = address.type.empty() ? std::string() : address.path;
    GameObject* object = path.empty() ? &copy : copy.Find(path);
    if (object == nullptr)
      ctx.Fail("a component of the placed copy (\"Type\" or \"Child/Path:Type\")",
               "no object \"" + Excerpt(path) + "\" in " + copy.name);
    const TypeInfo* type = Registry::Find(typeName);
    // An unknown type and a component that isn't there both end as null and share one error.
    Component* c = type != nullptr ? object->GetComponent(*type) : nullptr;
    if (c == nullptr)
      ctx.Fail("a component of the placed copy (\"Type\" or \"Child/Path:Type\")",
               "no " + Excerpt(typeName) + " on " + (path.empty() ? copy.name : Excerpt(path)));
    // The component's own Type() decides which fields can be set, not the type looked up by name.
    ReadFields(*c->Type(), c, it.value(), ctx);
  }
}

// A key that is absent leaves its value alone, so a placed prefab keeps the template's position,
// rotation or scale unless the placement gives another.
void ReadTransform(GameObject& o, const Json& j, LoadContext& ctx) {
  Transform& t = o.transform();
  if (j.contains("position")) {
    auto s = ctx.Enter("position");
    Codec<Vec3>::Read(t.localPosition, j["position"], ctx);
  }
  if (j.contains("rotation")) {
    auto s = ctx.Enter("rotation");
    Codec<Quat>::Read(t.localRotation, j["rotation"], ctx);
  }
  if (j.contains("scale")) {
    auto s = ctx.Enter("scale");
    Codec<Vec3>::Read(t.localScale, j["scale"], ctx);
  }
}

// Makes one object, either empty or as a copy of a prefab, then applies the description on top, so
// keys of a placement override what the copy brought along. Any error throws; LoadObjectTrees does
// the cleaning up.
GameObject* ReadObject(const Json& j, Scene& into, GameObject* parent, FileContext& ctx) {
  if (!j.is_object()) ctx.Fail("an object description", j);
  // A new key has to be added here and to the error text below, besides the code that reads it.
  // Otherwise files that use it are refused.
  static const char* const kKeys[] = {"name",  "tag",        "active",   "position", "rotation",
                                      "scale", "components", "children", "prefab",   "set"};
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool known = false;
    for (const char* k : kKeys) known = known || it.key() == k;
    if (!known) {
      auto s = ctx.Enter(it.key());
      ctx.Fail("one of name, tag, active, position, rotation, scale, components, children, prefab, set",
               "the unknown field \"" + it.key() + "\"");
    }
  }
  GameObject* o = nullptr;
  if (j.contains("prefab")) {
    auto s = ctx.Enter("prefab");
    if (!j["prefab"].is_string()) ctx.Fail("the path of a prefab file", j["prefab"]);
    std::filesystem::path full;
    std::string why;
    if (!AssetDb::ResolvePath(j["prefab"].get<std::string>(), full, why)) ctx.Fail(why, "a path outside it");
    GameObject* prefab = nullptr;
    try {
      prefab = AssetDb::Prefab(j["prefab"].get<std::string>());
    } catch (const MissingAssetFile&) {
      ctx.Fail("the path of a prefab file", "no file at \"" + Excerpt(j["prefab"].get<std::string>()) + "\"");
    }
    CopyMap map;
    // One tree goes in, so the front of the result is the placed copy. The map is needed for the
    // call only and is not read afterwards.
    o = CopyTrees({prefab}, into, parent, map).front();
  } else {
    // Only a new object must bring a name. A placed prefab may go without one and keep the
    // template's.
    if (!j.contains("name")) ctx.Fail("a \"name\"", "an object without one");
    o = into.CreateObject("", parent);
  }
  // Registered before anything else is read, so that a failure further down still finds this root
  // to destroy. Children need no entry, as they hang below their root.
  if (parent == nullptr) ctx.roots.push_back(o);
  if (j.contains("name")) {
    auto s = ctx.Enter("name");
    Codec<std::string>::Read(o->name, j["name"], ctx);
  }
  if (j.contains("tag")) {
    auto s = ctx.Enter("tag");
    Codec<std::string>::Read(o->tag, j["tag"], ctx);
  }
  if (j.contains("active")) {
    auto s = ctx.Enter("active");
    // Read into a local first, so that the change goes through SetActive instead of straight into
    // a field.
    bool active = true;
    Codec<bool>::Read(active, j["active"], ctx);
    o->SetActive(active);
  }
  ReadTransform(*o, j, ctx);
  // Comes before "components" and "children", so it can address only what the prefab copy
  // contains, not what this same placement adds below.
  if (j.contains("set")) {
    auto s = ctx.Enter("set");
    if (!j.contains("prefab")) ctx.Fail("\"set\" only on a placed prefab", j["set"]);
    ApplyPlacementFields(*o, j["set"], ctx);
  }
  if (j.contains("components")) {
    auto s = ctx.Enter("components");
    const Json& list = j["components"];
    if (!list.is_array()) ctx.Fail("a list of components", list);
    for (size_t i = 0; i < list.size(); ++i) {
      auto si = ctx.Enter(i);
      const Json& cj = list[i];
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
        ctx.Fail("a component with a \"type\"", cj);
      const std::string typeName = cj["type"].get<std::string>();
      const TypeInfo* type = Registry::Find(typeName);
      // The name must belong to a component type that can be created; the name of an asset type is
      // refused too.
      if (type == nullptr || type->kind != TypeKind::Component || !type->createComponent) {
        auto st = ctx.Enter("type");
        ctx.Fail("the name of a component type", cj["type"]);
      }
      Component* c = o->AddComponent(*type);
      // "type" is passed as an extra key, since it chose the component and is not one of its
      // fields.
      ReadFields(*type, c, cj, ctx, {"type"});
    }
  }
  // On a placed prefab these children join the ones that came with the copy. For files read by
  // ReadJsonFile, its limit on JSON nesting also bounds this recursion.
  if (j.contains("children")) {
    auto s = ctx.Enter("children");
    const Json& list = j["children"];
    if (!list.is_array()) ctx.Fail("a list of objects", list);
    for (size_t i = 0; i < list.size(); ++i) {
      auto si = ctx.Enter(i);
      ReadObject(list[i], into, o, ctx);
    }
  }
  return o;
}

}  // namespace

// Returns the roots in file order. `pointerPrefix` is the place of the list inside the file, such
// as "objects", and is used for error messages.
std::vector<GameObject*> LoadObjectTrees(const std::string& file, const Json& objects, Scene& into,
                                         const std::string& pointerPrefix) {
  FileContext ctx(file, into);
  auto scope = ctx.Enter(pointerPrefix);
  try {
    if (!objects.is_array()) ctx.Fail("a list of objects", objects);
    for (size_t i = 0; i < objects.size(); ++i) {
      auto si = ctx.Enter(i);
      ReadObject(objects[i], into, nullptr, ctx);
    }
    // Runs once all trees stand, so a path looked up from here may name an object written later in
    // the file.
    ctx.RunDeferred();
  } catch (...) {
    // Never half-load: whatever this file made goes again.
    for (GameObject* root : ctx.roots) Scene::Destroy(root);
    // Comes after the Destroy calls, so the failed trees are cleared out before the error reaches
    // the caller. Prefabs that finished loading on the way stay in AssetDb's cache.
    into.CollectGarbage();
    throw;
  }
  return ctx.roots;
}

}  // namespace tt
